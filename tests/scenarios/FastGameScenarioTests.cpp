/*
 * Plays a whole game on Fast difficulty from a console script and checks each turn afterwards.
 * Callbacks subscribed before the game starts copy session values into a record for the current
 * turn, because the session itself shows just its latest state once the script is done. The lines
 * printed by the commands and by the script are gathered in one list, in order. The sequence
 * matters: difficulty, script file and subscriptions come first, then the new game, then the
 * script, then the clock.
 */
#include "flow/FlowWorld.h"

#include "console/ConsoleCommands.h"
#include "console/ConsoleScript.h"
#include "flow/MessageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Filled piece by piece by the callbacks of one turn. The -1 defaults mean that nothing was
// recorded: a turn whose clock never ran out keeps -1 for its unfired events and so fails the
// check against 0.
struct TurnRecord {
    float approvalAtStart = 0;
    float approvalAtEnd = 0;
    WarState warAtStart = WarState::Peace;
    int warTurnAtStart = -1;
    int unfiredAtClockEnd = -1;
    std::vector<std::string> expired;
};

// Matches a whole line, not a part of one.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FastGameScenario, ConsoleScriptPlaysAWholeTerm) {
    FlowWorld world;
    GameSession& session = world.session();
    session.setDifficulty(GameDifficultyType::Fast);
    MessageManager messages(*world.game);
    Lanthorn::Console::CommandParserUtility parser(20, true);
    std::vector<std::string> output;
    auto print = [&output](const std::string& line) { output.push_back(line); };
    ConsoleCommands commands(parser, *world.game, print);
    ConsoleScript script(parser, *world.game, print);
    std::string error;
    ASSERT_TRUE(script.LoadFile(std::string(FT_FIXTURE_DIR) + "/flow/fast_game.ftc", error)) << error;

    std::map<int, TurnRecord> turns;
    std::vector<int> started;
    auto onStart = world.game->onTurnStarted.Subscribe([&] {
        TurnRecord& record = turns[session.currentTurn()];
        record.approvalAtStart = session.approvalRating();
        record.warAtStart = session.warState();
        record.warTurnAtStart = session.warTurn();
        started.push_back(session.currentTurn());
    });
    auto onEnd = world.game->onTurnEnded.Subscribe(
        [&] { turns[session.currentTurn()].approvalAtEnd = session.approvalRating(); });
    auto onClock = world.game->turnTimer().onUpdate.Subscribe([&](Utils::Timer& timer) {
        // The timer reports many updates, and only the one that lands exactly on the duration is
        // counted. A timer that overshot it would leave the record at -1.
        if (timer.time() == timer.duration()) {
            int unfired = 0;
            for (const auto& event : session.gameEvents()) {
                unfired += event->hasFired() ? 0 : 1;
            }
            turns[session.currentTurn()].unfiredAtClockEnd = unfired;
        }
    });
    auto onApproval = session.onApprovalRatingChanged.Subscribe([&](float, float, bool animated) {
        // The expired tasks are copied at the animated rating change and filed under the turn
        // current at that moment. The list is assigned, not appended, so the last such change in a
        // turn decides.
        if (animated) {
            turns[session.currentTurn()].expired = world.game->expiredTasks();
        }
    });

    world.game->StartNewGame(AvatarType::Avatar3);
    script.Start();
    ASSERT_TRUE(world.RunUntil([&] { return script.finished(); }, 1500, 0.1f));
    EXPECT_EQ(script.failedLines(), 0);

    // Turns 0 and 5 enclose the four checked below; turn 5 is needed because the check of turn 4
    // reads the approval at the start of the turn after it.
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(session.issue(), IssueType::Education);
    EXPECT_EQ(world.shown().front(), "Aide_Welcome,Aide_Inauguration");
    for (const char* intermission : {"Opening", "Welcome", "Turn1", "Turn2", "Turn3", "Turn4"}) {
        EXPECT_TRUE(Contains(world.infos, std::string("Intermission: ") + intermission)) << intermission;
    }

    const Settings& fast = world.settings();
    for (int turn = 1; turn <= 4; ++turn) {
        const TurnRecord& record = turns[turn];
        EXPECT_EQ(record.unfiredAtClockEnd, 0) << "every scheduled event of turn " << turn << " fired";
        EXPECT_LT(record.approvalAtEnd, record.approvalAtStart) << "decay in turn " << turn;
        // Adds up the modifiers of the expired tasks, taking each one that is not military as a
        // diplomacy task. The sum is applied between two turns and the result stops at 0: an end
        // rating of 4 with a sum of -6 would start the next turn at 0, not -2.
        float penalty = 0;
        for (const std::string& id : record.expired) {
            penalty += session.GetTask(id)->type() == TaskType::Military
                           ? static_cast<float>(fast.approvalModifiers.military.militaryFailed)
                           : static_cast<float>(fast.approvalModifiers.diplomacy.delegateFail);
            EXPECT_EQ(session.GetTask(id)->state(), BaseTaskState::State::Failed) << id;
        }
        EXPECT_NEAR(turns[turn + 1].approvalAtStart, std::max(0.0f, record.approvalAtEnd + penalty), 1e-3)
            << "expiry penalty after turn " << turn;
    }
    // Without this, the penalty check could pass with nothing expired in any turn.
    EXPECT_FALSE(turns[2].expired.empty()) << "military requests of the war year expire";
    EXPECT_TRUE(Contains(world.shown(), "Aide_Expire"));
    EXPECT_EQ(turns[2].warAtStart, WarState::Peace);
    EXPECT_EQ(turns[3].warAtStart, WarState::War);
    // Peace at the start of turn 2 and war turn 2 at the start of turn 3 mean that war broke out
    // during turn 2, which counts as its first turn.
    EXPECT_EQ(turns[3].warTurnAtStart, 2);
    EXPECT_EQ(turns[4].warTurnAtStart, 3);
    // Built from the session's nation and the settings' threshold, so the check does not depend on
    // one nation or one tuning.
    EXPECT_TRUE(Contains(output, "Currently at war with " +
                                     *world.content->GetWarNationName(session.warNationId()) +
                                     ". Progress to end of war diplomacy: 0/" +
                                     std::to_string(fast.warSettings.endWarThreshold)));
    // Either farewell will do, but it has to be the last thing shown.
    const std::string farewell = world.shown().back();
    EXPECT_TRUE(farewell == "Aide_SoLong" || farewell == "Aide_SoLongBad") << farewell;
    EXPECT_TRUE(Contains(output, "Ending game..."));
    EXPECT_FALSE(world.game->turnTimer().active());
    EXPECT_EQ(output.back(),
              "Console script finished: " + std::string(FT_FIXTURE_DIR) + "/flow/fast_game.ftc");
}

} // namespace
