#include "HudWorld.h"

#include "flow/PlayerPreferences.h"
#include "flow/TimeLimit.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "views/common/SettingsView.h"
#include "views/hud/HudView.h"

#include <gtest/gtest.h>

// The HUD's way to the settings, and its End the Year button for the untimed limit.
namespace {

const std::string END_YEAR = std::string(HudWorld::HUD) + "/EndYear";

Platform::Node& EndYear(HudWorld& world) {
    return *world.map.world.harness.Find(END_YEAR);
}

void BeginYear(HudWorld& world, TimeLimit limit) {
    world.map.game.setTimeLimit(limit);
    world.map.game.StartTurn(1);
    world.Play(0.5f);
}

TEST(HudEndYear, ShowsOnlyWhenUntimedAndEndsTheYearOnceItsClockHasRunThrough) {
    for (const TimeLimit limit : {TimeLimit::Standard, TimeLimit::Double, TimeLimit::Tenfold}) {
        HudWorld world;
        BeginYear(world, limit);
        EXPECT_FALSE(EndYear(world).activeInHierarchy()) << TimeLimitName(limit);
    }

    HudWorld world;
    BeginYear(world, TimeLimit::Untimed);
    ASSERT_TRUE(EndYear(world).activeInHierarchy()) << "untimed, the button is there all year";
    EXPECT_FALSE(EndYear(world).GetComponent<Platform::Button>()->IsInteractable())
        << "the year's events have not all come yet";
    int ended = 0;
    auto onEnded = world.map.game.onTurnEnded.Subscribe([&ended] { ++ended; });
    world.map.world.harness.Click(END_YEAR);
    world.Play(0.1f);
    EXPECT_EQ(ended, 0);

    Utils::Timer& timer = world.map.game.turnTimer();
    timer.setTime(timer.duration() - 0.2f);
    world.Play(1);
    ASSERT_TRUE(world.map.game.yearAwaitsEnd());
    EXPECT_TRUE(world.map.game.isTurnActive()) << "the clock waits at the year's end";
    ASSERT_TRUE(EndYear(world).GetComponent<Platform::Button>()->IsInteractable());
    ASSERT_TRUE(world.map.world.harness.Click(END_YEAR));
    EXPECT_EQ(ended, 1);
}

TEST(HudSettings, TheGearOpensTheSettingsAndTheClockWaitsUntilTheyClose) {
    HudWorld world;
    PlayerPreferences preferences;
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
    EXPECT_EQ(world.map.game.timeLimit(), TimeLimit::Untimed) << "the choice holds for the year in play";

    ASSERT_TRUE(world.map.world.harness.Click("FrontCanvas/SettingsView/Panel/Back"));
    world.Play(1);
    EXPECT_FALSE(settings->visible());
    EXPECT_TRUE(world.map.game.turnTimer().active());
    world.map.world.views->UnloadViews({std::string(SettingsView::componentName)});
}

} // namespace
