#include "MenuWorld.h"

#include "online/support/TestWebService.h"

#include "online/WebManager.h"
#include "platform/ui/Button.h"
#include "views/map/GameplayView.h"
#include "views/menu/DisconnectionView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string PANEL = "FrontCanvas/DisconnectionView/Panel/";

// Loaded in place of the map, so that the dialog counts as shown during a game.
class StandInGameplayView : public Platform::BaseView {};

class DisconnectionInGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.AddUser("ann", "secret-pass", 7, "Ann");
        // The registration has to come before the load, so that "GameplayView" can be built from
        // this empty class.
        world.world.engine.components().RegisterAs<StandInGameplayView>(GameplayView::componentName);
        ASSERT_TRUE(world.world.LoadBatch(Platform::Canvas::BACK, {"GameplayView"}));
        // The order counts: the configuration carries the service's URL and key for the calls
        // after it. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(Await([this](auto ok, auto fail) { world.web->LoadConfig(ok, fail); }));
        ASSERT_TRUE(Await([this](auto ok, auto fail) { world.web->Connect(ok, fail); }));
        ASSERT_TRUE(Await([this](auto ok, auto fail) { world.web->Login("ann", "secret-pass", ok, fail); }));
        ASSERT_TRUE(Await([this](auto ok, auto fail) { world.web->StartNewGame(ok, fail); }));
        // The timer must be running before Show, because the tests expect wasGameActive() to be
        // true and the timer to run again once the dialog is left.
        timer().Reset(600, false);
        timer().Start();
        dialog().Show([this] { ++retries; }, [this] { ++logouts; }, "RETRY CONNECTION", "LOGOUT", "Lost!");
        world.Tick();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(assets, ignored);
    }

    // Runs one asynchronous call to its end. Both callbacks only count, and the first to fire ends
    // the wait; the result is true for exactly one success. If neither fires, RunUntil gives up
    // after its default ten seconds of game time.
    bool Await(const std::function<void(std::function<void()>, std::function<void()>)>& call) {
        int successes = 0;
        int failures = 0;
        call([&successes] { ++successes; }, [&failures] { ++failures; });
        return world.RunUntil([&] { return successes + failures > 0; }) && successes == 1;
    }
    DisconnectionView& dialog() { return *world.View<DisconnectionView>(); }
    Utils::Timer& timer() { return world.game.turnTimer(); }
    bool ButtonsUsable() {
        return world.world.harness.Find(PANEL + "Buttons/Confirm")
                   ->GetComponent<Platform::Button>()
                   ->interactable() &&
               world.world.harness.Find(PANEL + "Buttons/Cancel")
                   ->GetComponent<Platform::Button>()
                   ->interactable();
    }

    // The service and the asset folder are declared before the world because its constructor uses
    // both, and so they also outlive it.
    TestWebService service;
    std::string assets = MenuWorld::AssetsWithFixtureViews();
    MenuWorld world{&service, assets};
    int retries = 0;
    int logouts = 0;
};

TEST_F(DisconnectionInGameTest, TheClockStaysStoppedWhileTheDialogIsUp) {
    EXPECT_TRUE(dialog().inGame());
    EXPECT_TRUE(dialog().wasGameActive());
    EXPECT_FALSE(timer().active());
    // Asks for a start on purpose: with the dialog up, even a direct request must leave the timer
    // stopped.
    timer().Start();
    EXPECT_FALSE(timer().active());
}

TEST_F(DisconnectionInGameTest, AQuickHeartbeatStillShowsTheAttemptForTheFullDelay) {
    ASSERT_TRUE(world.Click(PANEL + "Buttons/Confirm"));
    EXPECT_TRUE(world.Active(PANEL + "Attempting"));
    EXPECT_FALSE(world.Active(PANEL + "Message"));
    EXPECT_FALSE(ButtonsUsable());
    // The heartbeat must have reached the service and be finished, which shows that the dialog is
    // held open by the delay and not by a pending request.
    ASSERT_TRUE(world.RunUntil(
        [this] { return service.count("tracking/heartbeat") == 1 && !world.web->isRequestInProgress(); },
        2.5f));
    world.Tick();
    EXPECT_TRUE(dialog().visible());
    EXPECT_TRUE(world.Active(PANEL + "Attempting"));
    EXPECT_EQ(retries, 0);

    world.Seconds(DisconnectionView::RETRY_DELAY);
    EXPECT_FALSE(dialog().visible());
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(timer().active());
    EXPECT_TRUE(world.web->isHeartbeatRunning());
}

TEST_F(DisconnectionInGameTest, AFailedHeartbeatShowsTheFailureAndFreesTheButtons) {
    service.Script("tracking/heartbeat", TestWebService::Reply::Status(500));
    ASSERT_TRUE(world.Click(PANEL + "Buttons/Confirm"));
    // Runs 0.2 seconds, or 12 frames, past the delay before waiting for the buttons.
    world.Seconds(DisconnectionView::RETRY_DELAY + 0.2f);
    ASSERT_TRUE(world.RunUntil([this] { return ButtonsUsable(); }, 2));
    EXPECT_TRUE(dialog().visible());
    EXPECT_TRUE(world.Active(PANEL + "ReconnectFail"));
    EXPECT_FALSE(world.Active(PANEL + "Attempting"));
    EXPECT_FALSE(world.Active(PANEL + "Message"));
    EXPECT_EQ(retries, 0);
    EXPECT_FALSE(timer().active());
}

TEST_F(DisconnectionInGameTest, LoggingOutRestartsTheClockAndSignsOut) {
    ASSERT_TRUE(world.Click(PANEL + "Buttons/Cancel"));
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(timer().active());
    EXPECT_FALSE(world.web->isLoggedIn());
}

} // namespace
