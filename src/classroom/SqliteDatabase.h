#pragma once

#include "classroom/Database.h"

#include <filesystem>
#include <map>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace Classroom {

// One SQLite file with a write-ahead log. Transactions take turns. A commit is in the log before it
// returns, so an acknowledged write survives a crash of the service; `Sync::Full` also waits for
// the disk on every commit, so that it survives a power cut, at a fraction of the throughput.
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

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::map<std::string, sqlite3_stmt*, std::less<>> _prepared;
};

} // namespace Classroom
