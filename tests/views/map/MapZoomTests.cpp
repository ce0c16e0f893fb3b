/*
 * Checks the zoom of the gameplay view and the small map elements that react to game state:
 * waypoint decorations, the mailbox badge and the pulsing of open buildings. The zoom tests pass
 * completion callbacks and count zoom-end events while they advance time, which separates a
 * finished zoom from a refused or cancelled one. The other tests change the player or the session
 * and then read the resulting nodes, animators and tints.
 */
#include "MapWorld.h"

#include "flow/GameScreens.h"
#include "map/WaypointManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "views/map/BuildingFlashControl.h"
#include "views/map/DisableOnWaypoint.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"

#include <gtest/gtest.h>

TEST(MapZoom, ZoomsInAndOutAndRefusesASecondZoomWhileOneRuns) {
    MapWorld map;
    GameplayView& view = map.view();
    int zoomEnds = 0;
    auto end = view.onZoomEnd.Subscribe([&zoomEnds] { ++zoomEnds; });
    bool zoomedIn = false;
    bool refused = false;
    view.ZoomTo({120, -80}, [&zoomedIn] { zoomedIn = true; });
    EXPECT_TRUE(view.isZoomingTo());
    // A zoom is already running, so this request is logged and dropped. Its callback must not be
    // kept for later either, which the last line of the test checks after both real zooms have
    // ended.
    view.Unzoom([&refused] { refused = true; });
    EXPECT_TRUE(map.world.Logged("Busy!"));

    map.world.harness.Seconds(1.1f);
    EXPECT_FALSE(zoomedIn) << "the completion comes a quarter second after the movement";
    // A zoom is split over two nodes: the map takes the scale and its content takes the offset.
    EXPECT_FLOAT_EQ(view.map()->rect().scale.x, 1.5f);
    EXPECT_EQ(view.content()->rect().position, (Platform::Vec2{120, -80}));
    // Together with the 1.1 seconds above this makes 1.4, so the completion has to fall between
    // those two moments.
    map.world.harness.Seconds(0.3f);
    EXPECT_TRUE(zoomedIn);
    EXPECT_FALSE(view.isZoomingTo());
    EXPECT_EQ(zoomEnds, 1);

    bool zoomedOut = false;
    view.Unzoom([&zoomedOut] { zoomedOut = true; });
    EXPECT_TRUE(view.isUnZooming());
    EXPECT_TRUE(map.world.harness.RunUntil([&zoomedOut] { return zoomedOut; }, 3));
    EXPECT_FLOAT_EQ(view.map()->rect().scale.x, 1.0f);
    EXPECT_EQ(view.content()->rect().position, (Platform::Vec2{0, 0}));
    EXPECT_FALSE(refused);
}

TEST(MapZoom, ResetEndsAZoomAtOnceWithoutItsCompletion) {
    MapWorld map;
    GameplayView& view = map.view();
    int zoomEnds = 0;
    auto end = view.onZoomEnd.Subscribe([&zoomEnds] { ++zoomEnds; });
    bool completed = false;
    view.ZoomTo({300, 100}, [&completed] { completed = true; });
    map.world.harness.Seconds(0.5f);
    view.ResetZoom();
    EXPECT_FLOAT_EQ(view.map()->rect().scale.x, 1.0f);
    EXPECT_EQ(view.content()->rect().position, (Platform::Vec2{0, 0}));
    EXPECT_FALSE(view.isZoomingTo());
    // Waits well beyond the length of a normal zoom, so a completion that was still scheduled
    // after the reset would show up here.
    map.world.harness.Seconds(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(zoomEnds, 0);
}

TEST(MapZoom, DecorationHidesWhileThePresidentStandsOnItsWaypoints) {
    MapWorld map;
    Platform::Node& decoration = map.view().content()->AddChild("Decoration");
    decoration.AddComponent<DisableOnWaypoint>().setWaypoints({"Health", "Energy"});
    WaypointManager& graph = *map.view().waypointManager();

    map.player().MoveTo(*graph.GetWaypointByName("Health"));
    EXPECT_FALSE(decoration.activeSelf());
    // NorthAve5 is not in the decoration's list, so the decoration returns. Health and Energy on
    // either side show that both listed names hide it.
    map.player().MoveTo(*graph.GetWaypointByName("NorthAve5"));
    EXPECT_TRUE(decoration.activeSelf());
    map.player().MoveTo(*graph.GetWaypointByName("Energy"));
    EXPECT_FALSE(decoration.activeSelf());
}

TEST(MapZoom, TheMailboxBadgeCountsTheMailboxAndPopsWhenMailArrives) {
    MapWorld map;
    const std::string count = std::string(MapWorld::VIEW) + "/Mailbox/Count";
    auto* mailbox =
        map.world.harness.Find(std::string(MapWorld::VIEW) + "/Mailbox")->GetComponent<Platform::Animator>();
    EXPECT_EQ(map.world.harness.TextOf(count), "0");
    map.game.session().AddMailboxTask("BillKids01", false);
    map.game.session().AddMailboxTask("BillKids02", false);
    map.game.session().AddNewMailboxTasks();
    map.world.Tick(2);
    EXPECT_EQ(map.world.harness.TextOf(count), "2");
    EXPECT_TRUE(mailbox->GetBool("On"));
    // The pop plays on animator layer 1, separate from the "On" flag that is set while there is
    // mail.
    EXPECT_TRUE(mailbox->IsInState("Pop", 1));

    map.game.session().DequeueMailboxTask();
    map.world.harness.Seconds(1);
    // Taking one task out lowers the count from 2 to 1, and after a second the pop layer is at
    // rest.
    EXPECT_EQ(map.world.harness.TextOf(count), "1");
    EXPECT_TRUE(mailbox->IsInState("Rest", 1));
    EXPECT_EQ(map.view().lastMailCount(), 1);
}

TEST(MapZoom, AnOpenBuildingPulsesAndAClosedOneStaysWhite) {
    MapWorld map;
    Platform::Node* picture = map.world.harness.Find(std::string(MapWorld::OBJECTS) + "Energy/Picture");
    auto* image = picture->GetComponent<Platform::Image>();
    auto* flash = picture->parent()->GetComponent<BuildingFlashControl>();
    map.game.screens().SetBuildingAvailable(DepartmentType::Energy, true);
    map.world.Tick(30);
    EXPECT_TRUE(flash->pulsing());
    const Platform::Color midway = image->tint();
    // White has a blue value of 1, so anything lower proves that the pulse has tinted the picture.
    EXPECT_LT(midway.b, 1.0f);
    map.world.Tick(30);
    EXPECT_NE(image->tint(), midway);

    map.game.screens().SetBuildingAvailable(DepartmentType::Energy, false);
    map.world.Tick(10);
    EXPECT_FALSE(flash->pulsing());
    // Closing the building must also restore plain white, or the picture would keep the tint of
    // the moment the pulse stopped.
    EXPECT_EQ(image->tint(), (Platform::Color{1, 1, 1, 1}));
}
