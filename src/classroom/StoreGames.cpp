/*
 * Stores games, the play sessions in which they are played, and their stats. StartGame creates a
 * game with its first play, while ResumeGame opens a new play on a game that already has a state;
 * the resulting PlayRecord tells SaveState, SaveStats and CompleteGame which game to write.
 * FindPlay rebuilds that record from its psid for later calls. A game without a state is neither
 * listed nor resumable, so SaveState has to come first. Stat ids come from RegisterStats, and
 * IsStat checks them against a cache guarded by a mutex.
 */
#include "classroom/ClassroomStore.h"
#include "classroom/SaveSummary.h"

namespace Classroom {

namespace {

std::string Text(Id id) {
    return std::to_string(id);
}

// Works in the caller's transaction, so a new game and its first play are written together. Using
// $3 twice makes last_seen start out equal to started_at.
PlayRecord NewPlay(Sql& sql, Id userId, Id gameId, Seconds at) {
    const Rows rows = sql.Query("INSERT INTO play_sessions (user_id, game_id, started_at, last_seen) "
                                "VALUES ($1, $2, $3, $3) RETURNING id",
                                {Text(userId), Text(gameId), Text(at)});
    return PlayRecord{ToId(rows[0][0]), userId, gameId};
}

void WriteStats(Sql& sql, const PlayRecord& play, const std::vector<std::pair<Id, std::string>>& values,
                Seconds at) {
    // One row exists per game and stat, and a later value replaces the earlier one. If the list
    // names a stat twice, the last pair wins, since each is its own statement.
    for (const auto& [statId, value] : values) {
        sql.Execute("INSERT INTO stat_values (game_id, stat_id, user_id, value, updated_at) VALUES ($1, $2, "
                    "$3, $4, $5) "
                    "ON CONFLICT (game_id, stat_id) DO UPDATE SET value = excluded.value, updated_at = "
                    "excluded.updated_at",
                    {Text(play.gameId), Text(statId), Text(play.userId), value, Text(at)});
    }
}

} // namespace

std::map<std::string, Id>
ClassroomStore::RegisterStats(const std::vector<std::pair<std::string, std::string>>& stats) {
    std::map<std::string, Id> ids;
    _database.Transaction([&](Sql& sql) {
        for (const auto& [name, type] : stats) {
            // Ids are handed out in order; a name registered at the same moment elsewhere wins.
            for (int attempt = 0; attempt < 20; ++attempt) {
                // Ids are taken only from this select, whoever inserted the row. A new name
                // therefore needs two passes: one that inserts and one that reads. A known name
                // keeps its stored type, and the type passed in is ignored.
                const Rows known = sql.Query("SELECT id FROM stats WHERE name = $1", {name});
                if (!known.empty()) {
                    ids[name] = ToId(known[0][0]);
                    break;
                }
                // With 7 as the highest id the new row gets 8. If another writer took 8 first, DO
                // NOTHING drops the row and the next pass looks again. WHERE true keeps parsers
                // such as SQLite's from reading ON as a join condition.
                sql.Execute(
                    "INSERT INTO stats (id, name, type) SELECT MAX(id) + 1, $1, $2 FROM stats WHERE true "
                    "ON CONFLICT DO NOTHING",
                    {name, type});
            }
        }
    });
    return ids;
}

std::map<Id, std::string> ClassroomStore::StatTypes() {
    std::map<Id, std::string> types;
    _database.Transaction([&](Sql& sql) {
        for (const auto& row : sql.Query("SELECT id, type FROM stats")) {
            types[ToId(row[0])] = row[1].value_or("");
        }
    });
    return types;
}

// The lock covers the lookup, the reload and the second lookup. A miss reloads the ids, so stats
// registered later are picked up; misses are not remembered, so each unknown id costs a query.
bool ClassroomStore::IsStat(Id id) {
    std::lock_guard lock(_statsMutex);
    if (_knownStats.count(id) == 0) {
        for (const auto& [known, type] : StatTypes()) {
            _knownStats.insert(known);
        }
    }
    return _knownStats.count(id) > 0;
}

PlayRecord ClassroomStore::StartGame(Id userId, const std::string& version) {
    PlayRecord play;
    // One clock reading serves the game and its play, so their start times agree.
    const Seconds at = now();
    _database.Transaction([&](Sql& sql) {
        const Rows rows = sql.Query("INSERT INTO games (user_id, version, created_at, modified_at) "
                                    "VALUES ($1, $2, $3, $3) RETURNING id",
                                    {Text(userId), version, Text(at)});
        play = NewPlay(sql, userId, ToId(rows[0][0]), at);
    });
    return play;
}

std::optional<PlayRecord> ClassroomStore::ResumeGame(Id userId, Id gsid) {
    std::optional<PlayRecord> play;
    const Seconds at = now();
    _database.Transaction([&](Sql& sql) {
        // Matching user_id as well means another user's game looks the same as one that does not
        // exist. Completed games still qualify here; only ListSaves leaves them out.
        const Rows rows =
            sql.Query("SELECT id FROM games WHERE id = $1 AND user_id = $2 AND state IS NOT NULL",
                      {Text(gsid), Text(userId)});
        if (!rows.empty()) {
            play = NewPlay(sql, userId, gsid, at);
        }
    });
    return play;
}

std::optional<PlayRecord> ClassroomStore::FindPlay(Id psid) {
    std::optional<PlayRecord> play;
    _database.Transaction([&](Sql& sql) {
        const Rows rows =
            sql.Query("SELECT id, user_id, game_id FROM play_sessions WHERE id = $1", {Text(psid)});
        if (!rows.empty()) {
            play = PlayRecord{ToId(rows[0][0]), ToId(rows[0][1]), ToId(rows[0][2])};
        }
    });
    return play;
}

void ClassroomStore::TouchPlay(Id psid) {
    _database.Transaction([&](Sql& sql) {
        sql.Execute("UPDATE play_sessions SET last_seen = $1 WHERE id = $2", {Text(now()), Text(psid)});
    });
}

std::vector<SaveEntry> ClassroomStore::ListSaves(Id userId) {
    std::vector<SaveEntry> saves;
    _database.Transaction([&](Sql& sql) {
        for (const auto& row :
             sql.Query("SELECT id, modified_at FROM games WHERE user_id = $1 AND state IS NOT NULL "
                       "AND completed_at IS NULL ORDER BY modified_at DESC, id DESC",
                       {Text(userId)})) {
            saves.push_back(SaveEntry{ToId(row[0]), ToId(row[1])});
        }
    });
    return saves;
}

// Empty both for an unknown game and for one that has not been saved yet.
std::optional<std::string> ClassroomStore::GameState(Id gsid) {
    std::optional<std::string> state;
    _database.Transaction([&](Sql& sql) {
        const Rows rows = sql.Query("SELECT state FROM games WHERE id = $1", {Text(gsid)});
        if (!rows.empty()) {
            state = rows[0][0];
        }
    });
    return state;
}

void ClassroomStore::SaveState(const PlayRecord& play, const std::string& state, const std::string& format) {
    // The summary is read before the transaction opens, so no database work is pending while the
    // state is parsed.
    const SaveSummary summary = SaveSummary::Read(state);
    const Seconds at = now();
    _database.Transaction([&](Sql& sql) {
        // Missing values travel as empty text and NULLIF turns them into null: a turn of 12 is
        // stored as the integer 12, no turn as null. A save without a turn or agenda thus clears
        // what an earlier save had stored.
        sql.Execute("UPDATE games SET state = $1, format = $2, turn = CAST(NULLIF($3, '') AS INTEGER), "
                    "agenda = NULLIF($4, ''), modified_at = $5 WHERE id = $6",
                    {state, format, summary.turn ? std::to_string(*summary.turn) : "",
                     summary.agenda.value_or(""), Text(at), Text(play.gameId)});
        sql.Execute("UPDATE play_sessions SET last_seen = $1 WHERE id = $2", {Text(at), Text(play.psid)});
    });
}

// Touches the stats alone; the game's modified_at and the play's last_seen stay as they were.
void ClassroomStore::SaveStats(const PlayRecord& play,
                               const std::vector<std::pair<Id, std::string>>& values) {
    const Seconds at = now();
    _database.Transaction([&](Sql& sql) { WriteStats(sql, play, values, at); });
}

void ClassroomStore::CompleteGame(const PlayRecord& play, const std::string& score,
                                  const std::vector<std::pair<Id, std::string>>& values) {
    const Seconds at = now();
    // Score and final stats share a transaction, so the completed game and its closing values
    // appear together. Setting completed_at takes the game out of ListSaves, and moving
    // modified_at counts this as its latest activity.
    _database.Transaction([&](Sql& sql) {
        sql.Execute("UPDATE games SET score = $1, completed_at = $2, modified_at = $2 WHERE id = $3",
                    {score, Text(at), Text(play.gameId)});
        WriteStats(sql, play, values, at);
    });
}

} // namespace Classroom
