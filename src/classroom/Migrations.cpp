/*
 * Brings a database's schema up to the version this code knows. Steps holds the statements of each
 * version in order, and the schema_version table records which versions were applied. Apply reads
 * the current version, refuses a newer one, and runs each remaining step in its own transaction
 * together with its record, so a failing step leaves the earlier ones in place.
 */
#include "classroom/Migrations.h"

#include <string>
#include <vector>

namespace Classroom {

namespace {

// "{id}" stands for the dialect's self-assigned id column.
const std::vector<std::vector<std::string>>& Steps() {
    // A step's position is its version: the first entry is version 1. Databases that recorded a
    // version do not run its step again, so schema changes belong in a new entry at the end, not
    // in an existing one. Ids in `stats` are plain numbers supplied by the insert, unlike the {id}
    // columns. No table declares foreign keys, so code that deletes rows has to keep the tables
    // consistent itself.
    static const std::vector<std::vector<std::string>> steps{
        {
            "CREATE TABLE classes (id {id}, code TEXT NOT NULL UNIQUE, name TEXT NOT NULL, "
            "teacher_id BIGINT NOT NULL, created_at BIGINT NOT NULL, finished_at BIGINT)",
            "CREATE TABLE users (id {id}, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL, "
            "role TEXT NOT NULL, password_hash TEXT NOT NULL, class_id BIGINT, created_at BIGINT NOT NULL)",
            "CREATE INDEX users_class ON users (class_id)",
            "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, user_id BIGINT NOT NULL, kind TEXT NOT "
            "NULL, "
            "created_at BIGINT NOT NULL, last_seen BIGINT NOT NULL)",
            "CREATE INDEX sessions_user ON sessions (user_id)",
            "CREATE TABLE nonces (message TEXT PRIMARY KEY, seen_at BIGINT NOT NULL)",
            "CREATE INDEX nonces_seen ON nonces (seen_at)",
            "CREATE TABLE stats (id BIGINT PRIMARY KEY, name TEXT NOT NULL UNIQUE, type TEXT NOT NULL)",
            "INSERT INTO stats (id, name, type) VALUES (58, 'Game Completed', 'enum')",
            "CREATE TABLE games (id {id}, user_id BIGINT NOT NULL, version TEXT NOT NULL, state TEXT, "
            "format TEXT, turn INTEGER, agenda TEXT, score TEXT, created_at BIGINT NOT NULL, "
            "modified_at BIGINT NOT NULL, completed_at BIGINT)",
            "CREATE INDEX games_user ON games (user_id)",
            "CREATE TABLE play_sessions (id {id}, user_id BIGINT NOT NULL, game_id BIGINT NOT NULL, "
            "started_at BIGINT NOT NULL, last_seen BIGINT NOT NULL)",
            "CREATE INDEX play_sessions_user ON play_sessions (user_id)",
            "CREATE TABLE stat_values (game_id BIGINT NOT NULL, stat_id BIGINT NOT NULL, user_id BIGINT NOT "
            "NULL, "
            "value TEXT NOT NULL, updated_at BIGINT NOT NULL, PRIMARY KEY (game_id, stat_id))",
            "CREATE INDEX stat_values_user ON stat_values (user_id)",
        },
    };
    return steps;
}

std::string Spelled(std::string statement, Database::Kind kind) {
    const std::string token = "{id}";
    // The search restarts at the beginning each time, so the dialect's text must not itself
    // contain the token, or the loop would not end.
    for (std::size_t at = statement.find(token); at != std::string::npos; at = statement.find(token)) {
        statement.replace(at, token.size(), AutoIdColumn(kind));
    }
    return statement;
}

} // namespace

int Migrations::latestVersion() {
    return static_cast<int>(Steps().size());
}

int Migrations::CurrentVersion(Database& database) {
    int version = 0;
    database.Transaction([&](Sql& sql) {
        // Creating the table first lets the query work on an empty database, but it also means
        // that asking for the version can write.
        sql.Execute(
            "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL, applied_at BIGINT)");
        const Rows rows = sql.Query("SELECT MAX(version) FROM schema_version");
        // MAX over an empty table gives one row holding NULL, which leaves the version at 0.
        if (!rows.empty() && rows[0][0]) {
            version = std::stoi(*rows[0][0]);
        }
    });
    return version;
}

int Migrations::Apply(Database& database) {
    const int before = CurrentVersion(database);
    if (before > latestVersion()) {
        throw DatabaseError(database.description() + " has schema version " + std::to_string(before) +
                            ", newer than this service's " + std::to_string(latestVersion()) +
                            "; run a newer first-term-service");
    }
    // For a new database `before` is 0, so the loop starts at version 1, which is Steps()[0]. When
    // `before` equals the latest version, it does not run.
    for (int version = before + 1; version <= latestVersion(); ++version) {
        database.Transaction([&](Sql& sql) {
            // Another service may have migrated meanwhile; the check and the step share a transaction.
            const Rows rows = sql.Query("SELECT COUNT(*) FROM schema_version WHERE version = $1",
                                        {std::to_string(version)});
            if (rows[0][0] != "0") {
                // Leaves only this step's transaction; the loop goes on to the next version.
                return;
            }
            for (const auto& statement : Steps()[static_cast<std::size_t>(version - 1)]) {
                sql.Execute(Spelled(statement, database.kind()));
            }
            sql.Execute("INSERT INTO schema_version (version, applied_at) VALUES ($1, 0)",
                        {std::to_string(version)});
        });
    }
    // The version found at the start, not the one reached, so a caller can tell whether there were
    // steps to apply.
    return before;
}

} // namespace Classroom
