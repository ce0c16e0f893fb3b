/*
 * Runs transactions on one SQLite connection, one at a time under `_mutex`, while a background
 * thread copies the write-ahead log into the database file over a second connection. Work receives
 * a Statements object, which takes its prepared statements from a cache owned by the database, so
 * they outlive the transaction. Errors become DatabaseError; one thrown inside a transaction rolls
 * it back and goes on to the caller.
 */
#include "classroom/SqliteDatabase.h"

#include <sqlite3.h>

#include <chrono>

namespace Classroom {

namespace {

constexpr auto CHECKPOINT_EVERY = std::chrono::milliseconds(500);

sqlite3* OpenFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must never use one
    // at once. `_mutex` ensures this for `_db`, and `_checkpointDb` is left to the checkpoint
    // thread.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it holds the message and
        // must still be closed.
        const std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DatabaseError("cannot open the database " + file.string() + ": " + error);
    }
    // Waits up to 10 seconds for a lock held by another connection before giving up as busy.
    sqlite3_busy_timeout(db, 10000);
    return db;
}

} // namespace

// Runs statements of one transaction, reusing prepared statements across transactions.
class SqliteDatabase::Statements : public Sql {
public:
    explicit Statements(SqliteDatabase& owner) : _owner(owner) {}

    Rows Query(std::string_view statement, const Params& params) override {
        sqlite3_stmt* prepared = Prepare(statement, params);
        Rows rows;
        int step = 0;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
            Row row;
            const int columns = sqlite3_column_count(prepared);
            row.reserve(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(prepared, i) == SQLITE_NULL) {
                    row.emplace_back();
                } else {
                    // The text is fetched before its byte count, because the fetch may convert the
                    // value and change its length. Using the count keeps zero bytes inside the
                    // text.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, i));
                    row.emplace_back(
                        std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(prepared, i))));
                }
            }
            rows.push_back(std::move(row));
        }
        Finish(prepared, step, statement);
        return rows;
    }

    long long Execute(std::string_view statement, const Params& params) override {
        sqlite3_stmt* prepared = Prepare(statement, params);
        int step = 0;
        // Rows are skipped, but stepping must go on until the statement is done for it to take
        // full effect.
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        }
        Finish(prepared, step, statement);
        return sqlite3_changes64(_owner._db);
    }

private:
    sqlite3_stmt* Prepare(std::string_view statement, const Params& params) {
        // The map compares with std::less<>, so a string_view is looked up without building a
        // string.
        auto found = _owner._prepared.find(statement);
        if (found == _owner._prepared.end()) {
            sqlite3_stmt* prepared = nullptr;
            if (sqlite3_prepare_v2(_owner._db, statement.data(), static_cast<int>(statement.size()),
                                   &prepared, nullptr) != SQLITE_OK) {
                _owner.Fail("cannot prepare '" + std::string(statement) + "'");
            }
            found = _owner._prepared.emplace(std::string(statement), prepared).first;
        }
        sqlite3_stmt* prepared = found->second;
        // A cached statement still carries its last bindings, and a reset alone does not clear
        // them.
        sqlite3_reset(prepared);
        sqlite3_clear_bindings(prepared);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            // Parameters are found by name, so $4 used twice in a statement is bound once. Index 0
            // means the statement does not mention the parameter, which is then skipped.
            const int index = sqlite3_bind_parameter_index(prepared, name.c_str());
            if (index > 0 &&
                sqlite3_bind_text(prepared, index, params[i].data(), static_cast<int>(params[i].size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
                _owner.Fail("cannot bind parameter " + name);
            }
        }
        return prepared;
    }

    void Finish(sqlite3_stmt* prepared, int step, std::string_view statement) {
        // Reset comes first, so that a failed statement is no longer active when the transaction
        // rolls back; the connection keeps the error text for Fail.
        sqlite3_reset(prepared);
        if (step != SQLITE_DONE) {
            _owner.Fail("'" + std::string(statement.substr(0, 60)) + "' failed");
        }
    }

    SqliteDatabase& _owner;
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Sync sync)
    : _file(file), _db(OpenFile(file)) {
    try {
        Run("PRAGMA journal_mode=WAL");
        Run(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        Run("PRAGMA foreign_keys=OFF");
        // Turns off the checkpoints SQLite would run inside a commit; the Checkpoints thread does
        // that work.
        Run("PRAGMA wal_autocheckpoint=0");
        _checkpointDb = OpenFile(file);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is closed by
        // hand.
        sqlite3_close(_db);
        throw;
    }
    _checkpointer = std::thread([this] { Checkpoints(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard lock(_stopMutex);
        _stopped = true;
    }
    _stopping.notify_all();
    _checkpointer.join();
    // The thread has ended by now, so its connection is free to close. Statements are finalized
    // first because sqlite3_close refuses a connection that still has some.
    for (auto& [text, prepared] : _prepared) {
        sqlite3_finalize(prepared);
    }
    sqlite3_close(_checkpointDb);
    sqlite3_close(_db);
}

void SqliteDatabase::Checkpoints() {
    std::unique_lock lock(_stopMutex);
    while (!_stopping.wait_for(lock, CHECKPOINT_EVERY, [this] { return _stopped; })) {
        // Unlocked during the disk work so that the destructor can set `_stopped` at once. A stop
        // made meanwhile is not lost, as wait_for tests the flag before it sleeps.
        lock.unlock();
        // Passive: copies what no reader still needs, and never makes a writer wait.
        sqlite3_wal_checkpoint_v2(_checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

std::string SqliteDatabase::description() const {
    return "SQLite " + _file.string();
}

void SqliteDatabase::Run(const char* statement) {
    char* error = nullptr;
    if (sqlite3_exec(_db, statement, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(_file.string() + ": '" + statement + "' failed: " + text);
    }
}

void SqliteDatabase::Fail(const std::string& what) const {
    throw DatabaseError(_file.string() + ": " + what + ": " + sqlite3_errmsg(_db));
}

void SqliteDatabase::Transaction(const std::function<void(Sql&)>& work) {
    // The mutex is not recursive: `work` must use the Sql it is given and not start another
    // transaction on this database.
    std::lock_guard lock(_mutex);
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through the work.
    Run("BEGIN IMMEDIATE");
    try {
        Statements statements(*this);
        work(statements);
        Run("COMMIT");
    } catch (...) {
        // The result is ignored so that the first error is the one the caller sees.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace Classroom
