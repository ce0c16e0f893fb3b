/*
 * Runs the gameplay view in the headless harness and checks how the President walks, enters
 * buildings and comes back. Tests step frames until an event subscription or a state shows the
 * result, with a limit so that a missing event fails instead of hanging. The path they follow is a
 * click that sets a route, the walk along it, an arrival that stops the turn clock, and a zoom in
 * and out that starts the clock again. Tests about messages build the world with the shipped aide
 * view, because they check when it is visible and when it blocks clicks.
 */
#include "MapWorld.h"

#include "core/EventState.h"
#include "flow/AideTextMessage.h"
#include "flow/GameScreens.h"
#include "flow/MessageManager.h"
#include "map/WaypointManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"
#include "views/map/BuildingControl.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"
#include "views/tasks/AideView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Routes are compared by name, so a failed check prints the stops instead of pointers.
std::vector<std::string> Names(const std::vector<Waypoint*>& route) {
    std::vector<std::string> names;
    for (const Waypoint* waypoint : route) {
        names.push_back(waypoint->name);
    }
    return names;
}

} // namespace

TEST(MapView, LoadsTheShippedMapWithEveryBuildingAndTheGraph) {
    MapWorld map;
    EXPECT_TRUE(map.world.engine.scene().layoutErrors().empty())
        << map.world.engine.scene().layoutErrors().front();
    ASSERT_EQ(map.view().buildings().size(), 10u);
    for (const BuildingControl* building : map.view().buildings()) {
        EXPECT_NE(building, nullptr);
    }
    ASSERT_NE(map.view().waypointManager(), nullptr);
    ASSERT_NE(map.player().currentWaypoint(), nullptr);
    EXPECT_EQ(map.player().currentWaypoint()->name, "WhiteHouse");
    // The session keeps the place as an id, apart from the player's pointer, so the two have to
    // agree from the start.
    EXPECT_EQ(map.game.session().waypointID(), map.player().currentWaypoint()->id);
    EXPECT_TRUE(map.game.screens().isMapActive());
}

TEST(MapView, ClickingABuildingWalksTheShortestRouteAndStopsTheClockOnArrival) {
    MapWorld map;
    WaypointManager& graph = *map.view().waypointManager();
    // Asked of the graph itself, so the test does not depend on which stops the map puts between
    // the two buildings.
    const auto expected =
        graph.FindPath(graph.GetWaypointByName("WhiteHouse"), graph.GetWaypointByName("Health"));
    ASSERT_TRUE(expected);

    ASSERT_TRUE(map.ClickBuilding("Health"));
    ASSERT_TRUE(map.player().isMoving());
    EXPECT_EQ(Names(*map.player().path()), Names(*expected));

    std::vector<std::string> reached;
    auto sub = map.player().onCurrentWaypointChanged.Subscribe(
        [&reached](const Waypoint& waypoint) { reached.push_back(waypoint.name); });
    bool arrived = false;
    // Both handles are declared after the locals their callbacks write to, and so are destroyed
    // before them.
    auto arrive = map.player().onArrive.Subscribe([&arrived] { arrived = true; });
    EXPECT_TRUE(map.world.harness.RunUntil([&] { return arrived; }, 10));
    // The click's own frame already reached the White House door the route starts on.
    const std::vector<std::string> route = Names(*expected);
    EXPECT_EQ(reached, std::vector<std::string>(route.begin() + 1, route.end()));
    EXPECT_FALSE(map.game.turnTimer().active());
    EXPECT_EQ(map.player().currentWaypoint()->name, "Health");
    EXPECT_EQ(map.game.session().waypointID(), graph.GetWaypointByName("Health")->id);
    // Defense was not the destination: an arrival turns clicks off for other buildings too.
    EXPECT_FALSE(map.view().GetBuilding(DepartmentType::Defense)->isClickable);
}

TEST(MapView, AClosedBuildingRefusesTheClickAndShowsItsClosedPicture) {
    MapWorld map;
    Settings::Turn::Buildings open;
    open.health = false;
    map.game.screens().SetBuildingsAvailable(open);
    auto* picture = map.world.harness.Find(std::string(MapWorld::OBJECTS) + "Health/Picture")
                        ->GetComponent<Platform::Image>();
    EXPECT_EQ(picture->sprite(), "art/buildings/health_closed.svg");

    bool destinationSet = false;
    auto sub = map.player().onDestinationSet.Subscribe([&destinationSet] { destinationSet = true; });
    // The click's result is not checked here. The 30 ticks give a walk time to begin, and the
    // checks after them show that none did.
    map.ClickBuilding("Health");
    map.world.Tick(30);
    EXPECT_FALSE(destinationSet);
    EXPECT_FALSE(map.player().isMoving());
    EXPECT_EQ(map.player().currentWaypoint()->name, "WhiteHouse");
    // The building refuses a direct call as well, so the rule does not rest on the click handling
    // alone.
    EXPECT_FALSE(map.view().GetBuilding(DepartmentType::Health)->GotoBuilding());
}

TEST(MapView, WalkingPausesWithTheTurnClockAndResumesTheSameRoute) {
    MapWorld map;
    map.ClickBuilding("Energy");
    map.world.Tick(20);
    ASSERT_TRUE(map.player().isMoving());
    EXPECT_TRUE(map.player().isWalkSfxPlaying());

    map.game.turnTimer().Stop();
    map.world.Tick();
    // Read one tick after the clock stops, so the player has had a frame to notice and the
    // position should hold from here on.
    const Platform::Vec2 stopped = map.player().position();
    map.world.Tick(30);
    EXPECT_EQ(map.player().position(), stopped);
    EXPECT_FALSE(map.player().isWalkSfxPlaying());
    EXPECT_EQ(map.player().avatar()->lastMovement(), AvatarControl::Movement::Idle);
    // Moving means that a route is still under way, even while the figure stands idle. This is
    // what lets the walk go on without a new click.
    EXPECT_TRUE(map.player().isMoving());

    map.game.turnTimer().Start();
    map.world.Tick(2);
    EXPECT_NE(map.player().position(), stopped);
    EXPECT_EQ(map.player().avatar()->lastMovement(), AvatarControl::Movement::Walking);
    bool arrived = false;
    auto arrive = map.player().onArrive.Subscribe([&arrived] { arrived = true; });
    EXPECT_TRUE(map.world.harness.RunUntil([&] { return arrived; }, 15));
    EXPECT_EQ(map.player().currentWaypoint()->name, "Energy");
}

TEST(MapView, TheFigureFacesEachLegOfTheRoute) {
    MapWorld map;
    map.ClickBuilding("Education");
    // Copied, so the list stays whole while the player walks the route.
    const std::vector<Waypoint*> route = *map.player().path();
    ASSERT_EQ(Names(route), (std::vector<std::string>{"WhiteHouse", "SouthAve4", "SouthAve3", "SouthAve2",
                                                      "ParkStMid", "NorthAve2", "NorthAve1", "Education"}));
    std::vector<AvatarControl::Facing> expected;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const auto facing = PlayerControl::FacingFor(route[i]->position - route[i - 1]->position);
        // Legs without a facing are skipped and equal neighbours merged, because the walk below
        // records only changes. Here eight waypoints make seven legs, which come down to five
        // facings.
        if (facing != AvatarControl::Facing::None && (expected.empty() || expected.back() != facing)) {
            expected.push_back(facing);
        }
    }
    // Down-left to the avenue, up-left along it, up-right on Park Street, up-left, up-right to the door.
    EXPECT_EQ(expected, (std::vector<AvatarControl::Facing>{
                            AvatarControl::Facing::FrontLeft, AvatarControl::Facing::BackLeft,
                            AvatarControl::Facing::BackRight, AvatarControl::Facing::BackLeft,
                            AvatarControl::Facing::BackRight}));

    std::vector<AvatarControl::Facing> seen;
    EXPECT_TRUE(map.world.harness.RunUntil(
        [&] {
            const auto facing = map.player().avatar()->lastFacing();
            // Recorded only while he moves, so a facing taken up after the route has ended does
            // not count.
            if (map.player().isMoving() && (seen.empty() || seen.back() != facing)) {
                seen.push_back(facing);
            }
            return !map.player().isMoving();
        },
        15));
    EXPECT_EQ(seen, expected);
    // The animator gets the facing as the enum's integer value, so renumbering the enum would also
    // change what the animation is told.
    EXPECT_EQ(map.player().avatar()->animator()->GetInteger("Facing"),
              static_cast<int>(map.player().avatar()->lastFacing()));
}

TEST(MapView, FacingFollowsTheDirectionAngle) {
    struct Case {
        Platform::Vec2 direction;
        AvatarControl::Facing facing;
    };
    // Angles count anticlockwise from (1, 0). Straight directions share the facing of the diagonal
    // before them: 90 degrees goes with 45, 180 with 135 and 270 with 225. Zero degrees breaks the
    // pattern and has no facing, the same as a zero vector.
    const Case cases[] = {
        {{1, 1}, AvatarControl::Facing::BackRight},   {{0, 1}, AvatarControl::Facing::BackRight},
        {{-1, 0}, AvatarControl::Facing::BackLeft},   {{-1, 1}, AvatarControl::Facing::BackLeft},
        {{0, -1}, AvatarControl::Facing::FrontLeft},  {{-1, -1}, AvatarControl::Facing::FrontLeft},
        {{1, -1}, AvatarControl::Facing::FrontRight}, {{1, 0}, AvatarControl::Facing::None},
        {{0, 0}, AvatarControl::Facing::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerControl::FacingFor(c.direction), c.facing) << c.direction.x << "," << c.direction.y;
    }
}

TEST(MapView, EnteringABuildingZoomsInAndWithoutItsScreenComesBackToTheMap) {
    MapWorld map;
    map.game.StartTurn(1);
    map.world.Tick();
    ASSERT_TRUE(map.game.isTurnActive());
    bool entered = false;
    bool exited = false;
    BuildingControl& health = *map.view().GetBuilding(DepartmentType::Health);
    auto enter = health.onEnterBuilding.Subscribe([&entered] { entered = true; });
    auto exit = health.onExitBuilding.Subscribe([&exited] { exited = true; });

    map.ClickBuilding("Health");
    EXPECT_TRUE(map.world.harness.RunUntil([&entered] { return entered; }, 10));
    EXPECT_TRUE(map.game.screens().isZoomingToBuilding());
    EXPECT_FALSE(map.game.turnTimer().active());
    // He faces the building as he goes in and, in the last check below, the opposite way once he
    // is out.
    EXPECT_EQ(map.player().avatar()->lastFacing(), AvatarControl::Facing::BackLeft);

    EXPECT_TRUE(map.world.harness.RunUntil([&exited] { return exited; }, 10));
    // With no screen to open there is nothing for a player to close, so the building has to raise
    // its exit by itself. The log line shows that this path was taken.
    EXPECT_TRUE(map.world.Logged("BuildingControl: Health would open DelegationView, which is not loaded"));
    EXPECT_TRUE(map.game.turnTimer().active());
    EXPECT_TRUE(health.isClickable);
    // The zoom has to be fully undone, or the map would stay enlarged after the visit.
    EXPECT_FLOAT_EQ(map.view().map()->rect().scale.x, 1.0f);
    EXPECT_EQ(map.player().avatar()->lastFacing(), AvatarControl::Facing::FrontRight);
}

TEST(MapView, LeavingTheCapitolAfterTheInaugurationOffersTheAgendaTutorialOnce) {
    MapWorld map;
    // Nothing below calls the manager by name; it is kept alive for the exits that follow.
    MessageManager messages(map.game);
    BuildingControl& capitol = *map.view().GetBuilding(DepartmentType::Capitol);
    // Counts entries in the automatic player's record, so a message shown twice is told apart from
    // one shown once.
    const auto agendaShown = [&map] {
        const auto& shown = map.automaticPlayer.shown();
        return std::count(shown.begin(), shown.end(), "Aide_Support");
    };

    map.game.session().setCurrentTurn(0);
    // Raised directly, without a walk or a zoom, so that the turn number is the one thing that
    // differs between the cases.
    capitol.onExitBuilding.Raise();
    map.world.Tick(2);
    EXPECT_EQ(agendaShown(), 0) << "not on inauguration day";

    map.game.session().setCurrentTurn(1);
    capitol.onExitBuilding.Raise();
    map.world.Tick(2);
    // A second exit in the same turn must not add to the count, which stays at 1.
    capitol.onExitBuilding.Raise();
    map.world.Tick(2);
    EXPECT_EQ(agendaShown(), 1);
}

namespace {

// Makes a new message for each call, since Show takes over the pointer it is given.
std::unique_ptr<AideMessage> Note() {
    return std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_Mail"});
}

} // namespace

TEST(MapView, AMessageAsThePresidentReachesADoorWaitsUntilHeIsBackOnTheMap) {
    MapWorld map(true);
    map.game.StartTurn(1);
    map.world.Tick();
    auto* aide = map.world.views->GetView<AideView>();
    ASSERT_NE(aide, nullptr);
    BuildingControl& health = *map.view().GetBuilding(DepartmentType::Health);
    bool entered = false;
    bool exited = false;
    auto enter = health.onEnterBuilding.Subscribe([&entered] { entered = true; });
    auto exit = health.onExitBuilding.Subscribe([&exited] { exited = true; });

    map.ClickBuilding("Health");
    // Stops in the short stretch between nearing the door and entering, the only time this test is
    // about.
    ASSERT_TRUE(map.world.harness.RunUntil([&map] { return map.player().isNearDestination(); }, 10));
    // False means the message was not shown at once; the count of 1 shows that it was queued and
    // not dropped.
    EXPECT_FALSE(map.game.aide().Show(Note()));
    EXPECT_EQ(map.game.aide().queuedMessageCount(), 1);
    ASSERT_TRUE(map.world.harness.RunUntil([&entered] { return entered; }, 10));
    EXPECT_FALSE(aide->visible());
    EXPECT_FALSE(map.game.turnTimer().active()) << "the clock stays stopped inside";

    ASSERT_TRUE(map.world.harness.RunUntil([&exited] { return exited; }, 10));
    // Nobody calls Show again: the queued message has to come up by itself once the exit has been
    // raised.
    ASSERT_TRUE(map.world.harness.RunUntil([aide] { return aide->visible(); }, 5));
    EXPECT_FALSE(map.game.turnTimer().active()) << "the aide holds the clock on the map";
    EXPECT_FALSE(health.isClickable) << "the map takes no clicks under the aide";
}

TEST(MapView, SettingOffElsewhereGivesAWaitingMessageItsTurn) {
    MapWorld map(true);
    map.game.StartTurn(1);
    map.world.Tick();
    auto* aide = map.world.views->GetView<AideView>();
    ASSERT_NE(aide, nullptr);

    // Taken before the walk, because the current waypoint changes along the route.
    Waypoint* home = map.player().currentWaypoint();
    ASSERT_NE(home, nullptr);
    map.ClickBuilding("Health");
    ASSERT_TRUE(map.world.harness.RunUntil([&map] { return map.player().isNearDestination(); }, 10));
    EXPECT_FALSE(map.game.aide().Show(Note()));
    // Turning back at the door ends the approach without a visit, so one tick is enough to release
    // the queue.
    map.player().SetDestination(*home);
    map.world.Tick();
    EXPECT_TRUE(aide->visible());
    EXPECT_EQ(map.game.aide().queuedMessageCount(), 0);
}

TEST(MapView, BuildingClicksAreOffWhileTheAideIsUpAndBackAfter) {
    MapWorld map(true);
    map.game.StartTurn(1);
    map.world.Tick();
    auto* aide = map.world.views->GetView<AideView>();
    ASSERT_NE(aide, nullptr);
    BuildingControl& health = *map.view().GetBuilding(DepartmentType::Health);
    ASSERT_TRUE(health.isClickable);

    ASSERT_TRUE(map.game.aide().Show(Note()));
    EXPECT_FALSE(health.isClickable);
    EXPECT_FALSE(health.GotoBuilding());
    aide->Hide();
    // Waits for the view to be gone instead of assuming that Hide takes effect at once.
    ASSERT_TRUE(map.world.harness.RunUntil([aide] { return !aide->visible(); }, 5));
    EXPECT_TRUE(health.isClickable);
}

TEST(MapView, AnAideWhoLeavesDuringAVisitLeavesTheClicksOffUntilTheMapIsBack) {
    MapWorld map(true);
    map.game.StartTurn(1);
    map.world.Tick();
    auto* aide = map.world.views->GetView<AideView>();
    ASSERT_NE(aide, nullptr);
    BuildingControl& health = *map.view().GetBuilding(DepartmentType::Health);
    bool entered = false;
    bool exited = false;
    auto enter = health.onEnterBuilding.Subscribe([&entered] { entered = true; });
    auto exit = health.onExitBuilding.Subscribe([&exited] { exited = true; });

    map.ClickBuilding("Health");
    ASSERT_TRUE(map.world.harness.RunUntil([&entered] { return entered; }, 10));
    // Inside the building a message is shown immediately, unlike on the last steps to the door,
    // where it is queued.
    ASSERT_TRUE(map.game.aide().Show(Note()));
    aide->Hide();
    ASSERT_TRUE(map.world.harness.RunUntil([aide] { return !aide->visible(); }, 5));
    // The aide has to be gone while the map is still busy. If the visit had already ended, the
    // next check would say nothing about this case, so the test stops here.
    ASSERT_TRUE(map.game.screens().isMapBusy());
    EXPECT_FALSE(health.isClickable) << "a click now would find the camera still moving";
    EXPECT_FALSE(map.world.Logged("Busy!"));

    ASSERT_TRUE(map.world.harness.RunUntil([&exited] { return exited; }, 10));
    EXPECT_FALSE(map.game.screens().isMapBusy());
    EXPECT_TRUE(health.isClickable);
}

TEST(MapView, EnteringTheCapitolForTheAgendaSpeechAnswersTheOpenInvitation) {
    MapWorld map;
    map.game.session().setCurrentTurn(1); // an agenda-speech turn
    map.game.StartTurn(1);
    map.world.Tick();
    auto invitation = std::make_unique<EventState>();
    invitation->setType(GameEventType::CongressInvitationEvent);
    // The event is moved into the game, so from here on it is looked up by its id.
    const int id = map.game.AddEvent(std::move(invitation)).id();
    map.game.ExecuteEvent(*map.game.session().GetEvent(id));
    ASSERT_EQ(map.game.session().currentCongressInviteId(), id);
    BuildingControl& capitol = *map.view().GetBuilding(DepartmentType::Capitol);
    // The Capitol may need some frames to open after the invitation. Clicking sooner could be
    // refused, and the exit awaited below would then never come.
    ASSERT_TRUE(map.world.harness.RunUntil([&capitol] { return capitol.isAvailable(); }, 2));
    bool exited = false;
    auto exit = capitol.onExitBuilding.Subscribe([&exited] { exited = true; });

    map.ClickBuilding("Capitol");
    ASSERT_TRUE(map.world.harness.RunUntil([&exited] { return exited; }, 20));
    // -1 stands for no open invitation. The event itself stays in the session, marked as complete.
    EXPECT_EQ(map.game.session().currentCongressInviteId(), -1);
    ASSERT_NE(map.game.session().GetEvent(id), nullptr);
    EXPECT_TRUE(map.game.session().GetEvent(id)->isComplete());
}

namespace {

// Gives an empty name when nothing has the focus, so the loops below simply press Tab again.
std::string FocusedBuilding(MapWorld& map) {
    Platform::Focusable* f = map.world.engine.input().focused();
    return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).name() : "";
}

} // namespace

TEST(MapView, TheKeyboardReachesEveryBuildingAndEnterWalksToTheFocusedOne) {
    MapWorld map;
    std::vector<std::string> reached;
    // Ten presses for ten buildings: a stop reached twice, or one that is not a building, would
    // leave a name missing. Sorting makes the order of the stops irrelevant.
    for (int i = 0; i < 10; ++i) {
        map.world.Key(Platform::Key::Tab);
        reached.push_back(FocusedBuilding(map));
    }
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, (std::vector<std::string>{"Airport", "Capitol", "Defense", "Education", "Energy",
                                                 "Health", "Security", "State", "Treasury", "WhiteHouse"}));
    // Relies on Tab coming round again after the last stop. The check above has shown that Health
    // is one of them.
    while (FocusedBuilding(map) != "Health") {
        map.world.Key(Platform::Key::Tab);
    }
    map.world.Key(Platform::Key::Left);
    EXPECT_NE(FocusedBuilding(map), "Health") << "the arrows move across the map";
    // The arrow key moved the focus away, so it is brought back before Enter, which acts on the
    // focused building.
    while (FocusedBuilding(map) != "Health") {
        map.world.Key(Platform::Key::Tab);
    }
    bool destinationSet = false;
    auto sub = map.player().onDestinationSet.Subscribe([&destinationSet] { destinationSet = true; });
    // No separate tick follows: the key press has to be enough to set the destination and start
    // the walk.
    map.world.Key(Platform::Key::Enter);
    EXPECT_TRUE(destinationSet);
    EXPECT_TRUE(map.player().isMoving());
}
