/*
 * The game's client code plays against a real service over HTTP, once with SQLite and once with
 * PostgreSQL behind it. ServiceHarness runs the server side and its settings become the client's
 * Endpoint, while OnlineWorld acts as one computer running the game. Client calls take a success
 * and a failure callback, and the helpers run the world until one of them reports. Tests then
 * compare the client's state with what the service has stored.
 */
#include "support/OnlineWorld.h"
#include "support/ServiceHarness.h"

#include "classroom/AccountNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = TestDatabase::Kind;

// Takes a SaveManager method that has no arguments besides its callbacks. One report in all is
// demanded, so calling both callbacks, or one of them twice, fails; whether it was a success is
// left to the caller.
Outcome Perform(OnlineWorld& world,
                void (SaveManager::*operation)(SaveManager::Callback, SaveManager::Callback)) {
    Outcome outcome;
    (world.saves->*operation)(outcome.ok(), outcome.fail());
    EXPECT_TRUE(world.RunUntilReported(outcome));
    EXPECT_EQ(outcome.reports(), 1);
    return outcome;
}

// For calls with further arguments: the lambda supplies them, as with the score of CompleteGame.
// False covers a reported failure as well as no report at all.
template <typename Operation>
bool Succeeds(OnlineWorld& world, Operation operation) {
    Outcome outcome;
    operation(outcome.ok(), outcome.fail());
    return world.RunUntilReported(outcome) && outcome.successes == 1;
}

class GameClientTest : public ::testing::TestWithParam<Kind> {
protected:
    OnlineWorld::Endpoint Endpoint() const {
        return {service.url(), service.config.domain, service.config.cookie, service.config.apiKey};
    }

    // Signs in as the game does at start: configuration, connection, login, statistics.
    void SignIn(OnlineWorld& world, const std::string& username, const std::string& password) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(world.LoadConfig());
        ASSERT_TRUE(world.Connect());
        ASSERT_TRUE(world.Login(username, password));
        ASSERT_TRUE(Succeeds(world, [&](auto ok, auto fail) { world.web->RegisterStats(ok, fail); }));
        ASSERT_TRUE(world.web->areStatsRegistered());
    }

    ServiceHarness service{GetParam()};
};

TEST_P(GameClientTest, AWholeTermOverRealHttp) {
    const auto people = service.AddClassWithStudent();
    {
        // The first world ends with this block, so the second one has to get the game from the
        // service.
        OnlineWorld world(Endpoint(), {});
        // The later sign-in uses ada; upper case reaches the same account.
        SignIn(world, "ADA", "student-password");
        EXPECT_EQ(world.web->uid(), people.student.id);

        EXPECT_EQ(Perform(world, &SaveManager::NewGame).successes, 1);
        // Turns count from 0 here and from 1 in the store's progress list, which is why 4 comes
        // back as 5 below.
        world.session->setCurrentTurn(4);
        world.session->setIssue(IssueType::Education);
        EXPECT_EQ(Perform(world, &SaveManager::SaveGame).successes, 1);
        EXPECT_TRUE(world.Logged("SaveManager.Save: Tarrow game saved."));

        world.web->SetStat("Bills Signed Correctly", "3");
        world.web->SetStat("Focus Issue", "Education");
        ASSERT_TRUE(Succeeds(world, [&](auto ok, auto fail) { world.web->CommitStats(ok, fail); }));
        EXPECT_TRUE(world.Logged("WebManager: Committed stats!"));
        ASSERT_TRUE(Succeeds(world, [&](auto ok, auto fail) { world.web->Heartbeat(ok, fail); }));
    }

    OnlineWorld other(Endpoint(), {});
    SignIn(other, "ada", "student-password");
    ASSERT_TRUE(Succeeds(other, [&](auto ok, auto fail) { other.web->CheckForSaves(ok, fail); }));
    ASSERT_TRUE(other.web->hasSave());
    EXPECT_EQ(Perform(other, &SaveManager::LoadGame).successes, 1);
    EXPECT_TRUE(other.Logged("SaveManager.Load: Remote Tarrow game loaded."));
    EXPECT_EQ(other.session->currentTurn(), 4);
    EXPECT_EQ(other.session->issue(), IssueType::Education);

    ASSERT_TRUE(Succeeds(other, [&](auto ok, auto fail) { other.web->CompleteGame(2750, ok, fail); }));
    EXPECT_TRUE(other.Logged("CompleteGame success."));

    const auto progress = service.store->Progress(people.schoolClass.id);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].turn, 5);
    EXPECT_EQ(progress[0].agenda, "Education, support 0");
    EXPECT_EQ(progress[0].score, "2750");
    // The first two were committed by the first world. The third comes from CompleteGame, as the
    // test sets no such counter itself.
    const std::vector<std::pair<std::string, std::string>> counters{
        {"Bills Signed Correctly", "3"}, {"Focus Issue", "Education"}, {"Game Completed", "Yes"}};
    EXPECT_EQ(progress[0].counters, counters);
    // A completed game is no longer offered to resume.
    EXPECT_TRUE(service.store->ListSaves(people.student.id).empty());
}

TEST_P(GameClientTest, ARememberedSessionSignsInAgainOnConnect) {
    service.AddClassWithStudent();
    OnlineWorld world(Endpoint(), {});
    SignIn(world, "ada", "student-password");
    const int uid = world.web->uid();
    world.web->Disconnect();
    // No Login call follows Disconnect, so the same uid can come only from what was kept of the
    // first sign-in.
    ASSERT_TRUE(world.Connect());
    EXPECT_EQ(world.web->uid(), uid);
}

TEST_P(GameClientTest, AStudentWhoJoinedByCodeResumesOnAnotherComputer) {
    const auto people = service.AddClassWithStudent();
    const auto joined = service.roster->Join(people.schoolClass.code, "Blue Fox");
    ASSERT_TRUE(std::holds_alternative<Classroom::Roster::Created>(joined));
    const auto& student = std::get<Classroom::Roster::Created>(joined);
    // Blue Fox becomes blue-fox, and the class code in its normal form follows the @.
    EXPECT_EQ(student.user.username, "blue-fox@" + Classroom::AccountNames::Normal(people.schoolClass.code));
    EXPECT_EQ(student.user.displayName, "Blue Fox");

    std::string saved;
    {
        OnlineWorld school(Endpoint(), {});
        SignIn(school, student.user.username, student.secret);
        EXPECT_EQ(Perform(school, &SaveManager::NewGame).successes, 1);
        school.session->setCurrentTurn(9);
        EXPECT_EQ(Perform(school, &SaveManager::SaveGame).successes, 1);
        // Taken after saving with the session unchanged, to compare with the text the other
        // computer receives.
        saved = school.session->Save();
    }
    OnlineWorld home(Endpoint(), {});
    SignIn(home, student.user.username, student.secret);
    ASSERT_TRUE(Succeeds(home, [&](auto ok, auto fail) { home.web->CheckForSaves(ok, fail); }));
    EXPECT_EQ(Perform(home, &SaveManager::LoadGame).successes, 1);
    EXPECT_EQ(home.session->currentTurn(), 9);
    EXPECT_EQ(home.web->loadedSaveData(), saved);
}

TEST_P(GameClientTest, TheNewestSaveIsTheOneResumed) {
    const auto people = service.AddClassWithStudent();
    OnlineWorld world(Endpoint(), {});
    SignIn(world, "ada", "student-password");
    for (const int turn : {2, 6}) {
        EXPECT_EQ(Perform(world, &SaveManager::NewGame).successes, 1);
        world.session->setCurrentTurn(turn);
        EXPECT_EQ(Perform(world, &SaveManager::SaveGame).successes, 1);
        // Sets the two saves apart in time; with equal times, which one is newest would not be
        // decided.
        service.Advance(5);
    }
    ASSERT_EQ(service.store->ListSaves(people.student.id).size(), 2u);
    ASSERT_TRUE(Succeeds(world, [&](auto ok, auto fail) { world.web->CheckForSaves(ok, fail); }));
    // The stored user entry goes away, so choosing turn 6 has to rest on the service's saves
    // rather than on what this computer remembers.
    world.store.Delete(SaveManager::LOGGED_IN_USER_KEY);
    EXPECT_EQ(Perform(world, &SaveManager::LoadGame).successes, 1);
    EXPECT_EQ(world.session->currentTurn(), 6);
}

TEST_P(GameClientTest, AWrongPasswordLeavesTheGameSignedOut) {
    service.AddClassWithStudent();
    OnlineWorld world(Endpoint(), {});
    ASSERT_TRUE(world.LoadConfig());
    ASSERT_TRUE(world.Connect());
    EXPECT_FALSE(world.Login("ada", "not-the-password"));
    EXPECT_FALSE(world.web->isLoggedIn());
    EXPECT_TRUE(world.LoggedContaining("WebManager: Login Failed: "));
}

// The lambda puts the backend's name into the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Backends, GameClientTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) { return TestDatabase::Name(info.param); });

} // namespace
