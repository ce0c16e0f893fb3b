/*
 * Keeps classes and the accounts in them: creating and finding classes, reporting progress,
 * exporting or deleting a user, and purging classes finished long enough ago. Apart from the
 * DeleteUser overload that takes an open Sql, the methods run their SQL in transaction lambdas and
 * carry results out through captured variables, so a query without rows leaves the default value.
 * A class is open while finished_at is null; FinishClass sets it once and PurgeFinishedClasses
 * later selects by it. Ids and times go to SQL as text, and cells come back as optionals.
 */
#include "classroom/ClassroomStore.h"
#include "classroom/Secrets.h"

namespace Classroom {

namespace {

// With the 31 symbols per place that AddClass counts on, six places give 887,503,681 codes, so
// redraws stay rare.
constexpr int CLASS_CODE_LENGTH = 6;
constexpr Seconds SECONDS_PER_DAY = 86400;

std::string Text(Id id) {
    return std::to_string(id);
}

// Cells are read by position, so the order here has to follow CLASS_COLUMNS. A null finished_at
// leaves finishedAt empty, which marks the class as still open.
ClassRecord ReadClass(const Row& row) {
    ClassRecord record;
    record.id = ToId(row[0]);
    record.code = row[1].value_or("");
    record.name = row[2].value_or("");
    record.teacherId = ToId(row[3]);
    if (row[4]) {
        record.finishedAt = ToId(row[4]);
    }
    return record;
}

// Ends in a space so that callers can append their WHERE clause directly.
const char* const CLASS_COLUMNS = "SELECT id, code, name, teacher_id, finished_at FROM classes ";

} // namespace

ClassRecord ClassroomStore::AddClass(const std::string& name, Id teacherId) {
    ClassRecord record;
    _database.Transaction([&](Sql& sql) {
        // 31^6 codes: a taken one is simply drawn again.
        for (;;) {
            const std::string code = Secrets::Code(CLASS_CODE_LENGTH);
            // The insert itself tests whether the code is free, which leaves no gap between a
            // check and the write. On a conflict, RETURNING yields no row and the loop goes round
            // again.
            const Rows rows =
                sql.Query("INSERT INTO classes (code, name, teacher_id, created_at) VALUES ($1, $2, $3, $4) "
                          "ON CONFLICT DO NOTHING RETURNING id",
                          {code, name, Text(teacherId), Text(now())});
            if (!rows.empty()) {
                record = ClassRecord{ToId(rows[0][0]), code, name, teacherId, std::nullopt};
                // Leaves the lambda, not AddClass; the record is returned once the transaction has
                // ended.
                return;
            }
        }
    });
    return record;
}

// Compares the code exactly, so typed input has to be normalised first, as OwnClass does. Finished
// classes are found too.
std::optional<ClassRecord> ClassroomStore::FindClass(const std::string& code) {
    std::optional<ClassRecord> record;
    _database.Transaction([&](Sql& sql) {
        const Rows rows = sql.Query(std::string(CLASS_COLUMNS) + "WHERE code = $1", {code});
        if (!rows.empty()) {
            record = ReadClass(rows[0]);
        }
    });
    return record;
}

// The id settles the order of classes with equal names, so the list does not shuffle between page
// loads. Finished classes are included.
std::vector<ClassRecord> ClassroomStore::ClassesOf(Id teacherId) {
    std::vector<ClassRecord> classes;
    _database.Transaction([&](Sql& sql) {
        for (const auto& row : sql.Query(
                 std::string(CLASS_COLUMNS) + "WHERE teacher_id = $1 ORDER BY name, id", {Text(teacherId)})) {
            classes.push_back(ReadClass(row));
        }
    });
    return classes;
}

std::vector<UserRecord> ClassroomStore::StudentsOf(Id classId) {
    std::vector<UserRecord> students;
    _database.Transaction([&](Sql& sql) {
        for (const auto& row : sql.Query("SELECT id, username, display_name, role FROM users "
                                         "WHERE class_id = $1 ORDER BY display_name, username",
                                         {Text(classId)})) {
            // The password hash stays empty because the query does not read it, so these records
            // cannot serve to check a sign-in.
            students.push_back(UserRecord{ToId(row[0]), row[1].value_or(""), row[2].value_or(""),
                                          row[3].value_or(""), "", classId});
        }
    });
    return students;
}

// The student list and each student's games are read in separate transactions, so the report is
// not one snapshot: a save made meanwhile may already show for students further down.
std::vector<StudentProgress> ClassroomStore::Progress(Id classId) {
    std::vector<StudentProgress> progress;
    for (const auto& student : StudentsOf(classId)) {
        StudentProgress line;
        line.student = student;
        _database.Transaction([&](Sql& sql) {
            // Only games with a saved state count, so one that was started and never saved is
            // ignored. Newest comes first, with the higher id winning a tie, which makes games[0]
            // the latest.
            const Rows games =
                sql.Query("SELECT id, turn, agenda, score, modified_at FROM games "
                          "WHERE user_id = $1 AND state IS NOT NULL ORDER BY modified_at DESC, id DESC",
                          {Text(student.id)});
            line.games = static_cast<int>(games.size());
            if (games.empty()) {
                // Ends only the lambda: the student is still listed, with zero games and empty
                // optionals.
                return;
            }
            const Row& latest = games[0];
            if (latest[1]) {
                line.turn = static_cast<int>(ToId(latest[1]));
            }
            line.agenda = latest[2];
            line.score = latest[3];
            line.lastPlayed = ToId(latest[4]);
            // Counters belong to the latest game alone and are not summed; with three saved games,
            // the older two add nothing here.
            for (const auto& row :
                 sql.Query("SELECT s.name, v.value FROM stat_values v JOIN stats s ON s.id = v.stat_id "
                           "WHERE v.game_id = $1 ORDER BY s.name",
                           {latest[0].value_or("0")})) {
                line.counters.emplace_back(row[0].value_or(""), row[1].value_or(""));
            }
        });
        progress.push_back(std::move(line));
    }
    return progress;
}

// The IS NULL condition keeps the first finishing time, so a repeated call cannot restart the
// retention period.
void ClassroomStore::FinishClass(Id classId) {
    _database.Transaction([&](Sql& sql) {
        sql.Execute("UPDATE classes SET finished_at = $1 WHERE id = $2 AND finished_at IS NULL",
                    {Text(now()), Text(classId)});
    });
}

// Builds the account and its games in insertion order, which ordered_json preserves. An unknown
// user gives an empty object.
nlohmann::ordered_json ClassroomStore::ExportUser(Id userId) {
    using Json = nlohmann::ordered_json;
    Json exported = Json::object();
    _database.Transaction([&](Sql& sql) {
        // The LEFT JOIN keeps users without a class, such as a null class_id; their classCode and
        // className become JSON null.
        const Rows users =
            sql.Query("SELECT u.username, u.display_name, u.role, u.created_at, c.code, c.name "
                      "FROM users u LEFT JOIN classes c ON c.id = u.class_id WHERE u.id = $1",
                      {Text(userId)});
        if (users.empty()) {
            return;
        }
        const Row& user = users[0];
        exported["account"] = Json{{"uid", userId},
                                   {"username", user[0].value_or("")},
                                   {"displayName", user[1].value_or("")},
                                   {"role", user[2].value_or("")},
                                   {"createdAt", ToId(user[3])},
                                   {"classCode", user[4] ? Json(*user[4]) : Json()},
                                   {"className", user[5] ? Json(*user[5]) : Json()}};
        Json games = Json::array();
        // Unlike Progress, this has no filter on state, so games that were never saved are
        // exported as well, with a null save.
        for (const auto& game :
             sql.Query("SELECT id, version, state, format, turn, agenda, score, created_at, "
                       "modified_at, completed_at FROM games WHERE user_id = $1 ORDER BY id",
                       {Text(userId)})) {
            Json stats = Json::object();
            for (const auto& stat :
                 sql.Query("SELECT s.name, v.value, v.updated_at FROM stat_values v "
                           "JOIN stats s ON s.id = v.stat_id WHERE v.game_id = $1 ORDER BY s.name",
                           {game[0].value_or("0")})) {
                stats[stat[0].value_or("")] =
                    Json{{"value", stat[1].value_or("")}, {"updatedAt", ToId(stat[2])}};
            }
            // Turns an SQL null into a JSON null, which keeps a missing value distinct from an
            // empty text.
            const auto optional = [](const Cell& cell) { return cell ? Json(*cell) : Json(); };
            games.push_back(Json{{"gsid", ToId(game[0])},
                                 {"version", game[1].value_or("")},
                                 {"format", optional(game[3])},
                                 {"turnsPlayed", game[4] ? Json(ToId(game[4])) : Json()},
                                 {"agenda", optional(game[5])},
                                 {"score", optional(game[6])},
                                 {"createdAt", ToId(game[7])},
                                 {"modifiedAt", ToId(game[8])},
                                 {"completedAt", game[9] ? Json(ToId(game[9])) : Json()},
                                 {"stats", stats},
                                 {"save", optional(game[2])}});
        }
        exported["games"] = games;
    });
    return exported;
}

// Runs inside the caller's transaction, so a purge can remove many users together with their
// class. Rows that refer to a game or user go before the row they refer to, and the users row goes
// last.
void ClassroomStore::DeleteUser(Sql& sql, Id userId) {
    const Params id{Text(userId)};
    sql.Execute("DELETE FROM stat_values WHERE user_id = $1", id);
    sql.Execute("DELETE FROM play_sessions WHERE user_id = $1", id);
    sql.Execute("DELETE FROM games WHERE user_id = $1", id);
    sql.Execute("DELETE FROM sessions WHERE user_id = $1", id);
    sql.Execute("DELETE FROM users WHERE id = $1", id);
}

void ClassroomStore::DeleteUser(Id userId) {
    _database.Transaction([&](Sql& sql) { DeleteUser(sql, userId); });
}

int ClassroomStore::PurgeFinishedClasses(int retentionDays) {
    int purged = 0;
    _database.Transaction([&](Sql& sql) {
        // The cutoff is strict: with 30 days it is now minus 2,592,000 seconds, and a class
        // finished at exactly that second stays until a later run.
        const Rows classes =
            sql.Query("SELECT id FROM classes WHERE finished_at IS NOT NULL AND finished_at < $1",
                      {Text(now() - static_cast<Seconds>(retentionDays) * SECONDS_PER_DAY)});
        for (const auto& row : classes) {
            // Students are found through class_id, so they must be deleted while the class id is
            // still at hand and before its row goes.
            for (const auto& student :
                 sql.Query("SELECT id FROM users WHERE class_id = $1", {row[0].value_or("0")})) {
                DeleteUser(sql, ToId(student[0]));
            }
            sql.Execute("DELETE FROM classes WHERE id = $1", {row[0].value_or("0")});
            // Counts classes, not the students deleted with them.
            ++purged;
        }
    });
    return purged;
}

} // namespace Classroom
