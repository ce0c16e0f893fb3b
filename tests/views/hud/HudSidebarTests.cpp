/*
 * Changes the session and reads the result off the sidebar: meters as a bar fraction and a percent
 * label, the war banner, the issue and the agenda glow. Values are set as a share of the
 * configured maximum, so the expected fractions hold whatever that maximum is. The second argument
 * of the setters chooses between a change that shows at once and one that runs over time, and
 * animated changes need Play before they are read. The last test samples the screen to keep the
 * sidebar off the buildings.
 */
#include "HudWorld.h"

#include "content/IssueContent.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "views/hud/HudView.h"
#include "views/hud/SidebarControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A snapshot of one meter; it does not follow later changes, so read again after each step.
struct Reading {
    float bar;
    std::string label;
};

Reading Read(const SidebarControl::MeterContainer& meter) {
    return {SidebarControl::MeterValue(meter), meter.text->text()};
}

TEST(HudSidebar, MetersShowTheSessionsValuesAsBarAndPercentIncludingClamping) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    const SidebarControl& sidebar = *world.hud().sidebarControl();
    const float maxApproval = static_cast<float>(Game::settings().generalSettings.maxApprovalRating);
    const float maxAgenda = static_cast<float>(Game::settings().generalSettings.maxAgendaSupport);
    struct Case {
        float value;
        float fraction;
        const char* label;
    };
    // The label rounds up while the bar keeps the exact share: 0.372 fills 0.372 of the bar but
    // reads 38%. Values outside the range are held at its ends, so 1.5 shows as 1 and 100%, and
    // -0.2 as 0 and 0%.
    for (const Case& c : {Case{0.372f, 0.372f, "38%"}, Case{0, 0, "0%"}, Case{1, 1, "100%"},
                          Case{1.5f, 1, "100%"}, Case{-0.2f, 0, "0%"}, Case{0.5f, 0.5f, "50%"}}) {
        session.SetApproval(c.value * maxApproval, false);
        session.SetAgenda(c.value * maxAgenda, false);
        const Reading approval = Read(sidebar.approvalMeter());
        const Reading agenda = Read(sidebar.agendaMeter());
        EXPECT_NEAR(approval.bar, c.fraction, 1e-4) << c.value;
        EXPECT_EQ(approval.label, c.label) << c.value;
        EXPECT_NEAR(agenda.bar, c.fraction, 1e-4) << c.value;
        EXPECT_EQ(agenda.label, c.label) << c.value;
    }
}

TEST(HudSidebar, AnAnimatedApprovalChangeStepsThroughWholePointsForOneSecond) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    const SidebarControl& sidebar = *world.hud().sidebarControl();
    const float maxApproval = static_cast<float>(Game::settings().generalSettings.maxApprovalRating);
    // Set without animation to give the animated change a known start.
    session.SetApproval(0.4f * maxApproval, false);
    session.SetApproval(0.6f * maxApproval, true);
    world.Play(0.5f);
    const Reading halfway = Read(sidebar.approvalMeter());
    EXPECT_GT(halfway.bar, 0.4f);
    EXPECT_LT(halfway.bar, 0.6f);
    // A number equal to its own ceiling is whole. With a maximum of 100 the bar may stand at 0.50
    // here, but not at 0.505.
    EXPECT_FLOAT_EQ(halfway.bar * maxApproval, std::ceil(halfway.bar * maxApproval)) << "whole points";
    // Brings the total to 1.1 seconds, just past the one-second animation.
    world.Play(0.6f);
    // The turn's approval decay keeps running under the animation.
    EXPECT_NEAR(Read(sidebar.approvalMeter()).bar, session.approvalRating() / maxApproval, 1e-4);
    // Rounding up hides the small decay: a rating of 59.97 out of 100 still reads 60%.
    EXPECT_EQ(Read(sidebar.approvalMeter()).label, "60%");
}

TEST(HudSidebar, ReachingTheAgendaMaximumLightsTheHighlight) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    const float maxAgenda = static_cast<float>(Game::settings().generalSettings.maxAgendaSupport);
    // Starts below the maximum, so that the animated change is what reaches it; 1.2 seconds then
    // outlast the animation.
    session.SetAgenda(maxAgenda * 0.9f, false);
    session.SetAgenda(maxAgenda, true);
    world.Play(1.2f);
    EXPECT_TRUE(
        world.map.world.harness.Find(std::string(HudWorld::HUD) + "/Sidebar/Agenda/Glow")->activeSelf());
    EXPECT_EQ(Read(world.hud().sidebarControl()->agendaMeter()).label, "100%");
    // Dropping to half must put the glow out again, so it follows the value and does not stay lit
    // once earned.
    session.SetAgenda(maxAgenda * 0.5f, false);
    world.Play(0.2f);
    EXPECT_FALSE(
        world.map.world.harness.Find(std::string(HudWorld::HUD) + "/Sidebar/Agenda/Glow")->activeSelf());
}

TEST(HudSidebar, ChangesWhileHiddenShowAtOnceOnTheNextActivation) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    const float maxApproval = static_cast<float>(Game::settings().generalSettings.maxApprovalRating);
    world.hud().setEnableSidebar(false);
    // Animated on purpose: with the sidebar hidden the change must not wait to be played later. No
    // time passes between showing it and reading, so the value has to be right at once.
    session.SetApproval(0.3f * maxApproval, true);
    world.hud().setEnableSidebar(true);
    EXPECT_NEAR(Read(world.hud().sidebarControl()->approvalMeter()).bar, 0.3f, 1e-4);
    EXPECT_EQ(Read(world.hud().sidebarControl()->approvalMeter()).label, "30%");
}

TEST(HudSidebar, TheWarIndicatorAndTheIssueFollowTheSession) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    const std::string sidebar = std::string(HudWorld::HUD) + "/Sidebar";
    auto& harness = world.map.world.harness;
    session.setWarState(WarState::War);
    world.Play(0.1f);
    EXPECT_TRUE(harness.Find(sidebar + "/WarIndicator/Banner")->activeSelf());
    session.setWarState(WarState::Peace);
    world.Play(0.1f);
    EXPECT_FALSE(harness.Find(sidebar + "/WarIndicator/Banner")->activeSelf());

    session.setIssue(IssueType::Energy);
    // Read without playing any time, so the label and icons must change as the issue is set,
    // whereas the war banner above is given a moment.
    EXPECT_EQ(harness.Find(sidebar + "/Issue/Label")->GetComponent<Platform::Text>()->text(),
              world.map.content.GetIssue(IssueType::Energy)->name());
    EXPECT_TRUE(harness.Find(sidebar + "/Issue/Icons/Energy")->activeSelf());
    // Checks that an icon of another issue is off, not only that the right one is on.
    EXPECT_FALSE(harness.Find(sidebar + "/Issue/Icons/Deficit")->activeSelf());
}

// The sidebar stands over the map's left edge; every building must be found and clicked beside it.
TEST(HudSidebar, EveryBuildingOfTheMapStandsClearOfTheSidebar) {
    HudWorld world;
    world.Play(0.1f);
    const Platform::Node& sidebar = *world.map.world.harness.Find(std::string(HudWorld::HUD) + "/Sidebar");
    for (const char* name : {"Defense", "Health", "Treasury", "Education", "Energy", "Security", "WhiteHouse",
                             "Capitol", "State", "Airport"}) {
        const Platform::Node& building = *world.map.world.harness.Find(std::string(MapWorld::OBJECTS) + name);
        int inside = 0;
        // Points 12 apart over a 1920 by 1080 screen make 160 by 90, or 14400 samples for each
        // building. The hit test itself is asked, so shapes count as the pointer meets them.
        for (float x = 0; x < 1920; x += 12) {
            for (float y = 0; y < 1080; y += 12) {
                if (Platform::UiInput::Contains(building, {x, y})) {
                    ++inside;
                    EXPECT_FALSE(Platform::UiInput::Contains(sidebar, {x, y}))
                        << name << " at " << x << "," << y;
                }
            }
        }
        // Keeps the check above from passing on nothing: a building that was never hit would have
        // no point to compare. Each sample stands for 12 by 12, so 100 of them cover an area of
        // 14400.
        EXPECT_GT(inside, 100) << name;
    }
}

} // namespace
