/*
 * Plays a user at the CommandConsole: keys go in through the world, text through the input field,
 * and results are read from the message list or the field. The fixture builds the console from its
 * prefab on the front layer and adds two commands, one that joins its arguments and one that
 * throws. Enter, Tab and the arrows need an open panel, so tests of those keys open it with the
 * back quote first, while ExecuteCommand can be called directly.
 */
#include "ViewWorld.h"

#include "console/CommandConsole.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

using Lanthorn::Console::CommandConsole;
using Platform::Key;

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        // The component type has to be registered before the prefab that uses it is instantiated.
        world.engine.components().Register<CommandConsole>();
        Platform::Node* node = world.engine.layouts().Instantiate("Prefabs/CommandConsole",
                                                                  world.Layer(Platform::Canvas::FRONT));
        console = node->GetComponent<CommandConsole>();
        // The separator makes the argument boundaries visible: "two words" in quotes followed by x
        // gives two words|x.
        console->commands().SetCommand("echo", "echo [text]: Says it back.", [](const auto& args) {
            std::string out;
            for (const auto& a : args) {
                out += (out.empty() ? "" : "|") + a;
            }
            return out;
        });
        console->commands().SetCommand("explode", "explode: Fails.",
                                       [](const auto&) -> std::string { throw std::runtime_error("boom"); });
        // Keeps plain log output from mixing with the messages that the tests count; the log test
        // turns it on again.
        console->printLogs = false;
        world.Tick();
    }

    void Press(Key key) { world.Key(key); }
    // Replaces the field's text directly, without key events, so it also works while the panel is
    // closed.
    void Type(const std::string& text) { console->inputField()->setText(text); }
    std::string Input() const { return console->inputField()->text(); }
    // Returns an empty string when there are no messages, because back() on an empty container is
    // undefined.
    std::string Last() const {
        auto all = console->messages();
        return all.empty() ? "" : all.back();
    }

    ViewWorld world;
    CommandConsole* console = nullptr;
};

TEST_F(ConsoleTest, TheBackQuoteKeyShowsAndHidesThePanel) {
    int shows = 0;
    int hides = 0;
    auto s = console->onShow.Subscribe([&] { ++shows; });
    auto h = console->onHide.Subscribe([&] { ++hides; });
    EXPECT_FALSE(console->isShowing());
    Platform::Node& front = world.Layer(Platform::Canvas::FRONT);
    // Adds a sibling after the console, so the console is no longer the last child. Showing the
    // panel must move it back to the end, index childCount - 1.
    front.AddChild("LaterView");
    Press(Key::Backquote);
    EXPECT_TRUE(console->isShowing());
    EXPECT_EQ(console->node().siblingIndex(), static_cast<int>(front.childCount()) - 1);
    Type("half typed");
    // Closing the panel also discards the half typed text.
    Press(Key::Backquote);
    EXPECT_FALSE(console->isShowing());
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(ConsoleTest, KeysOtherThanTheToggleWaitForThePanel) {
    Type("echo a");
    // Ignored while the panel is closed, but the text stays in the field: the same key runs it
    // once the panel is open.
    Press(Key::Enter);
    EXPECT_TRUE(console->messages().empty());
    Press(Key::Backquote);
    Press(Key::Enter);
    EXPECT_EQ(Last(), ">echo a\na");
    EXPECT_EQ(Input(), "");
}

TEST_F(ConsoleTest, ResultsAndFailuresBecomeLines) {
    // A blank line is dropped without a message.
    console->ExecuteCommand("   ");
    EXPECT_TRUE(console->messages().empty());
    // Command names match in either case, quotes keep words together as one argument, and the line
    // is echoed as typed after ">".
    console->ExecuteCommand("ECHO \"two words\" x");
    EXPECT_EQ(Last(), ">ECHO \"two words\" x\ntwo words|x");
    console->ExecuteCommand("explode");
    EXPECT_EQ(Last(), "Error executing command! boom");
    console->ExecuteCommand("nope");
    EXPECT_EQ(Last(), "Error executing command! nope is not a valid command.");
    console->ExecuteCommand("macro help list");
    EXPECT_EQ(Last(), "Error executing command! The command help is reserved!");
    // With this setting the second argument is left out of the echoed command line. The command
    // still receives it, which is why "secret" appears in the result line.
    console->commands().SetSecretArguments("echo", 1);
    console->ExecuteCommand("echo alice secret");
    EXPECT_EQ(Last(), ">echo alice\nalice|secret");
}

TEST_F(ConsoleTest, UpAndDownBrowseTheHistory) {
    Press(Key::Backquote);
    for (const char* line : {"echo 1", "echo 2", "echo 3"}) {
        Type(line);
        Press(Key::Enter);
    }
    // Browsing has not begun, so there is nothing newer to move to and the field stays empty.
    Press(Key::Down);
    EXPECT_EQ(Input(), "");
    Press(Key::Up);
    EXPECT_EQ(Input(), "echo 3");
    // The caret is placed behind the recalled text, so typing continues at its end.
    EXPECT_EQ(console->inputField()->caret(), Input().size());
    Press(Key::Up);
    Press(Key::Up);
    EXPECT_EQ(Input(), "echo 1");
    // The oldest entry is already shown; browsing stops there and does not wrap around.
    Press(Key::Up);
    EXPECT_EQ(Input(), "echo 1");
    Press(Key::Down);
    EXPECT_EQ(Input(), "echo 2");
    // From "echo 2" the first press reaches "echo 3" and the second goes past the newest entry to
    // an empty field.
    Press(Key::Down);
    Press(Key::Down);
    EXPECT_EQ(Input(), "");
}

TEST_F(ConsoleTest, TabCompletesOneNameOrListsTheMatches) {
    Press(Key::Backquote);
    // With an empty field Tab does nothing, instead of listing the commands.
    Press(Key::Tab);
    EXPECT_TRUE(console->messages().empty());
    // "ec" fits echo alone, so the name is completed in the field and the caret moves behind it.
    Type("ec");
    Press(Key::Tab);
    EXPECT_EQ(Input(), "echo");
    EXPECT_EQ(console->inputField()->caret(), 4u);
    console->commands().SetCommand("exit", "exit", [](const auto&) { return std::string(); });
    // "e" now fits three commands, so the field is left alone and the names are listed in the
    // order they were added, not alphabetically.
    Type("e");
    Press(Key::Tab);
    EXPECT_EQ(Last(), "Matching commands:\necho\nexplode\nexit");
    EXPECT_EQ(Input(), "e");
    Type("zz");
    Press(Key::Tab);
    EXPECT_EQ(Input(), "zz");
}

TEST_F(ConsoleTest, LongTextIsCutIntoLinesOfAtMostTheLimit) {
    const std::size_t before = console->messages().size();
    // A text of twice the limit plus 5 is cut into three lines: two of full length and a remainder
    // of 5.
    console->AddMessage(std::string(CommandConsole::MAX_TEXT_CHARS * 2 + 5, 'x'));
    const auto lines = console->messages();
    ASSERT_EQ(lines.size(), before + 3);
    EXPECT_EQ(lines[before].size(), CommandConsole::MAX_TEXT_CHARS);
    EXPECT_EQ(lines[before + 2].size(), 5u);
    console->Clear();
    world.Tick();
    EXPECT_TRUE(console->messages().empty());
}

TEST_F(ConsoleTest, EchoesTheLogThroughItsFilters) {
    console->printLogs = true;
    console->printWarnings = false;
    // A fixed clock makes the time stamp predictable. Its parts are printed without leading zeros,
    // so five past nine and seven seconds reads 9:5:7.
    world.engine.time().SetLocalClock([] { return Platform::LocalDateTime{2026, 12, 23, 9, 5, 7}; });
    Platform::Log::Info("plain");
    Platform::Log::Warning("careful");
    Platform::Log::Error("broken");
    world.Tick();
    const auto lines = console->messages();
    // Two of the three entries arrive, since the warning is held back by its flag.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[9:5:7] Log: plain\n");
    EXPECT_EQ(lines[1], "[9:5:7] Error: broken\n");
}

TEST_F(ConsoleTest, TheFilterTogglesFollowAndSetThePrintFlags) {
    auto* errors = console->node().Find("Panel/Filters/Errors")->GetComponent<Platform::Toggle>();
    EXPECT_TRUE(errors->isOn());
    // Switching the toggle writes the console's flag at once, so the error logged next leaves no
    // message.
    errors->setIsOn(false);
    EXPECT_FALSE(console->printErrors);
    Platform::Log::Error("hidden");
    world.Tick();
    EXPECT_TRUE(console->messages().empty());
}

TEST_F(ConsoleTest, TheToggleButtonWantsADoubleTap) {
    Platform::Button* toggle = console->toggleButton();
    ASSERT_NE(toggle, nullptr);
    world.Tick(30);
    toggle->Press();
    EXPECT_FALSE(console->isShowing());
    // Two presses five frames apart count as a double tap, thirty frames apart they do not. The
    // last press below therefore stands alone and leaves the panel open.
    world.Tick(5);
    toggle->Press();
    EXPECT_TRUE(console->isShowing());
    world.Tick(30);
    toggle->Press();
    EXPECT_TRUE(console->isShowing());
}

} // namespace
