/*
 * Tests the title menu and the ways out of it: resuming a save, starting a new game, the credits
 * and the splash that can precede it. The tests show the menu, click by node path and run frames,
 * then read the views, the animator states and the game session. Whether a local save exists
 * decides the path, so tests that need one store it before calling Show. The world has no web
 * service here, so resuming works on the local slot alone.
 */
#include "MenuWorld.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "views/common/GenericMessageView.h"
#include "views/common/LoadingView.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditsView.h"
#include "views/menu/DisconnectionView.h"
#include "views/menu/TitleMenuView.h"

#include <gtest/gtest.h>

namespace {

const std::string MENU = "MidCanvas/TitleMenuView";
const std::string BUTTONS = MENU + "/Menu/Card/Buttons/";
const std::string MESSAGE = "FrontCanvas/GenericMessageView/Panel/";

class TitleMenuTest : public ::testing::Test {
protected:
    TitleMenuView& menu() { return *world.View<TitleMenuView>(); }
    // Reads the animator flag that brings the menu card in, which is separate from the view's
    // visibility: during the splash the view is up while this is still false.
    bool MenuOn() { return world.AnimatorAt(MENU + "/Menu")->GetBool("On"); }
    GenericMessageView& message() { return *world.View<GenericMessageView>(); }
    std::string Label(Platform::Button* button) {
        return button->node().Find("Label")->GetComponent<Platform::Text>()->text();
    }

    MenuWorld world;
};

TEST_F(TitleMenuTest, TheMenuViewsLoadWithoutLayoutOrAnimatorErrors) {
    EXPECT_EQ(world.world.engine.scene().layoutErrors(), std::vector<std::string>{});
    for (const std::string& error : world.world.Texts(Platform::LogLevel::Error)) {
        // Only errors that mention the animator files count here; other logged errors don't fail
        // this test.
        EXPECT_EQ(error.find("Animators/"), std::string::npos) << error;
    }
    for (const char* view : {"LoginView", "TitleMenuView", "CreditsView", "AvatarSelectionView"}) {
        EXPECT_TRUE(world.world.views->IsLoaded(view)) << view;
    }
}

TEST_F(TitleMenuTest, TheResumeButtonShowsOnlyWithALocalSave) {
    menu().Show(false);
    world.Tick();
    EXPECT_FALSE(world.Active(BUTTONS + "Resume"));
    EXPECT_TRUE(world.Active(BUTTONS + "NewGame"));
    EXPECT_TRUE(world.Active(BUTTONS + "Credits"));
    EXPECT_TRUE(MenuOn());
    EXPECT_TRUE(world.AnimatorAt(MENU + "/Menu")->IsInState("Enter"));

    menu().Hide();
    world.Tick();
    // The save is stored while the menu is hidden. The button is then checked with no frame after
    // Show, so Show itself must look for the save.
    world.PutLocalSave(world.game.session().Save());
    menu().Show(false);
    EXPECT_TRUE(world.Active(BUTTONS + "Resume"));
}

TEST_F(TitleMenuTest, TheSplashHoldsTheMenuBackUntilItEnds) {
    menu().Show(true);
    world.Tick();
    EXPECT_TRUE(menu().showsSplash());
    EXPECT_FALSE(MenuOn());
    // Allows the splash up to six seconds, or 360 frames, to end by itself.
    ASSERT_TRUE(world.RunUntil([this] { return !menu().showsSplash(); }, 6));
    EXPECT_TRUE(MenuOn());
}

TEST_F(TitleMenuTest, SkippingTheSplashShowsTheMenuAtOnce) {
    menu().Show(true);
    world.Tick(10);
    ASSERT_TRUE(world.Click(MENU + "/TarrowSplash"));
    EXPECT_FALSE(menu().showsSplash());
    EXPECT_TRUE(MenuOn());
    // Runs four more seconds after the skip, so that a splash end still pending would have time to
    // fire. The menu must remain in the state it entered.
    world.Seconds(4);
    EXPECT_FALSE(menu().showsSplash());
    EXPECT_TRUE(world.AnimatorAt(MENU + "/Menu")->IsInState("Enter"));
}

TEST_F(TitleMenuTest, CreditsOpenFromTheMenuAndTheMenuComesBackWhenTheyClose) {
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(BUTTONS + "Credits"));
    world.Tick();
    EXPECT_FALSE(menu().visible());
    EXPECT_TRUE(world.View<CreditsView>()->visible());

    world.Seconds(1);
    ASSERT_TRUE(world.Click("MidCanvas/CreditsView/Back"));
    world.Tick();
    EXPECT_FALSE(world.View<CreditsView>()->visible());
    EXPECT_TRUE(menu().visible());
    EXPECT_TRUE(MenuOn());
}

TEST_F(TitleMenuTest, PokingTheEagleMakesItHopAndSparkle) {
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(MENU + "/Eagle"));
    world.Tick();
    EXPECT_TRUE(world.AnimatorAt(MENU + "/Eagle")->IsInState("Poke"));
    EXPECT_TRUE(world.AnimatorAt(MENU + "/Eagle/Sparkles")->IsInState("Burst"));
    // The poke is a one-off animation: within 1.5 seconds, or 90 frames, the animator must be back
    // in Idle without another click.
    world.Seconds(1.5f);
    EXPECT_TRUE(world.AnimatorAt(MENU + "/Eagle")->IsInState("Idle"));
}

TEST_F(TitleMenuTest, ANewGameAsksTheDifficultyThenShowsTheAvatarChoice) {
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(BUTTONS + "NewGame"));
    world.Tick(3);
    ASSERT_TRUE(message().visible());
    EXPECT_EQ(message().header()->text(), "Choose a Difficulty");
    EXPECT_EQ(message().content()->text(),
              "'Normal' mode has a moderate pace.\n\n'Fast' has a quicker, more challenging pace.");
    // The dialog's two answers sit on the Okay and Yes buttons, with No hidden, so clicking Yes
    // below means Fast.
    EXPECT_EQ(Label(message().okayButton()), "NORMAL");
    EXPECT_EQ(Label(message().yesButton()), "FAST");
    EXPECT_FALSE(world.Active(MESSAGE + "Buttons/No"));

    ASSERT_TRUE(world.Click(MESSAGE + "Buttons/Yes"));
    world.Tick();
    // The menu starts leaving one frame after the answer, but the loading view must hold back
    // until it has had time to go. It is absent after that first frame and must be there 66 frames
    // later.
    EXPECT_FALSE(MenuOn());
    EXPECT_FALSE(world.View<LoadingView>()->visible());
    world.Seconds(1.1f);
    EXPECT_TRUE(world.View<LoadingView>()->visible());
    ASSERT_TRUE(world.RunUntil([this] { return world.View<AvatarSelectionView>()->visible(); }, 3));
    world.Tick();
    EXPECT_FALSE(menu().visible());
    EXPECT_FALSE(world.View<LoadingView>()->visible());
    // The choice has to reach the session as well as the view, since the game reads its difficulty
    // from the session.
    EXPECT_EQ(world.game.session().difficulty(), GameDifficultyType::Fast);
    EXPECT_EQ(menu().selectedDifficulty(), GameDifficultyType::Fast);
}

TEST_F(TitleMenuTest, ASecondClickWhileTheMenuLeavesStartsNothingMore) {
    world.PutLocalSave(world.game.session().Save());
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(BUTTONS + "Resume"));
    world.Tick(5);
    // Five frames after the first click the buttons still accept clicks, so it is the menu that
    // has to ignore them. A New Game that got through would show the message dialog, and a second
    // resume could log a "Busy" error.
    ASSERT_TRUE(world.Click(BUTTONS + "Resume"));
    ASSERT_TRUE(world.Click(BUTTONS + "NewGame"));
    // 150 frames leave time for the effects of a stray second start to show up before the checks.
    world.Seconds(2.5f);
    EXPECT_FALSE(message().visible());
    for (const std::string& error : world.world.Texts(Platform::LogLevel::Error)) {
        EXPECT_EQ(error.find("Busy"), std::string::npos) << error;
    }
}

TEST_F(TitleMenuTest, WithASaveANewGameAsksFirstAndCancelLeavesTheMenuAlone) {
    world.PutLocalSave(world.game.session().Save());
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(BUTTONS + "NewGame"));
    world.Tick();
    EXPECT_EQ(message().header()->text(), "Start New Game");
    EXPECT_EQ(message().content()->text(), "Starting a new game will erase your progress. Continue?");
    EXPECT_EQ(Label(message().noButton()), "CANCEL");
    EXPECT_EQ(Label(message().yesButton()), "NEW GAME");

    // Cancelling must close only the dialog: the menu stays visible and its card stays in, so the
    // player can choose again.
    ASSERT_TRUE(world.Click(MESSAGE + "Buttons/No"));
    world.Seconds(0.5f);
    EXPECT_FALSE(message().visible());
    EXPECT_TRUE(menu().visible());
    EXPECT_TRUE(MenuOn());
}

TEST_F(TitleMenuTest, NewGameInTheSaveQuestionGoesOnToTheDifficulty) {
    world.PutLocalSave(world.game.session().Save());
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(BUTTONS + "NewGame"));
    world.Tick();
    ASSERT_TRUE(world.Click(MESSAGE + "Buttons/Yes"));
    // Both questions use the same message view, so the three frames cover the first closing and
    // the second opening. The header is what tells them apart.
    world.Tick(3);
    EXPECT_TRUE(message().visible());
    EXPECT_EQ(message().header()->text(), "Choose a Difficulty");
    // Okay is the left button and stands for Normal here, the counterpart to Yes for Fast.
    ASSERT_TRUE(world.Click(MESSAGE + "Buttons/Left/Okay"));
    ASSERT_TRUE(world.RunUntil([this] { return world.View<AvatarSelectionView>()->visible(); }, 4));
    EXPECT_EQ(world.game.session().difficulty(), GameDifficultyType::Normal);
}

TEST_F(TitleMenuTest, AFailedResumeOffersARetryThatLoadsAgainAfterTwoSeconds) {
    // This text can't be parsed as a session, so the load fails and ends in the disconnection
    // dialog.
    world.PutLocalSave("not a saved game");
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(BUTTONS + "Resume"));
    ASSERT_TRUE(world.RunUntil([this] { return world.View<DisconnectionView>()->visible(); }, 3));
    EXPECT_EQ(world.TextOf("FrontCanvas/DisconnectionView/Panel/Message/Text"), TitleMenuView::RESUME_FAILED);
    EXPECT_EQ(world.TextOf("FrontCanvas/DisconnectionView/Panel/Buttons/Confirm/Label"), "RETRY CONNECTION");
    EXPECT_EQ(world.TextOf("FrontCanvas/DisconnectionView/Panel/Buttons/Cancel/Label"), "LOGOUT");
    EXPECT_FALSE(world.View<LoadingView>()->visible());
    // Counts how often the load has failed by matching the full log message. Each failed attempt
    // adds one, so the count shows exactly when a retry has really loaded again.
    const auto failures = [this] {
        int count = 0;
        for (const auto& error : world.world.Texts(Platform::LogLevel::Error)) {
            count += error == "SaveManager.Load: The local save in slot 'anon' could not be read." ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(failures(), 1);

    world.Seconds(0.5f);
    ASSERT_TRUE(world.Click("FrontCanvas/DisconnectionView/Panel/Buttons/Confirm"));
    world.Tick(2);
    EXPECT_TRUE(world.View<LoadingView>()->visible());
    // Narrows down the two-second wait, which is 120 frames. The 2 frames already run plus these
    // 114 make 116, so no second load may have happened yet; the 12 after the check make 128, and
    // by then it must have failed again.
    world.Seconds(1.9f);
    EXPECT_EQ(failures(), 1);
    world.Seconds(0.2f);
    EXPECT_EQ(failures(), 2);
    // A retry that fails must bring the dialog back, so the player can try again or leave.
    EXPECT_TRUE(world.View<DisconnectionView>()->visible());
}

TEST_F(TitleMenuTest, LoggingOutAfterAFailureBringsTheMenuBack) {
    world.PutLocalSave("not a saved game");
    menu().Show(false);
    world.Seconds(1);
    ASSERT_TRUE(world.Click(BUTTONS + "Resume"));
    ASSERT_TRUE(world.RunUntil([this] { return world.View<DisconnectionView>()->visible(); }, 3));
    world.Seconds(0.5f);
    ASSERT_TRUE(world.Click("FrontCanvas/DisconnectionView/Panel/Buttons/Cancel"));
    // The dialog closes and the menu returns within three frames. The loading view must be gone
    // too, or it would cover the menu.
    world.Tick(3);
    EXPECT_FALSE(world.View<DisconnectionView>()->visible());
    EXPECT_TRUE(menu().visible());
    EXPECT_TRUE(MenuOn());
    EXPECT_FALSE(world.View<LoadingView>()->visible());
}

} // namespace
