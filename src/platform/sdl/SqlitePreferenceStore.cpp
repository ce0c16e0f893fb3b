/*
 * Keeps settings as key and value pairs in an SQLite table, through four prepared statements that
 * live as long as the connection. The constructor opens the file, or moves a damaged one aside and
 * starts a new one; failing that, it uses a database in memory whose values end with the run. If
 * even that fails, the statements are null, reads find nothing and writes return false. Statements
 * are shared without a lock on a connection opened with SQLITE_OPEN_NOMUTEX, so one thread at a
 * time may use a store.
 */
#include "platform/sdl/SqlitePreferenceStore.h"

#include "platform/service/Log.h"

#include <sqlite3.h>

#include <ctime>

namespace Platform {

namespace {

constexpr int busyTimeoutMs = 1000;

bool IsDamage(int code) {
    // The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    // Appends to the whole name, so a.db with -wal gives a.db-wal, which is how SQLite names its
    // companion files.
    return std::filesystem::path(path.string() + suffix);
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& folder) : _path(folder / fileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    // Stays Unavailable when the folder cannot be made, which leads to the store in memory below.
    OpenResult result = OpenResult::Unavailable;
    if (ec) {
        error = "its folder cannot be made: " + ec.message();
    } else {
        result = Open(_path.string(), error);
        if (result == OpenResult::Damaged) {
            // SQLite must let go of the file and its log before they are renamed.
            Close();
            const std::string damage = error;
            if (MoveAside()) {
                Log::Error("Preferences: the store '" + _path.string() + "' could not be read (" + damage +
                           "); it was moved to '" + _movedAsideTo->string() +
                           "' and a new store was started.");
                result = Open(_path.string(), error);
            } else {
                error = damage + "; it could not be moved aside either";
            }
        }
    }
    if (result == OpenResult::Opened) {
        // Set only for a store on disk; Flush relies on it to tell that from the one in memory.
        _persistent = true;
        return;
    }
    // A failed Open leaves its handle and any prepared statements behind; they must go before _db
    // is used again.
    Close();
    Log::Error("Preferences: the store '" + _path.string() + "' cannot be used (" + error +
               "); settings and saves of this run will not be kept.");
    std::string memoryError;
    if (Open(":memory:", memoryError) != OpenResult::Opened) {
        Log::Error("Preferences: no store at all: " + memoryError);
        Close();
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::string& location,
                                                              std::string& error) {
    // Only what SQLite itself calls damage moves a file aside: a file that merely cannot be opened
    // now (no permission, locked by another program) holds the player's saves and stays.
    int rc = sqlite3_open_v2(location.c_str(), &_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and its message is the more
        // exact one. Without a handle only the code can be described.
        error = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    // Waits this long for a lock held by another connection before a call gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(_db, busyTimeoutMs);
    const auto failed = [&](int code) {
        error = sqlite3_errmsg(_db);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    // Opening does not yet read the database header, so a file that is no database may first show
    // itself here. For the store in memory SQLite keeps its own journal mode and reports no error.
    if (rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                          nullptr);
        rc != SQLITE_OK) {
        return failed(rc);
    }
    sqlite3_stmt* check = nullptr;
    if (rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr); rc != SQLITE_OK) {
        return failed(rc);
    }
    rc = sqlite3_step(check);
    // The text belongs to the statement, so it is copied before sqlite3_finalize frees it.
    const std::string verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) {
        return failed(rc);
    }
    // Problems found by the check arrive as rows, not as an error code. Only the first row is
    // read; a sound database gives the single row ok.
    if (verdict != "ok") {
        error = verdict;
        return OpenResult::Damaged;
    }
    if (rc = sqlite3_exec(
            _db,
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
            "WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
        return failed(rc);
    }
    // Prepared after the table is created, because SQLite looks up table names while preparing.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_select, "SELECT value FROM preferences WHERE key = ?1"},
        {&_upsert, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM preferences WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM preferences"},
    };
    for (const auto& [statement, sql] : statements) {
        if (rc = sqlite3_prepare_v2(_db, sql, -1, statement, nullptr); rc != SQLITE_OK) {
            return failed(rc);
        }
    }
    return OpenResult::Opened;
}

void SqlitePreferenceStore::Close() {
    // Finalizing or closing null does nothing, so this also works after an Open that stopped
    // halfway, and can be called twice.
    for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
}

bool SqlitePreferenceStore::MoveAside() {
    const std::filesystem::path base = WithSuffix(_path, ".damaged-" + TimeStamp());
    std::filesystem::path aside = base;
    // If the name with this second's stamp is taken, -2, -3 and so on are tried, so an earlier
    // damaged store is not overwritten.
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = WithSuffix(base, "-" + std::to_string(n));
    }
    std::error_code ec;
    std::filesystem::rename(_path, aside, ec);
    // Only the move of the database itself decides the result; errors with its companion files
    // below are ignored.
    if (ec) {
        return false;
    }
    // The log belongs with its database; the shared-memory index is rebuilt from them.
    if (std::filesystem::exists(WithSuffix(_path, "-wal"))) {
        std::filesystem::rename(WithSuffix(_path, "-wal"), WithSuffix(aside, "-wal"), ec);
    }
    std::filesystem::remove(WithSuffix(_path, "-shm"), ec);
    _movedAsideTo = aside;
    return true;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, const char* what) const {
    if (statement == nullptr) {
        return false;
    }
    const int rc = sqlite3_step(statement);
    // Done on success and failure alike, so the next call can bind again. The reset carries the
    // step's error over, and sqlite3_errmsg below still describes it.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("Preferences: ") + what + " failed: " + sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::Has(const std::string& key) const {
    // A failed read counts as absent, since Get returns no value for both.
    return Get(key).has_value();
}

std::optional<std::string> SqlitePreferenceStore::Get(const std::string& key) const {
    if (_select == nullptr) {
        return std::nullopt;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement keeps no pointer into the
    // caller's string.
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> value;
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form. Using
        // the count keeps values with embedded zero bytes whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 0));
        value = std::string(text != nullptr ? text : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(_select, 0)));
    } else if (rc != SQLITE_DONE) {
        Log::Error("Preferences: reading '" + key + "' failed: " + sqlite3_errmsg(_db));
    }
    // A SELECT left without a reset keeps its read transaction open, which would hold up the
    // checkpoint in Flush.
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return value;
}

bool SqlitePreferenceStore::Set(const std::string& key, const std::string& value) {
    if (_upsert == nullptr) {
        return false;
    }
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // An empty value is bound as empty text and not as NULL, which the column would refuse.
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return Run(_upsert, "writing a value");
}

bool SqlitePreferenceStore::Delete(const std::string& key) {
    if (_delete == nullptr) {
        return false;
    }
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // True also when the key was not there, since deleting no row still ends in SQLITE_DONE.
    return Run(_delete, "deleting a value");
}

bool SqlitePreferenceStore::DeleteAll() {
    // With nothing to bind, the null check in Run is enough.
    return Run(_deleteAll, "deleting every value");
}

bool SqlitePreferenceStore::Flush() {
    if (_db == nullptr || !_persistent) {
        return false;
    }
    // Moves the log into the database file with a sync of both.
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    // Another connection that blocks the checkpoint beyond the busy timeout ends up here as well,
    // with SQLITE_BUSY.
    if (rc != SQLITE_OK) {
        Log::Error(std::string("Preferences: flushing failed: ") + sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

} // namespace Platform
