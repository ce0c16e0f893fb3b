/*
 * Checks when the HUD offers to end the year and how opening the settings holds the clock.
 * BeginYear sets the limit and starts the turn, and RunTheClockOut then carries the year to its
 * end, so the two are called in that order. The button is read through its active state, which
 * depends on the time limit, the clock and whether the map is in full view.
 */
#include "HudWorld.h"

#include "flow/PlayerPreferences.h"
#include "flow/TimeLimit.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "views/common/SettingsView.h"
#include "views/hud/HudView.h"
#include "views/map/GameplayView.h"

#include <gtest/gtest.h>

// The HUD's way to the settings, and its End the Year button for the untimed limit.
namespace {

const std::string END_YEAR = std::string(HudWorld::HUD) + "/EndYear";

Platform::Node& EndYear(HudWorld& world) {
    return *world.map.world.harness.Find(END_YEAR);
}

void BeginYear(HudWorld& world, TimeLimit limit) {
    // The limit is set before the turn starts, so the year begins under it.
    world.map.game.setTimeLimit(limit);
    world.map.game.StartTurn(1);
    world.Play(0.5f);
}

void RunTheClockOut(HudWorld& world) {
    Utils::Timer& timer = world.map.game.turnTimer();
    // Jumps to 0.2 short of the end and plays the rest, so the clock passes its end by running: a
    // duration of 60 would be set to 59.8.
    timer.setTime(timer.duration() - 0.2f);
    world.Play(1);
}

TEST(HudEndYear, ShowsOnlyWhenUntimedOnceTheYearsClockHasRunThroughAndEndsTheYear) {
    for (const TimeLimit limit : {TimeLimit::Standard, TimeLimit::Double, TimeLimit::Tenfold}) {
        // A fresh world for each limit, so no year carries over into the next.
        HudWorld world;
        BeginYear(world, limit);
        EXPECT_FALSE(EndYear(world).activeInHierarchy()) << TimeLimitName(limit);
    }

    HudWorld world;
    BeginYear(world, TimeLimit::Untimed);
    EXPECT_FALSE(EndYear(world).activeInHierarchy())
        << "no dead button over the map while the year's events still come";
    int ended = 0;
    auto onEnded = world.map.game.onTurnEnded.Subscribe([&ended] { ++ended; });
    // A click on the hidden button must find nothing to press, and the count confirms that the
    // year was not ended.
    EXPECT_FALSE(world.map.world.harness.Click(END_YEAR));
    world.Play(0.1f);
    EXPECT_EQ(ended, 0);

    RunTheClockOut(world);
    ASSERT_TRUE(world.map.game.yearAwaitsEnd());
    // Untimed, the clock running out does not end the turn; that is left to the click below.
    EXPECT_TRUE(world.map.game.isTurnActive()) << "the clock waits at the year's end";
    ASSERT_TRUE(EndYear(world).activeInHierarchy());
    ASSERT_TRUE(EndYear(world).GetComponent<Platform::Button>()->IsInteractable());
    ASSERT_TRUE(world.map.world.harness.Click(END_YEAR));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(EndYear(world).activeInHierarchy());
}

TEST(HudEndYear, BelongsToTheMapAndLeavesWithItForABuilding) {
    HudWorld world;
    BeginYear(world, TimeLimit::Untimed);
    RunTheClockOut(world);
    ASSERT_TRUE(EndYear(world).activeInHierarchy());

    GameplayView& map = world.map.view();
    map.ZoomTo({0, 0}, nullptr);
    // A tenth of a second catches the camera in mid-move, and the three seconds after it let the
    // zoom finish before the map is hidden.
    world.Play(0.1f);
    EXPECT_FALSE(EndYear(world).activeInHierarchy()) << "the camera moves into a building";
    world.Play(3);
    ASSERT_FALSE(map.isZoomingTo());
    ASSERT_TRUE(map.Hide());
    world.Play(0.1f);
    EXPECT_FALSE(EndYear(world).activeInHierarchy()) << "a building's screen covers the map";

    ASSERT_TRUE(map.Show());
    map.Unzoom(nullptr);
    world.Play(0.1f);
    // The map is shown again already, so being visible is not enough: the button also waits for
    // the camera.
    EXPECT_FALSE(EndYear(world).activeInHierarchy()) << "the camera is still on its way out";
    world.Play(3);
    EXPECT_TRUE(EndYear(world).activeInHierarchy()) << "back on the map, the year can be ended";
}

TEST(HudSettings, TheGearOpensTheSettingsAndTheClockWaitsUntilTheyClose) {
    HudWorld world;
    PlayerPreferences preferences;
    // The settings view is not part of the HUD's own world, so it is loaded before the gear is
    // clicked.
    ASSERT_TRUE(
        world.map.world.LoadBatch(Platform::Canvas::FRONT, {std::string(SettingsView::componentName)}));
    ASSERT_TRUE(world.map.world.harness.Click(std::string(HudWorld::HUD) + "/Buttons/Settings"));
    world.Play(0.5f);
    SettingsView* settings = world.map.world.views->GetView<SettingsView>();
    ASSERT_TRUE(settings->visible());
    EXPECT_FALSE(world.map.game.turnTimer().active());

    ASSERT_TRUE(
        world.map.world.harness.Click("FrontCanvas/SettingsView/Panel/Rows/TimeLimit/Choices/untimed"));
    world.Play(0.1f);
    // Read while the settings are still open, so the choice takes effect without Back being
    // pressed.
    EXPECT_EQ(world.map.game.timeLimit(), TimeLimit::Untimed) << "the choice holds for the year in play";

    ASSERT_TRUE(world.map.world.harness.Click("FrontCanvas/SettingsView/Panel/Back"));
    world.Play(1);
    EXPECT_FALSE(settings->visible());
    EXPECT_TRUE(world.map.game.turnTimer().active());
    // Unloaded by hand while the preferences and the world still exist; both are destroyed when
    // the test returns.
    world.map.world.views->UnloadViews({std::string(SettingsView::componentName)});
}

} // namespace
