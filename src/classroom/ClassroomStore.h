#pragma once

#include "classroom/Database.h"
#include "classroom/StoreRecords.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Classroom {

// Everything the service keeps, over either database: accounts and sessions, the signatures seen,
// statistics, games with their saves, classes, and what a teacher may read, export or delete.
class ClassroomStore {
public:
    using Clock = std::function<Seconds()>;

    ClassroomStore(Database& database, Clock clock);

    Database& database() { return _database; }
    Seconds now() const { return _clock(); }

    // Accounts. AddUser returns none when the user name is taken.
    std::optional<Id> AddUser(const std::string& username, const std::string& displayName,
                              const std::string& role, const std::string& passwordHash,
                              std::optional<Id> classId);
    std::optional<UserRecord> FindUser(const std::string& username);
    std::optional<UserRecord> UserById(Id id);
    void SetPasswordHash(Id userId, const std::string& hash);

    // Sessions, by their token; the database holds only its digest. `kind` keeps the game's
    // sessions and the teacher page's apart.
    std::string OpenSession(Id userId, const std::string& kind);
    // The session's user (0 for a session nobody signed in to), or none when the token is unknown
    // or has been idle longer than `idleSeconds`, in which case it is forgotten.
    std::optional<Id> SessionUser(const std::string& token, const std::string& kind, Seconds idleSeconds);
    void CloseSession(const std::string& token);

    // A method call's admission in one transaction: remembers its signed message and finds the
    // user of its session, as SessionUser does.
    enum class Refusal { Replayed, NoSession };
    std::variant<Id, Refusal> Admit(const std::string& message, const std::string& token,
                                    const std::string& kind, Seconds idleSeconds);
    // Forgets idle sessions and the signatures that the time stamp check refuses anyway.
    void ForgetExpired(Seconds sessionIdleSeconds, Seconds windowSeconds);

    // Statistics: every name gets an id once, for good.
    std::map<std::string, Id> RegisterStats(const std::vector<std::pair<std::string, std::string>>& stats);
    std::map<Id, std::string> StatTypes();
    // Whether a statistic has this id; ids never change, so the answer is remembered.
    bool IsStat(Id id);

    // Games.
    PlayRecord StartGame(Id userId, const std::string& version);
    // A new play session of a game the user owns; none when the game is not theirs.
    std::optional<PlayRecord> ResumeGame(Id userId, Id gsid);
    std::optional<PlayRecord> FindPlay(Id psid);
    void TouchPlay(Id psid);
    // Newest first.
    std::vector<SaveEntry> ListSaves(Id userId);
    std::optional<std::string> GameState(Id gsid);
    void SaveState(const PlayRecord& play, const std::string& state, const std::string& format);
    void SaveStats(const PlayRecord& play, const std::vector<std::pair<Id, std::string>>& values);
    void CompleteGame(const PlayRecord& play, const std::string& score,
                      const std::vector<std::pair<Id, std::string>>& values);

    // Classes.
    ClassRecord AddClass(const std::string& name, Id teacherId);
    std::optional<ClassRecord> FindClass(const std::string& code);
    std::vector<ClassRecord> ClassesOf(Id teacherId);
    std::vector<UserRecord> StudentsOf(Id classId);
    std::vector<StudentProgress> Progress(Id classId);
    void FinishClass(Id classId);

    // A student's data: the account, every game with its save, every statistic.
    nlohmann::ordered_json ExportUser(Id userId);
    // Removes the account and everything that belongs to it.
    void DeleteUser(Id userId);
    // Deletes the classes finished more than `retentionDays` ago, with their students; how many.
    int PurgeFinishedClasses(int retentionDays);

private:
    void DeleteUser(Sql& sql, Id userId);
    std::optional<Id> SessionUser(Sql& sql, const std::string& token, const std::string& kind,
                                  Seconds idleSeconds);

    Database& _database;
    Clock _clock;
    std::mutex _statsMutex;
    std::set<Id> _knownStats;
};

// Converts a cell known to hold a number.
Id ToId(const Cell& cell);

} // namespace Classroom
