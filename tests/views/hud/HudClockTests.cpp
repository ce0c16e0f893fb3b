/*
 * Checks that the HUD clock mirrors the turn timer in its fill, hand and paused badge, and that
 * its label names the year. Tests change the timer, the session or the screen, and mostly let Play
 * run some time so that the control can follow. Help and a building are entered by clicks, to show
 * that they stop the timer itself and that the clock closes with it.
 */
#include "HudWorld.h"

#include "flow/GameScreens.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "views/hud/ClockControl.h"
#include "views/hud/HudView.h"
#include "views/hud/SidebarControl.h"

#include <gtest/gtest.h>

namespace {

const std::string CLOCK = std::string(HudWorld::HUD) + "/Clock";

// Looks at the badge's node in the scene instead of asking the control, so the node must exist
// under this path.
bool Paused(HudWorld& world) {
    return world.map.world.harness.Find(CLOCK + "/Paused")->activeSelf();
}

TEST(HudClock, TheFillAndTheHandFollowTheTurnTimer) {
    HudWorld world;
    ClockControl& clock = *world.hud().clock();
    Utils::Timer& timer = world.map.game.turnTimer();
    for (const float elapsed : {0.25f, 0.5f, 0.9f}) {
        // Play lets the timer run on for a frame, so the expected values come from percent() and
        // not from elapsed. A percent() of 0.25 means a fill of 0.75 and a hand at 90 degrees.
        timer.setTime(timer.duration() * elapsed);
        world.Play(1.0f / 60.0f);
        EXPECT_NEAR(clock.fillAmount(), 1 - timer.percent(), 1e-4) << elapsed;
        EXPECT_NEAR(clock.handRotation(), timer.percent() * 360, 1e-2) << elapsed;
    }
    timer.setTime(timer.duration() * 0.25f);
    world.Play(1.0f / 60.0f);
    const float before = clock.fillAmount();
    world.Play(3);
    EXPECT_LT(clock.fillAmount(), before) << "the fill shrinks while the turn runs";
    EXPECT_NEAR(clock.fillAmount(), 1 - timer.percent(), 1e-4);
}

TEST(HudClock, TheYearLabelShowsTheTurnsDisplayYear) {
    HudWorld world;
    EXPECT_EQ(world.map.world.harness.Find(CLOCK + "/Year")->GetComponent<Platform::Text>()->text(),
              "YEAR " + std::to_string(Game::settings().turns[1].displayYear));
    // No frame is run after the turn changes, so the label has to be up to date at once.
    world.map.game.session().setCurrentTurn(3);
    EXPECT_EQ(world.map.world.harness.Find(CLOCK + "/Year")->GetComponent<Platform::Text>()->text(),
              "YEAR " + std::to_string(Game::settings().turns[3].displayYear));
}

TEST(HudClock, ItStopsWhenTheTimerStopsAndNotWhileTheClockIsRunning) {
    HudWorld world;
    ClockControl& clock = *world.hud().clock();
    world.Play(0.5f);
    EXPECT_TRUE(clock.isOpen());
    EXPECT_FALSE(Paused(world));

    world.map.game.turnTimer().Stop();
    // Kept to show that the fill holds still while the timer is stopped, and shrinks on from
    // there, without refilling, once it starts again.
    const float stoppedAt = clock.fillAmount();
    world.Play(1);
    EXPECT_FALSE(clock.isOpen());
    EXPECT_TRUE(Paused(world)) << "a stopped clock shows the paused badge";
    EXPECT_FLOAT_EQ(clock.fillAmount(), stoppedAt);

    world.map.game.turnTimer().Start();
    world.Play(1);
    EXPECT_TRUE(clock.isOpen());
    EXPECT_FALSE(Paused(world));
    EXPECT_LT(clock.fillAmount(), stoppedAt);
}

TEST(HudClock, ItStopsWhileHelpIsReadAndRunsAgainAfter) {
    HudWorld world;
    ClockControl& clock = *world.hud().clock();
    ASSERT_TRUE(world.map.world.harness.Click(std::string(HudWorld::HUD) + "/Buttons/Help"));
    world.Play(0.5f);
    EXPECT_FALSE(world.map.game.turnTimer().active());
    EXPECT_FALSE(clock.isOpen());
    EXPECT_FALSE(clock.node().activeSelf()) << "the help view covers the clock";

    ASSERT_TRUE(world.map.world.harness.Click("MidCanvas/HelpView/Panel/Back"));
    world.Play(0.5f);
    EXPECT_TRUE(world.map.game.turnTimer().active());
    EXPECT_TRUE(clock.isOpen());
    // Help hides the clock's whole node, so going back has to restore the node as well as the
    // timer and the open state.
    EXPECT_TRUE(clock.node().activeSelf());
}

TEST(HudClock, ItStopsInsideABuilding) {
    HudWorld world;
    ClockControl& clock = *world.hud().clock();
    ASSERT_TRUE(world.map.ClickBuilding("WhiteHouse"));
    world.Play(0.5f);
    // Checking the timer as well as the clock shows that the turn's time stands still, not just
    // its display.
    EXPECT_FALSE(world.map.game.turnTimer().active());
    EXPECT_FALSE(clock.isOpen());
    EXPECT_TRUE(Paused(world));
}

TEST(HudClock, TheTurnsHudOptionsShowAndHideTheClockSidebarAndHelp) {
    HudWorld world;
    HudView& hud = world.hud();
    struct Case {
        Settings::Turn::HudOptions options;
    };
    // Each option is off alone once, then all are off, then all are on. One HUD serves every case,
    // so each starts from what the one before left, and the last proves that hidden parts come
    // back.
    for (const Case& c : {Case{{false, true, true}}, Case{{true, false, true}}, Case{{true, true, false}},
                          Case{{false, false, false}}, Case{{true, true, true}}}) {
        world.map.game.screens().SetHudOptions(c.options);
        world.Play(0.5f);
        EXPECT_EQ(hud.enableClock(), c.options.enableClock);
        EXPECT_EQ(hud.clock()->node().activeSelf(), c.options.enableClock);
        EXPECT_EQ(hud.sidebarControl()->node().activeSelf(), c.options.enableSidebar);
        EXPECT_EQ(hud.enableHelp(), c.options.enableHelp);
    }
}

} // namespace
