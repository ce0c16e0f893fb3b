/*
 * Tests buttons that show or hide a view and pause or resume the turn timer with it. The fixture
 * loads the target view, then builds one Show and one Hide button under an inactive holder, so
 * that their mode, view name and pause flag are set before they wake.
 */
#include "TestViews.h"
#include "ViewWorld.h"

#include "flow/Game.h"
#include "platform/ui/Button.h"
#include "views/common/ShowViewButton.h"

#include <gtest/gtest.h>

namespace {

class ShowViewButtonTest : public ::testing::Test {
protected:
    ShowViewButtonTest() : world(FT_FIXTURE_DIR "/views") {
        RegisterTestViews(world.engine.components());
        EXPECT_TRUE(world.LoadBatch(Platform::Canvas::MID, {"FirstView"}));
        view = world.views->GetView<FirstView>();
        holder = &world.engine.scene().root().AddChild("Buttons");
        holder->SetActive(false);
        open = Make("Open", ShowViewButton::Mode::Show);
        close = Make("Close", ShowViewButton::Mode::Hide);
        holder->SetActive(true);
    }

    Platform::Button* Make(const char* name, ShowViewButton::Mode mode) {
        Platform::Node& node = holder->AddChild(name);
        auto& button = node.AddComponent<Platform::Button>();
        auto& shower = node.AddComponent<ShowViewButton>();
        shower.setMode(mode);
        shower.setView("FirstView");
        shower.setPauseGame(true);
        return &button;
    }

    // Declared before world, so the game and its timer outlive the scene whose buttons act on
    // them.
    Game game;
    ViewWorld world;
    FirstView* view = nullptr;
    Platform::Node* holder = nullptr;
    Platform::Button* open = nullptr;
    Platform::Button* close = nullptr;
};

TEST_F(ShowViewButtonTest, ShowingPausesTheClockAndHidingResumesIt) {
    game.turnTimer().Start();
    open->Press();
    EXPECT_TRUE(view->visible());
    EXPECT_FALSE(game.turnTimer().active());
    // wasPaused keeps the state from before the press: false here because the timer was running,
    // true in the next test where it was never started.
    EXPECT_FALSE(open->node().GetComponent<ShowViewButton>()->wasPaused());

    close->Press();
    world.Tick();
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(game.turnTimer().active());
}

TEST_F(ShowViewButtonTest, AHideButtonStartsTheClockEvenIfItWasPausedBefore) {
    open->Press();
    EXPECT_TRUE(open->node().GetComponent<ShowViewButton>()->wasPaused());
    close->Press();
    // The Hide button does not consult the remembered state, so a timer that was stopped before
    // opening runs afterwards.
    EXPECT_TRUE(game.turnTimer().active());
}

TEST_F(ShowViewButtonTest, AnUnloadedTargetIsReported) {
    // The name is resolved when the button is pressed, so it can be changed after waking.
    open->node().GetComponent<ShowViewButton>()->setView("GoneView");
    open->Press();
    EXPECT_TRUE(world.Logged("ShowViewButton: GoneView is not loaded!"));
}

} // namespace
