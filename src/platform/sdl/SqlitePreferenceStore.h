#pragma once

#include "platform/service/PreferenceStore.h"

#include <filesystem>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The desktop preference store: one SQLite file in write-ahead-log mode. A write that returned
// survives the game being killed; after Flush it also survives a power loss.
// A file that SQLite finds damaged is reported and moved aside with a time stamp, never emptied; a
// fresh file takes its place. A file that cannot be used for another reason (no permission, locked)
// is reported and left as it is. If no file can be used at all, this run's values live in memory.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* fileName = "prefs.sqlite";

    explicit SqlitePreferenceStore(const std::filesystem::path& folder);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool Has(const std::string& key) const override;
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Delete(const std::string& key) override;
    bool DeleteAll() override;
    bool Flush() override;

    const std::filesystem::path& path() const { return _path; }
    // False when values are kept in memory only, because no file could be used.
    bool persistent() const { return _persistent; }
    // Where a damaged file was moved, when one was.
    const std::optional<std::filesystem::path>& movedAsideTo() const { return _movedAsideTo; }

private:
    enum class OpenResult { Opened, Damaged, Unavailable };

    OpenResult Open(const std::string& location, std::string& error);
    void Close();
    bool MoveAside();
    bool Run(sqlite3_stmt* statement, const char* what) const;

    std::filesystem::path _path;
    bool _persistent = false;
    std::optional<std::filesystem::path> _movedAsideTo;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

} // namespace Platform
