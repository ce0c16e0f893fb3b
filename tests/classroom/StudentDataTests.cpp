/*
 * Checks what the classroom service keeps about its users, run once on SQLite and once on
 * Postgres. The fixture starts a service for each test, plays through signed HTTP calls as the
 * game does, and the tests then look at the outcome through the store, the roster or direct SQL on
 * the same database. AddClassWithStudent has to come before Play, because Play signs in with an
 * account that must already exist. Time moves through the harness clock, so a year passes without
 * waiting.
 */
#include "support/ServiceHarness.h"
#include "support/SignedCall.h"

#include "classroom/Migrations.h"

#include <gtest/gtest.h>

namespace {

using Json = SignedCall::Json;
using Kind = TestDatabase::Kind;

// Every table that holds something of a user, and how to find it.
const std::vector<std::string> USER_ROWS{
    "SELECT 1 FROM users WHERE id = $1",
    "SELECT 1 FROM sessions WHERE user_id = $1",
    "SELECT 1 FROM games WHERE user_id = $1",
    "SELECT 1 FROM play_sessions WHERE user_id = $1",
    "SELECT 1 FROM stat_values WHERE user_id = $1",
};

class StudentDataTest : public ::testing::TestWithParam<Kind> {
protected:
    // Two games with saves and statistics, through the service as the game plays them.
    void Play(const std::string& username, const std::string& password) {
        const std::string sessid = calls.Login(username, password);
        ASSERT_FALSE(sessid.empty());
        // The service chooses the ids and returns them keyed by name, so the id is read from the
        // reply.
        const auto ids = calls
                             .Call("tracking.registerStats", sessid,
                                   Json{{"stats", Json::array({Json{{"adminName", "Diplomatic Missions"},
                                                                    {"statType", "count"}}})}})
                             .json();
        const std::string sid = std::to_string(ids["Diplomatic Missions"].get<int>());
        // Each pass starts a game of its own and uses that game's psid for the save and the value.
        // The turn doubles as the statistic's value, so the export test can tell the games apart:
        // 3 in the first, 7 in the second.
        for (const int turn : {3, 7}) {
            const auto started = calls.Call("tracking.startGame", sessid, Json{{"version", "1.0"}});
            const std::string psid = std::to_string(started.json()["psid"].get<int>());
            // The save travels as a JSON string inside the JSON body, with the turn in quotes. The
            // export test compares this exact text, so a change here has to be made there too.
            const std::string save = "{\"general\":{\"currentTurn\":\"" + std::to_string(turn) + "\"}}";
            ASSERT_EQ(calls
                          .Call("tracking.saveState", sessid,
                                Json{{"psid", psid}, {"state", Json{{"data", save}}}, {"format", "1"}})
                          .status,
                      200);
            ASSERT_EQ(
                calls
                    .Call("tracking.saveStats", sessid,
                          Json{{"psid", psid}, {"stats", Json::array({Json{{"sid", sid}, {"value", turn}}})}})
                    .status,
                200);
        }
    }

    // Adds up the user's rows over USER_ROWS. Counts cannot be negative, so a total of 0 means
    // that none of these tables has a row left. A new table with user data is covered only once it
    // is in that list.
    long long RowsOf(Classroom::Id uid) {
        long long rows = 0;
        for (const auto& query : USER_ROWS) {
            rows += service.db.Count(query, {std::to_string(uid)});
        }
        return rows;
    }

    // Declared before calls, which takes the address of a service that is already listening.
    // Members are constructed in this order.
    ServiceHarness service{GetParam()};
    SignedCall calls{service.url(), service.config.apiKey, service.config.domain};
};

TEST_P(StudentDataTest, AnExportHoldsEverySaveAndStatistic) {
    const auto people = service.AddClassWithStudent();
    Play("ada", "student-password");
    const auto exported = service.store->ExportUser(people.student.id);
    EXPECT_EQ(exported["account"]["username"], "ada");
    EXPECT_EQ(exported["account"]["classCode"], people.schoolClass.code);
    EXPECT_FALSE(exported["account"].contains("passwordHash"));
    ASSERT_EQ(exported["games"].size(), 2u);
    EXPECT_EQ(exported["games"][0]["save"], "{\"general\":{\"currentTurn\":\"3\"}}");
    // Turns count from 0 in the save, so currentTurn 3 means 4 turns played.
    EXPECT_EQ(exported["games"][0]["turnsPlayed"], 4);
    EXPECT_EQ(exported["games"][0]["stats"]["Diplomatic Missions"]["value"], "3");
    EXPECT_EQ(exported["games"][1]["save"], "{\"general\":{\"currentTurn\":\"7\"}}");
    EXPECT_EQ(exported["games"][1]["stats"]["Diplomatic Missions"]["value"], "7");
}

TEST_P(StudentDataTest, ADeletedStudentLeavesNothingBehind) {
    const auto people = service.AddClassWithStudent();
    // A classmate with the same kind of data shows that the deletion stops at one user.
    const auto other = service.roster->AddStudent(people.schoolClass.code, "bo", "Bo", "bo-password-1");
    const auto boId = std::get<Classroom::Roster::Created>(other).user.id;
    Play("ada", "student-password");
    Play("bo", "bo-password-1");
    // Without rows to begin with, the zero after the deletion would prove nothing.
    ASSERT_GT(RowsOf(people.student.id), 5);

    service.store->DeleteUser(people.student.id);
    EXPECT_EQ(RowsOf(people.student.id), 0);
    EXPECT_EQ(service.store->ExportUser(people.student.id), Json::object());
    EXPECT_TRUE(calls.Login("ada", "student-password").empty());
    EXPECT_EQ(service.store->ListSaves(boId).size(), 2u);
}

TEST_P(StudentDataTest, FinishedClassesAreDeletedAfterTheRetentionPeriod) {
    const auto people = service.AddClassWithStudent();
    const auto running = service.AddClassWithStudent("cy");
    Play("ada", "student-password");
    service.store->FinishClass(people.schoolClass.id);

    // The store reads the harness clock, so the class is 364 days past its finish here and 366
    // after the next step. Staying a day away from 365 on both sides keeps the test's own running
    // time out of the result.
    service.Advance(364 * 86400);
    EXPECT_EQ(service.store->PurgeFinishedClasses(365), 0);
    service.Advance(2 * 86400);
    EXPECT_EQ(service.store->PurgeFinishedClasses(365), 1);
    EXPECT_EQ(RowsOf(people.student.id), 0);
    EXPECT_FALSE(service.store->FindClass(people.schoolClass.code));
    EXPECT_TRUE(service.store->FindClass(running.schoolClass.code));
    EXPECT_TRUE(service.store->FindUser("cy"));
    // The purge takes the class and its student, but the teacher's account stays.
    EXPECT_TRUE(service.store->FindUser(people.teacher.username));
}

TEST_P(StudentDataTest, JoiningNeedsAnOpenClassAndAFreeNickname) {
    const auto people = service.AddClassWithStudent();
    struct Case {
        std::string code;
        std::string nickname;
        const char* error;
    };
    // This join has to succeed first, as the last case needs the nickname to be in use.
    ASSERT_TRUE(std::holds_alternative<Classroom::Roster::Created>(
        service.roster->Join(people.schoolClass.code, "Red Owl")));
    // The code or the nickname is wrong in each case, not both. "<script>" has 8 characters,
    // within 2 to 20, so it is refused for what they are, and "red owl" differs from the taken
    // name only in case.
    const std::vector<Case> cases{
        {"NOPE99", "Sam", "no class with the code"},
        {people.schoolClass.code, "x", "nickname has 2 to 20"},
        {people.schoolClass.code, "<script>", "nickname has 2 to 20"},
        {people.schoolClass.code, "red owl", "is taken"},
    };
    for (const auto& test : cases) {
        const auto result = service.roster->Join(test.code, test.nickname);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << test.nickname;
        EXPECT_NE(std::get<std::string>(result).find(test.error), std::string::npos)
            << std::get<std::string>(result);
    }
    service.store->FinishClass(people.schoolClass.id);
    const auto closed = service.roster->Join(people.schoolClass.code, "Late Comer");
    ASSERT_TRUE(std::holds_alternative<std::string>(closed));
    EXPECT_NE(std::get<std::string>(closed).find("has finished"), std::string::npos);
}

TEST_P(StudentDataTest, PasswordsAndSessionsAreKeptOnlyAsHashes) {
    const auto people = service.AddClassWithStudent();
    const std::string sessid = calls.Login("ada", "student-password");
    // Two accounts exist, the teacher and the student, and both must carry an Argon2id hash.
    EXPECT_EQ(service.db.Count("SELECT 1 FROM users WHERE password_hash LIKE '$argon2id$%'"), 2);
    EXPECT_EQ(service.db.Count("SELECT 1 FROM users WHERE password_hash LIKE '%student-password%'"), 0);
    // The raw session id must not be found. The count by user that follows shows that the session
    // row does exist.
    EXPECT_EQ(service.db.Count("SELECT 1 FROM sessions WHERE token_hash = $1", {sessid}), 0);
    EXPECT_EQ(
        service.db.Count("SELECT 1 FROM sessions WHERE user_id = $1", {std::to_string(people.student.id)}),
        1);
}

TEST_P(StudentDataTest, TheSchemaIsMigratedOnceAndANewerOneIsRefused) {
    EXPECT_EQ(Classroom::Migrations::Apply(service.db.database()), Classroom::Migrations::latestVersion());
    // Version 99 plays the part of a schema newer than this program knows, which Apply must refuse
    // by throwing.
    service.db.database().Transaction([](Classroom::Sql& sql) {
        sql.Execute("INSERT INTO schema_version (version, applied_at) VALUES (99, 0)");
    });
    EXPECT_THROW(Classroom::Migrations::Apply(service.db.database()), Classroom::DatabaseError);
}

TEST_P(StudentDataTest, StatisticsKeepTheirIdsAndNeverTakeTheCompletedOne) {
    const auto first = service.store->RegisterStats({{"A", "count"}, {"B", "enum"}});
    // B is registered a second time beside a new name and must keep its first id, or values saved
    // earlier would belong to another statistic.
    const auto again = service.store->RegisterStats({{"B", "enum"}, {"C", "count"}});
    EXPECT_EQ(first.at("B"), again.at("B"));
    for (const auto& ids : {first, again}) {
        for (const auto& [name, id] : ids) {
            EXPECT_NE(id, 58) << name;
        }
    }
    EXPECT_EQ(service.store->StatTypes().at(58), "enum");
}

// The backend's name ends each test's name, so a failure tells which database it came from. The
// names must be unique, of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StudentDataTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) { return TestDatabase::Name(info.param); });

} // namespace
