/*
 * Plays the title menu, the new game dialog, the avatar selection and the credits with key presses
 * alone, and follows the focus by the path of the focused node. A test first shows the menu, then
 * alternates between pressing keys and running frames until the next view is up. The path is
 * checked before a key that acts on the focus, so a wrong focus order fails there and not in a
 * later view.
 */
#include "MenuWorld.h"

#include "platform/scene/Node.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiInput.h"
#include "views/common/GenericMessageView.h"
#include "views/common/LoadingView.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditsView.h"
#include "views/menu/TitleMenuView.h"

#include <gtest/gtest.h>

// The menus played with the keyboard alone, through the real input of the harness.
namespace {

using Platform::Key;

const std::string BUTTONS = "MidCanvas/TitleMenuView/Menu/Card/Buttons/";

class KeyboardMenuTest : public ::testing::Test {
protected:
    void Press(Key key, bool shift = false) { world.world.harness.PressKey(key, {shift, false, false}); }
    // An empty string means that nothing has the focus, so a comparison with a path fails and
    // prints what was focused instead.
    std::string Focused() {
        Platform::Focusable* f = world.world.engine.input().focused();
        return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).path() : "";
    }
    void ShowMenu() {
        world.View<TitleMenuView>()->Show(false);
        world.Seconds(1);
    }

    MenuWorld world;
};

TEST_F(KeyboardMenuTest, ANewGameStartsFromTheTitleMenuWithKeysOnly) {
    ShowMenu();
    Press(Key::Tab);
    ASSERT_EQ(Focused(), BUTTONS + "NewGame");
    Press(Key::Enter);
    world.Tick(3);
    ASSERT_TRUE(world.View<GenericMessageView>()->visible());
    EXPECT_EQ(Focused(), "FrontCanvas/GenericMessageView/Panel/Buttons/Left/Okay")
        << "the dialog takes the focus";
    Press(Key::Right);
    ASSERT_EQ(Focused(), "FrontCanvas/GenericMessageView/Panel/Buttons/Yes");
    Press(Key::Enter);
    auto* avatars = world.View<AvatarSelectionView>();
    // The avatar view does not have to be up at once after Yes, so frames run until it is visible,
    // for at most 4 seconds of game time.
    ASSERT_TRUE(world.RunUntil([avatars] { return avatars->visible(); }, 4));
    EXPECT_EQ(world.game.session().difficulty(), GameDifficultyType::Fast);
    world.Tick(2);
    EXPECT_EQ(Focused(), "MidCanvas/AvatarSelectionView/Stage/Candidates/Candidate0");
    // Right moves from Candidate0 to the next card and Space chooses it, which is why the session
    // must end up with Avatar1.
    Press(Key::Right);
    Press(Key::Space);
    world.Tick(3);
    Press(Key::Tab, true);
    Press(Key::Tab, true);
    ASSERT_EQ(Focused(), "MidCanvas/AvatarSelectionView/Footer/Confirm") << "Shift-Tab wraps to the end";
    Press(Key::Enter);
    EXPECT_EQ(world.game.session().avatar(), AvatarType::Avatar1);
    world.Tick();
    EXPECT_TRUE(world.View<LoadingView>()->visible()) << "the game is starting";
}

TEST_F(KeyboardMenuTest, EscapeClosesTheCreditsAndTheFocusGoesBackToTheMenu) {
    ShowMenu();
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(Focused(), BUTTONS + "Credits");
    Press(Key::Enter);
    auto* credits = world.View<CreditsView>();
    ASSERT_TRUE(world.RunUntil([credits] { return credits->visible(); }, 2));
    Press(Key::Escape);
    ASSERT_TRUE(world.RunUntil([credits] { return !credits->visible(); }, 2));
    // First waits for the focus to return to one of the menu's buttons, then gives it ten more
    // frames and checks that it rests on Credits.
    EXPECT_TRUE(world.RunUntil([this] { return Focused().starts_with(BUTTONS); }, 2)) << Focused();
    world.Tick(10);
    EXPECT_EQ(Focused(), BUTTONS + "Credits") << "back on the button that opened them";
}

TEST_F(KeyboardMenuTest, TheMenuViewsLoadWithoutLayoutErrors) {
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // layout errors.
    EXPECT_EQ(world.world.engine.scene().layoutErrors(), std::vector<std::string>{});
}

} // namespace
