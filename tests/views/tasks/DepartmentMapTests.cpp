/*
 * Checks how the department screen joins the map: clicking a building sends the player there,
 * arrival opens the screen, and leaving it gives back the map and the running clock. The fixture
 * loads the screen and cutscene views into the map's own world, and the tests start a turn before
 * they click a building. Click and Live take paths relative to the department view, while time
 * passes through the harness.
 */
#include "views/map/MapWorld.h"

#include "content/BillTaskContent.h"
#include "map/Waypoint.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/view/ViewNames.h"
#include "views/hud/ClockControl.h"
#include "views/hud/HudComponents.h"
#include "views/map/BuildingControl.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"
#include "views/papers/PaperComponents.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"
#include "views/tasks/TaskComponents.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* VIEW = "MidCanvas/DelegationView/";

// The shipped map with the department screens over it, a turn of the shipped settings started.
class DepartmentMap : public ::testing::Test {
protected:
    void SetUp() override {
        auto& components = map.world.engine.components();
        // One component name stands for its whole group, so a group that is already present is not
        // registered twice. This has to happen before the batch is loaded, because the views are
        // built from these components.
        if (!components.Has(DelegationView::componentName)) {
            TaskComponents::Register(components);
            PaperComponents::Register(components);
        }
        if (!components.Has(ClockControl::componentName)) {
            HudComponents::Register(components);
        }
        ASSERT_TRUE(map.world.LoadBatch(Platform::Canvas::MID,
                                        Platform::ViewNames<DelegationView, DiplomacyCutsceneView>()));
        view = map.world.views->GetView<DelegationView>();
        ASSERT_NE(view, nullptr);
    }
    // GoogleTest runs this even when an assertion in SetUp failed. The extra frame lets the engine
    // run once after the unload, before the map is destroyed.
    void TearDown() override {
        map.world.views->UnloadViews(Platform::ViewNames<DelegationView, DiplomacyCutsceneView>());
        map.world.Tick();
    }
    // A failed ASSERT here returns from this helper alone; the calling test carries on.
    void StartTurn(int turn) {
        map.game.StartTurn(turn);
        map.world.Tick();
        ASSERT_TRUE(map.game.isTurnActive());
    }
    // Checks the button first so that a missing or disabled one is reported by its path, then
    // clicks through the harness. No frame is advanced here, so callers wait for the effect
    // themselves.
    bool Click(const std::string& path) {
        Platform::Node* node = map.world.harness.Find(std::string(VIEW) + path);
        auto* button = node != nullptr ? node->GetComponent<Platform::Button>() : nullptr;
        if (button == nullptr || !button->interactable()) {
            ADD_FAILURE() << path << " is not a live button";
            return false;
        }
        const bool clicked = map.world.harness.Click(std::string(VIEW) + path);
        EXPECT_TRUE(clicked) << map.world.harness.lastError();
        return clicked;
    }
    // Answers without failing the test, which lets RunUntil poll it while the screen is still
    // changing. Unlike Click, it also asks that the node be active in the hierarchy.
    bool Live(const std::string& path) {
        Platform::Node* node = map.world.harness.Find(std::string(VIEW) + path);
        auto* button = node != nullptr ? node->GetComponent<Platform::Button>() : nullptr;
        return node != nullptr && node->activeInHierarchy() && button != nullptr && button->interactable();
    }
    std::string HealthBill() const {
        for (const BaseTaskContent* task : map.content.GetTasks(TaskType::Bill)) {
            if (static_cast<const BillTaskContent&>(*task).department() == DepartmentType::Health) {
                return task->id();
            }
        }
        // The failure does not end the test, so the caller goes on with an empty id.
        ADD_FAILURE() << "no shipped health bill";
        return {};
    }

    MapWorld map;
    // Set by SetUp once the views are loaded, and not to be used after TearDown unloads them.
    DelegationView* view = nullptr;
};

TEST_F(DepartmentMap, ADepartmentClosedThisTurnCannotBeEntered) {
    StartTurn(0);
    ASSERT_FALSE(map.view().GetBuilding(DepartmentType::Health)->isAvailable());
    map.ClickBuilding("Health");
    // Eight seconds give a wrongly accepted click time to show itself as a walk or an opened
    // screen.
    map.world.harness.Seconds(8);
    EXPECT_FALSE(view->visible());
    // Standing still is not enough, since the player could have walked and stopped; the waypoint
    // shows that the start was not left.
    EXPECT_FALSE(map.player().isMoving());
    EXPECT_EQ(map.player().currentWaypoint()->name, "WhiteHouse");
}

TEST_F(DepartmentMap, WalkingInWithALawDelegatesItAndLeavingReturnsToTheMap) {
    StartTurn(1);
    const std::string bill = HealthBill();
    // The bill must be in hand before the walk, so that the screen finds it on arrival.
    map.game.session().SetCurrentTask(bill);
    map.ClickBuilding("Health");
    // The limit of 20 seconds covers the whole walk to the building, and the wait ends as soon as
    // the screen shows.
    ASSERT_TRUE(map.world.harness.RunUntil([this] { return view->visible(); }, 20));
    EXPECT_EQ(view->department(), DepartmentType::Health);
    EXPECT_FALSE(map.game.turnTimer().active());
    ASSERT_TRUE(map.world.harness.RunUntil([this] { return Live("Actions/Delegate"); }, 2));

    ASSERT_TRUE(Click("Actions/Delegate"));
    ASSERT_TRUE(map.world.harness.RunUntil([this] { return Live("Result/Leave"); }, 5));
    EXPECT_EQ(map.game.session().lawsDelegatedCorrectly(), 1);
    ASSERT_TRUE(Click("Result/Leave"));
    // Result/Leave closes the outcome and Leave closes the screen, so the second click waits until
    // the task is gone and that other button is live.
    ASSERT_TRUE(map.world.harness.RunUntil(
        [this] { return !map.game.session().currentTaskId() && Live("Leave"); }, 5));
    ASSERT_TRUE(Click("Leave"));
    // The clock was inactive inside the building, so its running again marks the return to the
    // map.
    ASSERT_TRUE(map.world.harness.RunUntil([this] { return map.game.turnTimer().active(); }, 10));
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(map.view().visible());
}

} // namespace
