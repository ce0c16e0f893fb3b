#pragma once

#include "classroom/Database.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace Classroom {

// One SQLite file with a write-ahead log. Transactions take turns; the log is copied back into the
// file by a thread of its own, so that no request waits for the disk while it holds the turn. A commit is in
// the log before it returns, so an acknowledged write survives a crash of the service; `Sync::Full` also
// waits for the disk on every commit, so that it survives a power cut, at a fraction of the throughput.
class SqliteDatabase : public Database {
public:
    enum class Sync { Normal, Full };

    explicit SqliteDatabase(const std::filesystem::path& file, Sync sync = Sync::Normal);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Kind kind() const override { return Kind::Sqlite; }
    void Transaction(const std::function<void(Sql&)>& work) override;
    std::string description() const override;

private:
    class Statements;

    void Run(const char* statement);
    [[noreturn]] void Fail(const std::string& what) const;
    void Checkpoints();

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::map<std::string, sqlite3_stmt*, std::less<>> _prepared;

    sqlite3* _checkpointDb = nullptr;
    std::thread _checkpointer;
    std::mutex _stopMutex;
    std::condition_variable _stopping;
    bool _stopped = false;
};

} // namespace Classroom
