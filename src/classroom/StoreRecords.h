#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Classroom {

using Id = std::int64_t;
// Seconds as the local clock reads them, counted as if it were UTC: the game signs with that.
using Seconds = std::int64_t;

struct UserRecord {
    Id id = 0;
    std::string username;
    std::string displayName;
    // "teacher" or "student".
    std::string role;
    std::string passwordHash;
    std::optional<Id> classId;
};

struct ClassRecord {
    Id id = 0;
    std::string code;
    std::string name;
    Id teacherId = 0;
    std::optional<Seconds> finishedAt;
};

struct PlayRecord {
    Id psid = 0;
    Id userId = 0;
    Id gameId = 0;
};

struct SaveEntry {
    Id gsid = 0;
    Seconds modifiedDate = 0;
};

// What a teacher sees of one student.
struct StudentProgress {
    UserRecord student;
    int games = 0;
    // Of the student's latest game.
    std::optional<int> turn;
    std::optional<std::string> agenda;
    std::optional<std::string> score;
    std::optional<Seconds> lastPlayed;
    // Stat name and latest value, in name order.
    std::vector<std::pair<std::string, std::string>> counters;
};

} // namespace Classroom
