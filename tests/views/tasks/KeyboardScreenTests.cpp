/*
 * Plays the agenda, aide and help screens through the harness's keyboard input and checks where
 * the focus goes as well as what the screens do. Each test shows one view, lets two frames pass,
 * then mixes Tab, arrows, Space, Enter and Escape. Key presses do not advance time, so the tests
 * tick the world themselves before checking results that need a frame.
 */
#include "ScreenWorld.h"

#include "flow/AideTextMessage.h"
#include "platform/scene/Node.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "views/map/HelpView.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AgendaToggleControl.h"
#include "views/tasks/AideView.h"

#include <gtest/gtest.h>

// The task screens played with the keyboard alone, through the real input of the harness.
namespace {

using Platform::Key;

class KeyboardScreenTest : public ::testing::Test {
protected:
    // The first of the three modifier flags is shift.
    void Press(Key key, bool shift = false) { world.world.harness.PressKey(key, {shift, false, false}); }
    std::string Focused() {
        Platform::Focusable* f = world.world.engine.input().focused();
        return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).path() : "";
    }
    // Stops as soon as the focus is on the path, possibly without a single Tab, and gives up after
    // the limit. A failed assertion leaves this helper, not the test that called it.
    void TabTo(const std::string& path, int limit = 40) {
        for (int i = 0; i < limit && Focused() != path; ++i) {
            Press(Key::Tab);
        }
        ASSERT_EQ(Focused(), path);
    }

    // Loads the same three views that the ScreenWorld destructor unloads by name.
    ScreenWorld world{{"AgendaSelectionView", "AideView", "HelpView"}};
};

TEST_F(KeyboardScreenTest, TheAgendaIsChosenWithTheArrowsAndSpaceAndConfirmedWithEnter) {
    auto* view = world.View<AgendaSelectionView>();
    ASSERT_TRUE(view->Show());
    world.Tick(2);
    const std::string issues = "MidCanvas/AgendaSelectionView/AgendaPanel/Issues/";
    Press(Key::Tab);
    // The first Tab lands on the first issue. The exact path matters, because the arrow step below
    // starts from it.
    EXPECT_EQ(Focused(), issues + "Deficit");
    EXPECT_TRUE(world.world.engine.input().focusVisible());
    Press(Key::Right);
    ASSERT_EQ(Focused(), issues + "Education") << "the issues stand in a row";
    // Moving the focus with the arrow does not replace this step: Space makes the selection that
    // selectedIssue reports.
    Press(Key::Space);
    world.Tick();
    EXPECT_EQ(view->selectedIssue(), IssueType::Education);
    TabTo("MidCanvas/AgendaSelectionView/AgendaPanel/Continue");
    Press(Key::Enter);
    world.Tick(2);
    ASSERT_TRUE(world.Active("MidCanvas/AgendaSelectionView/SpeechBubble"));
    // The bubble is already active; 30 more frames pass before the focus is moved to its Next
    // button.
    world.Seconds(0.5f);
    TabTo("MidCanvas/AgendaSelectionView/SpeechBubble/Next");
    Press(Key::Enter);
    // The choice is checked in the session here, after the bubble is confirmed, whereas the
    // earlier check read it from the view.
    EXPECT_EQ(world.session().issue(), IssueType::Education);
    EXPECT_TRUE(world.RunUntil([view] { return !view->visible(); }, 1));
}

TEST_F(KeyboardScreenTest, TheAideIsAnsweredWithEnterWhereTheFocusLandsByItself) {
    auto* aide = world.View<AideView>();
    // Two text keys make two pages, so the first Enter turns to Aide_Laws and the second closes
    // the aide.
    ASSERT_TRUE(aide->Show(std::make_unique<AideTextMessage>(
        std::vector<std::string>{"Aide_Mail", "Aide_Laws"}, AideMessage::Expression::Neutral)));
    world.Tick(2);
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "MidCanvas/AideView/SpeechBubble/Next");
    Press(Key::Enter);
    world.Tick(2);
    EXPECT_EQ(world.TextOf("MidCanvas/AideView/SpeechBubble/Text"), world.game.GetString("Aide_Laws"));
    // The focus must stay on Next after the page turns, because the second Enter is pressed
    // without another Tab.
    EXPECT_EQ(Focused(), "MidCanvas/AideView/SpeechBubble/Next");
    Press(Key::Enter);
    EXPECT_TRUE(world.RunUntil([aide] { return !aide->visible(); }, 3));
}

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
    // An assertion rather than an expectation, since the next line dereferences the topic.
    ASSERT_NE(help->lastTopic(), nullptr);
    EXPECT_EQ(help->lastTopic()->id, "Gameplay_Bills");
    Press(Key::Escape);
    world.Tick(2);
    EXPECT_FALSE(help->visible());
    // Looks at the errors logged since the world was built, so a problem while loading the views
    // fails this test too.
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

} // namespace
