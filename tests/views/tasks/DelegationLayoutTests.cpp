/*
 * Checks where the department screen's parts lie in relation to the HUD that is drawn over it. The
 * first test samples points across the screen and fails where a part shares one with the sidebar.
 * The second goes through the real clicks of a military request and checks that a force can still
 * be switched on while the HUD shows a paper in hand.
 */
#include "DepartmentDesk.h"

#include "content/MilitaryTaskContent.h"
#include "platform/scene/Node.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/view/ViewNames.h"
#include "views/hud/HudView.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The HUD's sidebar stays over a department, so the screen's own parts must stand beside it.
TEST(DelegationLayout, EveryPartOfTheScreenStandsClearOfTheSidebar) {
    ScreenWorld world{{"DelegationView", "HudView"}};
    world.View<DelegationView>()->Show(DepartmentType::Airport);
    ASSERT_TRUE(world.View<HudView>()->Show());
    world.Tick(30);
    const std::string view = "MidCanvas/DelegationView/";
    const Platform::Node& sidebar = *world.world.harness.Find("MidCanvas/HudView/Sidebar");
    for (const char* part :
         {"Info", "Speech", "Actions/Delegate", "Actions/DeployTroops", "Actions/DontGetInvolved", "Leave",
          "Military/Paper", "Portraits/Airport/Secret1", "Portraits/Airport/Secret2",
          "Portraits/Airport/Secret3"}) {
        const Platform::Node* node = world.world.harness.Find(view + part);
        ASSERT_NE(node, nullptr) << part;
        // Counts the sampled points that hit the part. Without it, a part lying off the screen or
        // without any size would pass, because the sidebar check would never run.
        int inside = 0;
        for (float x = 0; x < 1920; x += 12) {
            for (float y = 0; y < 1080; y += 12) {
                if (Platform::UiInput::Contains(*node, {x, y})) {
                    ++inside;
                    EXPECT_FALSE(Platform::UiInput::Contains(sidebar, {x, y}))
                        << part << " at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(inside, 0) << part;
    }
}

// The HUD lies over the department; its paper in hand, put away under the force choice, must not
// catch the clicks meant for the forces.
TEST(DelegationLayout, TheForcesTakeClicksOverThePaperInHand) {
    DepartmentDesk desk(Platform::ViewNames<DelegationView, DiplomacyCutsceneView, HudView>());
    ASSERT_TRUE(desk.world.View<HudView>()->Show());
    // Any military request will do. It is held with the HUD already shown, so the paper is in hand
    // before the force choice opens.
    desk.Hold(desk.Military([](const MilitaryTaskContent&) { return true; }).id());
    ASSERT_TRUE(desk.Enter(DepartmentType::Defense));
    ASSERT_TRUE(desk.WaitFor(desk.Node("Actions/DeployTroops")));
    ASSERT_TRUE(desk.Press(desk.Node("Actions/DeployTroops")));
    const std::string navy = desk.Node("Military/Paper/Forces/Navy");
    ASSERT_TRUE(desk.WaitFor(navy));
    desk.world.Seconds(1);
    ASSERT_TRUE(desk.world.Click(navy));
    desk.world.Tick();
    // The toggle's own state shows that the click reached the Navy and was not caught by something
    // above it.
    EXPECT_TRUE(desk.world.world.harness.Find(navy)->GetComponent<Platform::Toggle>()->isOn());
}

} // namespace
