/*
 * Exercises the disconnection dialog with no gameplay view loaded and no web service, where
 * inGame() is false and Confirm returns control to the caller without a heartbeat wait. ShowDialog
 * passes counting callbacks and its own texts, and the tests then check the panels, the counters
 * and whether the dialog has closed.
 */
#include "MenuWorld.h"

#include "platform/ui/Button.h"
#include "views/menu/DisconnectionView.h"

#include <gtest/gtest.h>

namespace {

const std::string PANEL = "FrontCanvas/DisconnectionView/Panel/";

class DisconnectionTest : public ::testing::Test {
protected:
    void ShowDialog() {
        dialog().Show([this] { ++retries; }, [this] { ++logouts; }, "TRY AGAIN", "LEAVE",
                      "We lost the line.");
        world.Tick();
    }
    DisconnectionView& dialog() { return *world.View<DisconnectionView>(); }

    MenuWorld world;
    int retries = 0;
    int logouts = 0;
};

TEST_F(DisconnectionTest, ShowsTheCallersTextsWithTheMessagePanel) {
    ShowDialog();
    EXPECT_EQ(world.TextOf(PANEL + "Message/Text"), "We lost the line.");
    EXPECT_EQ(world.TextOf(PANEL + "Buttons/Confirm/Label"), "TRY AGAIN");
    EXPECT_EQ(world.TextOf(PANEL + "Buttons/Cancel/Label"), "LEAVE");
    EXPECT_TRUE(world.Active(PANEL + "Message"));
    EXPECT_FALSE(world.Active(PANEL + "Attempting"));
    EXPECT_FALSE(world.Active(PANEL + "ReconnectFail"));
    EXPECT_FALSE(dialog().inGame());
}

TEST_F(DisconnectionTest, OutsideAGameARetryHandsBackToTheCallerAtOnce) {
    ShowDialog();
    ASSERT_TRUE(world.Click(PANEL + "Buttons/Confirm"));
    // The callback is counted right after the click, while the closing is checked one frame later.
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(logouts, 0);
    world.Tick();
    EXPECT_FALSE(dialog().visible());
}

TEST_F(DisconnectionTest, LoggingOutClosesTheDialogAndReportsTheFailure) {
    ShowDialog();
    ASSERT_TRUE(world.Click(PANEL + "Buttons/Cancel"));
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(retries, 0);
    world.Tick();
    EXPECT_FALSE(dialog().visible());
}

TEST_F(DisconnectionTest, ASecondShowWhileUpChangesNothing) {
    ShowDialog();
    // The second call brings empty callbacks and other texts. The old message and a retry count of
    // 1 show that the first call's arguments stay in force.
    dialog().Show([] {}, [] {}, "OTHER", "OTHER", "Other text.");
    EXPECT_EQ(world.TextOf(PANEL + "Message/Text"), "We lost the line.");
    ASSERT_TRUE(world.Click(PANEL + "Buttons/Confirm"));
    EXPECT_EQ(retries, 1);
}

} // namespace
