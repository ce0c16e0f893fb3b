/*
 * Sends console commands through the parser as typed text and checks both the replies and what
 * they change in the session. The fixture joins a parser and the game's commands to a FlowWorld:
 * Run returns a command's immediate reply, while lines that reach the output callback are gathered
 * separately. Commands act on the game at once, but effects such as the next turn need frames, and
 * so does the script runner in the last test.
 */
#include "FlowWorld.h"

#include "console/ConsoleCommands.h"
#include "console/ConsoleScript.h"
#include "flow/AideTextMessage.h"
#include "util/EnumParseError.h"

#include <gtest/gtest.h>

namespace {

using Lanthorn::Console::CommandParserUtility;

// Member order matters. The commands are built with the parser and a callback that writes to the
// list of later lines, so both are declared before them and are destroyed after them. The
// FlowWorld base, which owns the game, is built first and goes last.
struct ConsoleWorld : FlowWorld {
    ConsoleWorld() : commands(parser, *game, [this](const std::string& line) { later.push_back(line); }) {}
    std::string Run(const std::string& line) { return parser.TryParseCommand(line).text; }
    CommandParserUtility parser{20, true};
    std::vector<std::string> later;
    ConsoleCommands commands;
};

TEST(ConsoleCommands, RegisteredInOrder) {
    ConsoleWorld world;
    const std::vector<std::string> expected = {"addtask",
                                               "clearqueue",
                                               "queuetask",
                                               "unqueuetask",
                                               "reloadwebconfig",
                                               "setavatar",
                                               "startwar",
                                               "endwar",
                                               "endturn",
                                               "setapproval",
                                               "setagenda",
                                               "printwarinfo",
                                               "login",
                                               "quickstart",
                                               "setissue",
                                               "showintermission",
                                               "invitetocongress",
                                               "endgame",
                                               "setwarmeter",
                                               "savegame",
                                               "setdifficult",
                                               "showcongresscutscene",
                                               "clearsave",
                                               "mockdisconnection",
                                               "mockconnection",
                                               "ragequitcongress",
                                               "cheevos",
                                               "heartbeat",
                                               "settime"};
    // Comparing the last 29 entries allows other commands to stand before these in the parser. The
    // number must equal the length of the expected list, so a new command changes both.
    std::vector<std::string> game(world.parser.Commands().end() - 29, world.parser.Commands().end());
    EXPECT_EQ(game, expected);
}

TEST(ConsoleCommands, RepliesAndRefusals) {
    ConsoleWorld world;
    // The same line is refused here and accepted after startwar, so the order of these calls
    // counts.
    EXPECT_EQ(world.Run("addtask Military01"),
              "Cannot add military task during peacetime! Please start a war first.");
    EXPECT_EQ(world.Run("startwar true"), "War started!");
    EXPECT_EQ(world.Run("addtask Military01"), "Added task 'Military01'!");
    EXPECT_EQ(world.Run("addtask Nope"), "No task found with ID 'Nope'!");
    EXPECT_EQ(world.Run("addtask"), "Command requires one parameter!");
    // The reply carries the exception's own text, which is built here from the same type name and
    // value so that the wording is not repeated in the test.
    EXPECT_EQ(world.Run("setdifficult Hard"),
              "Invalid difficulty! " +
                  std::string(Utils::EnumParseError("GameDifficultyType", "Hard").what()));
    EXPECT_EQ(world.Run("setdifficult Fast"), "Difficulty set to Fast");
    EXPECT_EQ(world.Run("setapproval x"), "Invalid amount!");
    // This reply repeats the argument as typed, leading zero included, unlike settime, which
    // prints the resulting number.
    EXPECT_EQ(world.Run("setagenda 07"), "Agenda support set to 07");
    EXPECT_EQ(world.Run("startwar maybe"), "Invalid parameter!");
    EXPECT_EQ(world.Run("setavatar x"), "Invalid avatar number! Use 1 through 6.");
    EXPECT_EQ(world.Run("setavatar 7"), "Set avatar to Avatar7");
    EXPECT_EQ(world.session().gender(), GenderType::Male);
    EXPECT_EQ(world.Run("ragequitcongress"), "You can't rage quit if you aren't in congress.");
    EXPECT_EQ(world.Run("cheevos"), "Completing game 25 times...");
    // The reply above comes back at once and the outcome through the callback. Comparing the whole
    // list also shows that no earlier command in this test used the callback.
    EXPECT_EQ(world.later, (std::vector<std::string>{"Failed to complete game!"}));
}

TEST(ConsoleCommands, SetTimePrintsTheClockAsItWasSet) {
    ConsoleWorld world;
    // Gives the clock a length of 100 without starting it; the limit checked below depends on that
    // length.
    world.game->turnTimer().Reset(100, false);
    EXPECT_EQ(world.Run("settime 12.50"), "Time set to: 12.5");
    EXPECT_EQ(world.Run("settime 0090"), "Time set to: 90");
    EXPECT_EQ(world.Run("settime 250"), "Time set to: 100"); // a turn's clock stops at its end
    EXPECT_EQ(world.Run("settime soon"), "Invalid amount!");
}

TEST(ConsoleCommands, QueueCommands) {
    ConsoleWorld world;
    EXPECT_EQ(world.Run("queuetask Diplomacy01"), "Queued task 'Diplomacy01'!");
    // Nothing was current before, so the queued task becomes the current one straight away.
    // Removing it below must therefore clear the current id as well.
    EXPECT_EQ(world.session().currentTaskId(), "Diplomacy01");
    EXPECT_EQ(world.Run("unqueuetask BillSecurity01"), "That task is not currently in the player's queue!");
    EXPECT_EQ(world.Run("unqueuetask Diplomacy01"), "Removed queued task 'Diplomacy01'!");
    EXPECT_FALSE(world.session().currentTaskId());
    EXPECT_EQ(world.Run("quickstart"), "Added tasks.");
    EXPECT_EQ(world.session().playerTasks().size(), 3u);
    EXPECT_EQ(world.Run("clearqueue"), "Queue cleared!");
    EXPECT_TRUE(world.session().playerTasks().empty());
}

TEST(ConsoleCommands, PerfectEndGame) {
    ConsoleWorld world;
    EXPECT_EQ(world.Run("endgame true"), "Ending game...");
    // The true argument fills in fixed results during the call itself, so they can be read without
    // running a frame.
    EXPECT_EQ(world.session().impactPoints(), 9001);
    EXPECT_EQ(world.session().warEndTurn(), 3);
    EXPECT_EQ(world.session().incorrectMilitaryActions(), 9);
}

TEST(ConsoleCommands, EndTurnWhileTheAideHoldsTheClock) {
    ConsoleWorld world;
    world.session().setCurrentTurn(1);
    world.game->StartTurn(1);
    world.Frames(2);
    // A held military task expires when the turn ends and brings an aide message, which delays the
    // next turn. With nothing to expire the turn would change within a few frames and the checks
    // in between would not hold.
    world.session().SetCurrentTask(std::string("Military01"));
    world.game->aide().Show(std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_Mail"}));
    // Showing the aide has stopped the clock. The danger tested here is that hiding it later
    // starts the clock of a turn that ended meanwhile.
    ASSERT_FALSE(world.game->turnTimer().active());
    EXPECT_EQ(world.Run("endturn"), "Turn ended!");
    EXPECT_FALSE(world.game->isTurnActive());
    // Ten frames are one second of game time; the end of the turn is still being played out.
    world.Frames(10);
    EXPECT_EQ(world.session().currentTurn(), 1);
    EXPECT_FALSE(world.game->turnTimer().active()) << "the aide does not restart an ended turn's clock";
    ASSERT_TRUE(world.RunUntil([&] { return world.session().currentTurn() == 2; }, 5));
    EXPECT_TRUE(world.game->turnTimer().active());
}

TEST(ConsoleScript, RunsOneLinePerFrameWaitsAndHidesPasswords) {
    ConsoleWorld world;
    std::vector<std::string> output;
    ConsoleScript script(world.parser, *world.game, [&](const std::string& line) { output.push_back(line); });
    // Besides the comment, the script holds two good commands, a wait, an unknown command and a
    // wait with no valid number. The last two account for the two failed lines, and neither stops
    // the script, since it still reports that it finished.
    script.LoadText("# comment\nsetapproval 40\nwait 1\nlogin alice secret\nbogus\nwait x\n", "test");
    script.Start();
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.session().approvalRating(), 40);
    EXPECT_FALSE(script.finished());
    ASSERT_TRUE(world.RunUntil([&] { return script.finished(); }, 3));
    EXPECT_EQ(script.failedLines(), 2);
    // The echoed login line keeps the name and drops the password. The loop below extends this to
    // the other output, so a reply must not repeat the password either.
    EXPECT_NE(std::find(output.begin(), output.end(), "> login alice"), output.end());
    for (const std::string& line : output) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
    EXPECT_EQ(output.back(), "Console script finished: test");
}

} // namespace
