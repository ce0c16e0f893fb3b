/*
 * Keeps user accounts, sign-in sessions and the record of messages already seen. Each public
 * method runs its SQL in a database transaction of its own and copies results out through captured
 * variables. Session tokens are handed to the caller once and stored only as digests, so lookups
 * digest the given token first. Times come from now(), which lets sessions and seen messages be
 * compared with the same clock.
 */
#include "classroom/ClassroomStore.h"
#include "classroom/Secrets.h"

namespace Classroom {

namespace {

// An active session's last use is written at most this often, so that polling stays read-only.
constexpr Seconds SESSION_TOUCH_SECONDS = 60;

std::string Text(Id id) {
    return std::to_string(id);
}

// Reads columns by position, so the SELECTs in FindUser and UserById must keep the order id,
// username, display_name, role, password_hash, class_id. A NULL class leaves classId unset.
UserRecord ReadUser(const Row& row) {
    UserRecord user;
    user.id = ToId(row[0]);
    user.username = row[1].value_or("");
    user.displayName = row[2].value_or("");
    user.role = row[3].value_or("");
    user.passwordHash = row[4].value_or("");
    if (row[5]) {
        user.classId = ToId(row[5]);
    }
    return user;
}

} // namespace

// NULL becomes 0; text that does not start with a number makes stoll throw.
Id ToId(const Cell& cell) {
    return cell ? std::stoll(*cell) : 0;
}

ClassroomStore::ClassroomStore(Database& database, Clock clock)
    : _database(database), _clock(std::move(clock)) {}

std::optional<Id> ClassroomStore::AddUser(const std::string& username, const std::string& displayName,
                                          const std::string& role, const std::string& passwordHash,
                                          std::optional<Id> classId) {
    std::optional<Id> id;
    _database.Transaction([&](Sql& sql) {
        // A conflict, such as a name already taken, inserts nothing and returns no row, so the
        // caller gets an empty id and no exception. Parameters are plain text, so a missing class
        // is sent as '' and turned into NULL by NULLIF.
        const Rows rows = sql.Query(
            "INSERT INTO users (username, display_name, role, password_hash, class_id, created_at) "
            "VALUES ($1, $2, $3, $4, CAST(NULLIF($5, '') AS BIGINT), $6) ON CONFLICT DO NOTHING RETURNING id",
            {username, displayName, role, passwordHash, classId ? Text(*classId) : "", Text(now())});
        if (!rows.empty()) {
            id = ToId(rows[0][0]);
        }
    });
    return id;
}

std::optional<UserRecord> ClassroomStore::FindUser(const std::string& username) {
    std::optional<UserRecord> user;
    _database.Transaction([&](Sql& sql) {
        const Rows rows = sql.Query(
            "SELECT id, username, display_name, role, password_hash, class_id FROM users WHERE username = $1",
            {username});
        if (!rows.empty()) {
            user = ReadUser(rows[0]);
        }
    });
    return user;
}

std::optional<UserRecord> ClassroomStore::UserById(Id id) {
    std::optional<UserRecord> user;
    _database.Transaction([&](Sql& sql) {
        const Rows rows = sql.Query(
            "SELECT id, username, display_name, role, password_hash, class_id FROM users WHERE id = $1",
            {Text(id)});
        if (!rows.empty()) {
            user = ReadUser(rows[0]);
        }
    });
    return user;
}

void ClassroomStore::SetPasswordHash(Id userId, const std::string& hash) {
    _database.Transaction([&](Sql& sql) {
        sql.Execute("UPDATE users SET password_hash = $1 WHERE id = $2", {hash, Text(userId)});
    });
}

std::string ClassroomStore::OpenSession(Id userId, const std::string& kind) {
    const std::string token = Secrets::Token();
    _database.Transaction([&](Sql& sql) {
        // $4 is used twice, so a new session starts with last_seen equal to created_at.
        sql.Execute("INSERT INTO sessions (token_hash, user_id, kind, created_at, last_seen) VALUES ($1, $2, "
                    "$3, $4, $4)",
                    {Secrets::TokenDigest(token), Text(userId), kind, Text(now())});
    });
    return token;
}

// Works inside the caller's transaction, so that Admit can combine it with its own statement; the
// overload without `sql` opens one for it. A token of another kind is treated as unknown.
std::optional<Id> ClassroomStore::SessionUser(Sql& sql, const std::string& token, const std::string& kind,
                                              Seconds idleSeconds) {
    const std::string digest = Secrets::TokenDigest(token);
    const Seconds at = now();
    const Rows rows = sql.Query("SELECT user_id, last_seen FROM sessions WHERE token_hash = $1 AND kind = $2",
                                {digest, kind});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Seconds lastSeen = ToId(rows[0][1]);
    // With an idle limit of 28800 seconds, a session last seen at 1000 still works at 29800 and is
    // deleted at 29801.
    if (at - lastSeen > idleSeconds) {
        sql.Execute("DELETE FROM sessions WHERE token_hash = $1", {digest});
        return std::nullopt;
    }
    // After 59 seconds nothing is written, after 60 the row is updated. The stored time can thus
    // lag almost a minute behind the real last use, and a session may expire that much early.
    if (at - lastSeen >= SESSION_TOUCH_SECONDS) {
        sql.Execute("UPDATE sessions SET last_seen = $1 WHERE token_hash = $2", {Text(at), digest});
    }
    return ToId(rows[0][0]);
}

std::optional<Id> ClassroomStore::SessionUser(const std::string& token, const std::string& kind,
                                              Seconds idleSeconds) {
    std::optional<Id> user;
    _database.Transaction([&](Sql& sql) { user = SessionUser(sql, token, kind, idleSeconds); });
    return user;
}

// Accepts a message once and then finds the user of its session, in a single transaction. Of two
// calls carrying the same message only one can insert the row; the other is Replayed. A message
// refused with NoSession stays recorded, since the transaction still commits, so sending it again
// gives Replayed.
std::variant<Id, ClassroomStore::Refusal> ClassroomStore::Admit(const std::string& message,
                                                                const std::string& token,
                                                                const std::string& kind,
                                                                Seconds idleSeconds) {
    // This starting value is the answer when the insert below adds no row and the work returns
    // early.
    std::variant<Id, Refusal> admitted = Refusal::Replayed;
    _database.Transaction([&](Sql& sql) {
        if (sql.Execute("INSERT INTO nonces (message, seen_at) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                        {message, Text(now())}) != 1) {
            return;
        }
        const auto user = token.empty() ? std::nullopt : SessionUser(sql, token, kind, idleSeconds);
        admitted = user ? std::variant<Id, Refusal>(*user) : Refusal::NoSession;
    });
    return admitted;
}

void ClassroomStore::CloseSession(const std::string& token) {
    _database.Transaction([&](Sql& sql) {
        // An unknown token deletes nothing and is not an error, so closing twice does no harm.
        sql.Execute("DELETE FROM sessions WHERE token_hash = $1", {Secrets::TokenDigest(token)});
    });
}

// Clears out rows that can no longer matter. The session limit matches the one in SessionUser: a
// row exactly at the idle limit stays. With a window of 300 seconds a message is kept for 600,
// which also covers one stamped 300 seconds ahead of the clock, as its stamp stays acceptable that
// long.
void ClassroomStore::ForgetExpired(Seconds sessionIdleSeconds, Seconds windowSeconds) {
    _database.Transaction([&](Sql& sql) {
        sql.Execute("DELETE FROM sessions WHERE last_seen < $1", {Text(now() - sessionIdleSeconds)});
        // Twice the window: a message is refused by its time stamp long before it is forgotten.
        sql.Execute("DELETE FROM nonces WHERE seen_at < $1", {Text(now() - 2 * windowSeconds)});
    });
}

} // namespace Classroom
