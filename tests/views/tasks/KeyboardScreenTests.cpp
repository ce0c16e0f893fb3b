/*
 * Plays the agenda, aide, help and newscast screens through simulated key presses, and reads back
 * both the focused node's path and what the view or session made of the key. The fixture gives
 * each of its tests a fresh ScreenWorld and helpers that press a key, name the focus and tab to a
 * path. The pop-up test builds its own worlds instead, because it starts from a mouse click and
 * loads other views. Ticks between a key and a check give the screen frames in which to react.
 */
#include "ScreenWorld.h"

#include "flow/AideTextMessage.h"
#include "platform/scene/Node.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "views/end/IntermissionView.h"
#include "views/map/HelpView.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AgendaToggleControl.h"
#include "views/tasks/AideView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The task screens played with the keyboard alone, through the real input of the harness.
namespace {

using Platform::Key;

class KeyboardScreenTest : public ::testing::Test {
protected:
    void Press(Key key, bool shift = false) { world.world.harness.PressKey(key, {shift, false, false}); }
    // Gives an empty string when nothing has the focus, so it can be compared with a path without
    // a null check.
    std::string Focused() {
        Platform::Focusable* f = world.world.engine.input().focused();
        return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).path() : "";
    }
    // Presses nothing if the focus is already there, and gives up after limit presses so that an
    // unreachable node fails instead of looping. The ASSERT leaves this helper, not the calling
    // test.
    void TabTo(const std::string& path, int limit = 40) {
        for (int i = 0; i < limit && Focused() != path; ++i) {
            Press(Key::Tab);
        }
        ASSERT_EQ(Focused(), path);
    }

    ScreenWorld world{{"AgendaSelectionView", "AideView", "HelpView"}};
};

TEST_F(KeyboardScreenTest, TheAgendaIsChosenWithTheArrowsAndSpaceAndConfirmedWithEnter) {
    auto* view = world.View<AgendaSelectionView>();
    ASSERT_TRUE(view->Show());
    world.Tick(2);
    const std::string issues = "MidCanvas/AgendaSelectionView/AgendaPanel/Issues/";
    // The first key after opening must both put the focus on the first issue and make the ring
    // visible.
    Press(Key::Tab);
    EXPECT_EQ(Focused(), issues + "Deficit");
    EXPECT_TRUE(world.world.engine.input().focusVisible());
    Press(Key::Right);
    ASSERT_EQ(Focused(), issues + "Education") << "the issues stand in a row";
    // The arrow has moved the focus; Space is what the test uses to choose, and the view's
    // selection is read after it.
    Press(Key::Space);
    world.Tick();
    EXPECT_EQ(view->selectedIssue(), IssueType::Education);
    TabTo("MidCanvas/AgendaSelectionView/AgendaPanel/Continue");
    Press(Key::Enter);
    world.Tick(2);
    ASSERT_TRUE(world.Active("MidCanvas/AgendaSelectionView/SpeechBubble"));
    world.Seconds(0.5f);
    TabTo("MidCanvas/AgendaSelectionView/SpeechBubble/Next");
    Press(Key::Enter);
    // Continue has brought up the speech bubble, and the session's issue is checked once that
    // bubble is answered as well.
    EXPECT_EQ(world.session().issue(), IssueType::Education);
    EXPECT_TRUE(world.RunUntil([view] { return !view->visible(); }, 1));
}

// The message has two lines. The first Enter must bring up the second line and leave the focus on
// Next, so the second Enter can close the view without another Tab.
TEST_F(KeyboardScreenTest, TheAideIsAnsweredWithEnterWhereTheFocusLandsByItself) {
    auto* aide = world.View<AideView>();
    ASSERT_TRUE(aide->Show(std::make_unique<AideTextMessage>(
        std::vector<std::string>{"Aide_Mail", "Aide_Laws"}, AideMessage::Expression::Neutral)));
    world.Tick(2);
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "MidCanvas/AideView/SpeechBubble/Next");
    Press(Key::Enter);
    world.Tick(2);
    EXPECT_EQ(world.TextOf("MidCanvas/AideView/SpeechBubble/Text"), world.game.GetString("Aide_Laws"));
    EXPECT_EQ(Focused(), "MidCanvas/AideView/SpeechBubble/Next");
    Press(Key::Enter);
    EXPECT_TRUE(world.RunUntil([aide] { return !aide->visible(); }, 3));
}

// A pop-up that opens after the mouse was used is answered with Enter alone: its button has the
// focus, without the ring until a key is pressed.
TEST(KeyboardPopUp, AfterTheMouseEnterAloneAnswersThePopUp) {
    // One pop-up to try: show opens it, button is the path that must hold the focus, and line
    // returns a text that changes when the pop-up moves on.
    struct Case {
        const char* what;
        std::function<void(ScreenWorld&)> show;
        std::string button;
        // Where the pop-up is in what it has to say.
        std::function<std::string(ScreenWorld&)> line;
    };
    const std::vector<Case> cases = {
        {"the aide's message",
         [](ScreenWorld& w) {
             // ASSERT needs a function returning void, which this lambda is; on failure it leaves
             // the lambda alone.
             ASSERT_TRUE(w.View<AideView>()->Show(std::make_unique<AideTextMessage>(
                 std::vector<std::string>{"Aide_Mail", "Aide_Laws"}, AideMessage::Expression::Neutral)));
         },
         "MidCanvas/AideView/SpeechBubble/Next",
         [](ScreenWorld& w) { return w.TextOf("MidCanvas/AideView/SpeechBubble/Text"); }},
        {"the year-end newscast",
         [](ScreenWorld& w) { w.View<IntermissionView>()->Show(IntermissionType::Turn1); },
         "MidCanvas/IntermissionView/Caption/Continue",
         [](ScreenWorld& w) {
             // Joins both indices so that a step in either changes the string: skit 0, dialogue 1
             // reads "0.1".
             const auto* view = w.View<IntermissionView>();
             return std::to_string(view->skitIndex()) + "." + std::to_string(view->skitDialogIndex());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWorld world{{"AideView", "IntermissionView"}};
        // A click near the corner makes the mouse the last device used before the pop-up opens,
        // which is what should keep the ring hidden.
        ASSERT_TRUE(world.world.harness.ClickAt({5, 5}));
        c.show(world);
        world.Seconds(2);
        Platform::UiInput& input = world.world.engine.input();
        ASSERT_NE(input.focused(), nullptr);
        EXPECT_EQ(Platform::FocusNavigation::NodeOf(*input.focused()).path(), c.button);
        // Having the focus and showing it are separate: the button is already focused here, but no
        // key has been pressed yet.
        EXPECT_FALSE(input.focusVisible());
        // Must be read before Enter, since the check compares the position on either side of the
        // key.
        const std::string before = c.line(world);
        world.world.harness.PressKey(Key::Enter);
        world.Seconds(1);
        EXPECT_NE(c.line(world), before) << "Enter goes on to the next line";
    }
}

// Down moves the focus within the topic list and Enter picks the focused topic, which lastTopic
// then reports. Escape must close the view from there, with no error collected on the way.
TEST_F(KeyboardScreenTest, HelpTopicsArePickedWithTheKeysAndEscapeCloses) {
    auto* help = world.View<HelpView>();
    ASSERT_TRUE(help->Show());
    world.Tick(2);
    const std::string panel = "MidCanvas/HelpView/Panel/";
    TabTo(panel + "Lists/Gameplay/Gameplay_Mailbox");
    Press(Key::Down);
    ASSERT_EQ(Focused(), panel + "Lists/Gameplay/Gameplay_Bills");
    Press(Key::Enter);
    world.Tick();
    ASSERT_NE(help->lastTopic(), nullptr);
    EXPECT_EQ(help->lastTopic()->id, "Gameplay_Bills");
    Press(Key::Escape);
    world.Tick(2);
    EXPECT_FALSE(help->visible());
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

} // namespace
