/*
 * Checks a bare game without the FlowWorld fixture, along with the settings loader: what creating
 * and destroying a game leaves behind, how clock ticks reach the session, and which settings set
 * is active. The game and the settings manager each register a global instance, so a test keeps
 * both as locals for as long as they are needed.
 */
#include "flow/Game.h"
#include "flow/SettingsLoader.h"
#include "platform/service/TimeSpan.h"

#include <gtest/gtest.h>

namespace {

TEST(Game, CreationRegistersTheInstanceWithAnEmptySessionAndAStoppedClock) {
    {
        // The inner block ends the game's life early, so that the cleared instance can be checked
        // after it.
        Game game;
        EXPECT_EQ(Game::instance, &game);
        // The four id lists are written even when empty, while other values are absent from a
        // fresh session.
        EXPECT_EQ(game.session().Save(),
                  R"({"mailboxToAdd":[  ], "mailboxQueue":[  ], "playerTasks":[  ], "nextBills":[  ]})");
        EXPECT_FLOAT_EQ(game.turnTimer().duration(), 0);
        EXPECT_FALSE(game.turnTimer().active());
        EXPECT_FALSE(game.turnTimer().loop());
        EXPECT_FALSE(game.isTurnActive());
        EXPECT_FLOAT_EQ(game.targetMusicVolume(), 1);
        EXPECT_EQ(Game::RANDOM_ID, "%%RANDOM%%");
    }
    EXPECT_EQ(Game::instance, nullptr);
}

TEST(Game, UpdatePlaytimeAddsTheElapsedWallClockTime) {
    Game game;
    game.session().setPlaytime("1.02:03:04");
    game.UpdatePlaytime();
    const auto played = Platform::TimeSpan::Parse(game.session().playtime());
    ASSERT_TRUE(played.has_value()) << game.session().playtime();
    EXPECT_GE(*played, *Platform::TimeSpan::Parse("1.02:03:04"));
    // The elapsed time is real and varies from run to run, so the result may lie up to a minute
    // above the starting value.
    EXPECT_LT(*played, *Platform::TimeSpan::Parse("1.02:04:04"));
}

TEST(Game, ClockTicksMoveArrivalsDecayApprovalAndRecordTheTime) {
    std::string error;
    const auto settings = SettingsLoader::Load(FT_ASSET_DIR, error);
    ASSERT_NE(settings, nullptr) << error;
    // Declared after the settings, so the game is destroyed before the manager whose decay rate it
    // uses.
    Game game;
    GameSession& session = game.session();
    session.Reset();
    session.setCurrentTurn(1);
    session.AddMailboxTask("letter", false);
    const float decay = settings->settings().generalSettings.approvalDecay;
    const float start = session.approvalRating();
    game.turnTimer().Reset(120, false);
    game.turnTimer().Start();
    // Two seconds of a 120-second clock: the letter moves on to the mailbox queue and approval
    // changes by twice the rate.
    game.Tick(2);
    EXPECT_EQ(session.mailboxQueue(), (GameSession::IdList{"letter"}));
    EXPECT_FLOAT_EQ(session.approvalRating(), start + decay * 2);
    EXPECT_FLOAT_EQ(session.turnTime(), 2);
    // This step runs past the end at 120 and stops the clock. The tick that ends it adds no decay,
    // so approval keeps its value from second 2.
    game.Tick(200);
    EXPECT_FLOAT_EQ(session.approvalRating(), start + decay * 2);
    EXPECT_FALSE(game.turnTimer().active());
}

TEST(SettingsLoader, TheActiveSetFollowsTheGameSessionsDifficulty) {
    std::string error;
    const auto manager = SettingsLoader::Load(FT_ASSET_DIR, error);
    ASSERT_NE(manager, nullptr) << error;
    EXPECT_EQ(SettingsManager::instance, manager.get());
    // No game exists yet, and the normal set is used. Addresses are compared, so the manager must
    // hand out the set itself and not a copy.
    EXPECT_EQ(&manager->settings(), &manager->normalSettings());
    Game game;
    game.session().setDifficulty(GameDifficultyType::Fast);
    EXPECT_EQ(&manager->settings(), &manager->hardSettings());
    game.session().setDifficulty(GameDifficultyType::Normal);
    EXPECT_EQ(&manager->settings(), &manager->normalSettings());
}

TEST(SettingsLoader, AMissingSetStopsWithItsPath) {
    std::string error;
    EXPECT_EQ(SettingsLoader::Load(std::string(FT_FIXTURE_DIR) + "/nowhere", error), nullptr);
    // The loader returns null and fills the error text; with the whole directory absent, the
    // normal set is the one reported.
    EXPECT_EQ(error, std::string(FT_FIXTURE_DIR) + "/nowhere/settings/normal.json: cannot open the file");
}

} // namespace
