/*
 * Builds small graphs by hand and checks how the manager numbers, finds, connects, moves and
 * removes waypoints, and which routes it returns. Most tests describe their graph by names, turn
 * it into a manager with Build, and compare routes as lists of names. Connections are directed,
 * and a route steps from a waypoint to one that lists it, so the search runs from the end back to
 * the start. The lookups by distance and by flag are static and work on plain lists without a
 * manager.
 */
#include "map/WaypointManager.h"

#include "GraphSearch.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MapTests::Names;
using Strings = std::vector<std::string>;

// Connections are written as names here so that the graphs stay readable; the manager itself takes
// ids.
struct Point {
    std::string name;
    Platform::Vec2 position;
    Strings connections;
};

// Builds a manager from points whose connections name other points.
WaypointManager Build(const std::vector<Point>& points) {
    std::vector<WaypointDefinition> definitions;
    for (const Point& point : points) {
        WaypointDefinition definition{point.name, point.position, {}, {}};
        for (const std::string& connection : point.connections) {
            // The loop does not stop at the first match, so a name shared by two points connects
            // to both. A name that matches no point adds nothing and raises no error, so a typing
            // mistake in a test graph shows up only as a missing connection.
            for (std::size_t id = 0; id < points.size(); ++id) {
                if (points[id].name == connection) {
                    // The index can serve as the id because the manager numbers its waypoints from
                    // 0 in the order they are given.
                    definition.connections.push_back(static_cast<int>(id));
                }
            }
        }
        definitions.push_back(definition);
    }
    return WaypointManager(definitions);
}

// A missing route comes back as an empty list, the same as for an unknown name. Use HasRoute where
// the absence of a route is the point.
Strings Route(WaypointManager& manager, const std::string& from, const std::string& to) {
    return Names(manager.FindPath(manager.GetWaypointByName(from), manager.GetWaypointByName(to)));
}

bool HasRoute(WaypointManager& manager, const std::string& from, const std::string& to) {
    return manager.FindPath(manager.GetWaypointByName(from), manager.GetWaypointByName(to)).has_value();
}

TEST(WaypointManagerTest, BuildsIdsInAuthoredOrderWithDirectedConnections) {
    WaypointManager manager = Build({{"A", {0, 0}, {"B", "C"}}, {"B", {1, 0}, {}}, {"C", {2, 0}, {"A"}}});
    ASSERT_EQ(manager.waypoints().size(), 3u);
    const Waypoint* a = manager.GetWaypointById(0);
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(Names(a->connections), (Strings{"B", "C"}));
    // A lists B, but B was given no connections and must not gain one back to A.
    EXPECT_TRUE(manager.GetWaypointById(1)->connections.empty());
    EXPECT_EQ(manager.GetWaypointById(2)->position, (Platform::Vec2{2, 0}));
    EXPECT_EQ(manager.GetWaypointById(3), nullptr);
    // Ids 0 to 2 are taken, so 3 is the next free one.
    EXPECT_EQ(manager.GenerateId(), 3);
}

TEST(WaypointManagerTest, ConnectionToAnUnknownIdIsLoggedAndLeftOut) {
    Strings errors;
    // The listener has to be in place before the manager is built, because the message is logged
    // during construction. It writes to the list by reference, so the list is declared first and
    // outlives it.
    auto listen =
        Platform::Log::onMessage().Subscribe([&](Platform::LogLevel level, const std::string& message) {
            if (level == Platform::LogLevel::Error) {
                errors.push_back(message);
            }
        });
    // The error is expected, so it is kept off the console. The setting belongs to the log and not
    // to this test, so it is turned on again right after the construction.
    Platform::Log::SetPrintToStandardError(false);
    // Of A's two targets, 1 is B and 7 does not exist. Only the bad one is dropped, and the good
    // one before it stays.
    WaypointManager manager({{"A", {0, 0}, {}, {1, 7}}, {"B", {1, 0}, {}, {0}}});
    Platform::Log::SetPrintToStandardError(true);
    EXPECT_EQ(errors, (Strings{"Unable to find waypoint 7"}));
    EXPECT_EQ(Names(manager.GetWaypointById(0)->connections), (Strings{"B"}));
}

TEST(WaypointManagerTest, LineRoutesRunBothWays) {
    WaypointManager manager = Build({{"A", {0, 0}, {"B"}}, {"B", {1, 0}, {"A", "C"}}, {"C", {2, 0}, {"B"}}});
    EXPECT_EQ(Route(manager, "A", "C"), (Strings{"A", "B", "C"}));
    EXPECT_EQ(Route(manager, "C", "A"), (Strings{"C", "B", "A"}));
    // A route from a waypoint to itself holds that waypoint once.
    EXPECT_EQ(Route(manager, "B", "B"), (Strings{"B"}));
}

TEST(WaypointManagerTest, EqualRoutesGoThroughTheNeighbourEnqueuedLast) {
    // From End the search reaches P and Q at the same priority; the later one in End's list is expanded
    // first.
    struct Case {
        Strings endConnections;
        Strings route;
    };
    // P and Q mirror each other, so both routes are equally long. With End listing P then Q, Q is
    // expanded first and becomes the middle step; swapping the two names gives P. The order of
    // connections in the map data therefore decides between equal routes.
    const Case cases[] = {{{"P", "Q"}, {"Start", "Q", "End"}}, {{"Q", "P"}, {"Start", "P", "End"}}};
    for (const Case& c : cases) {
        WaypointManager manager = Build({{"Start", {0, 0}, {"P", "Q"}},
                                         {"P", {1, 1}, {"Start", "End"}},
                                         {"Q", {1, -1}, {"Start", "End"}},
                                         {"End", {2, 0}, c.endConnections}});
        EXPECT_EQ(Route(manager, "Start", "End"), c.route);
    }
}

TEST(WaypointManagerTest, OneWayConnectionIsWalkedTowardTheWaypointListingIt) {
    WaypointManager manager = Build({{"B", {0, 0}, {"C"}}, {"C", {1, 0}, {}}});
    // Starting from its end, C, the search finds an empty list and stops. In the other direction
    // it starts at B, which lists C, and succeeds.
    EXPECT_FALSE(HasRoute(manager, "B", "C"));
    EXPECT_EQ(Route(manager, "C", "B"), (Strings{"C", "B"}));
}

TEST(WaypointManagerTest, IsolatedOrForeignWaypointsHaveNoRoute) {
    WaypointManager manager = Build({{"A", {0, 0}, {"B"}}, {"B", {1, 0}, {"A"}}, {"Island", {5, 5}, {}}});
    EXPECT_FALSE(HasRoute(manager, "A", "Island"));
    EXPECT_FALSE(HasRoute(manager, "Island", "A"));
    // Having no connections does not matter when start and end are the same.
    EXPECT_EQ(Route(manager, "Island", "Island"), (Strings{"Island"}));

    // This object has the id and the name of the real A but does not belong to the manager, so
    // matching on either would wrongly find a route.
    Waypoint stranger(0, "A", {0, 0}, {});
    EXPECT_FALSE(manager.FindPath(&stranger, manager.GetWaypointByName("B")).has_value());
    EXPECT_FALSE(manager.FindPath(nullptr, manager.GetWaypointByName("B")).has_value());

    // Here the unmanaged waypoint is reachable: connecting it puts it in B's list, and the search
    // from B meets it on the way to A. It must not disturb the route.
    Waypoint outsider(7, "Outsider", {0, 1}, {});
    WaypointManager::ConnectWaypoints(manager.GetWaypointByName("B"), &outsider);
    EXPECT_EQ(Route(manager, "A", "B"), (Strings{"A", "B"}));
}

TEST(WaypointManagerTest, SelfLoopNeverChangesARoute) {
    // Each waypoint lists itself, and B does so twice, once before and once after its real
    // neighbours. None of these may appear as a repeated step.
    WaypointManager manager =
        Build({{"A", {0, 0}, {"A", "B"}}, {"B", {1, 0}, {"B", "A", "C", "B"}}, {"C", {2, 0}, {"C", "B"}}});
    EXPECT_EQ(Route(manager, "A", "C"), (Strings{"A", "B", "C"}));
    EXPECT_EQ(Route(manager, "C", "A"), (Strings{"C", "B", "A"}));
}

TEST(WaypointManagerTest, FindsTheShortestRouteNotTheFewestSteps) {
    // A direct street with a bend in it against three short hops.
    WaypointManager manager = Build({{"Start", {0, 0}, {"Bend", "H1"}},
                                     {"Bend", {2, 4}, {"Start", "End"}},
                                     {"H1", {1, 0.2f}, {"Start", "H2"}},
                                     {"H2", {2, 0.2f}, {"H1", "H3"}},
                                     {"H3", {3, 0.2f}, {"H2", "End"}},
                                     {"End", {4, 0}, {"Bend", "H3"}}});
    // Both legs by way of Bend are about 4.47 long, 8.94 in total. The hops are about 1.02, 1, 1
    // and 1.02, so 4.04 in total, and win despite having two more steps.
    EXPECT_EQ(Route(manager, "Start", "End"), (Strings{"Start", "H1", "H2", "H3", "End"}));
}

TEST(WaypointManagerTest, UpdatedPositionsChangeRoutes) {
    WaypointManager manager = Build({{"Start", {0, 0}, {"North", "South"}},
                                     {"North", {1, 1}, {"Start", "End"}},
                                     {"South", {1, -3}, {"Start", "End"}},
                                     {"End", {2, 0}, {"North", "South"}}});
    EXPECT_EQ(Route(manager, "Start", "End"), (Strings{"Start", "North", "End"}));
    // Flipping the sign of y moves North to (1, -1) and South to (1, 3). Distances are unchanged
    // by the mirroring, so North still wins, with about 2.83 against 6.32.
    manager.UpdatePositions([](const Waypoint& waypoint) {
        return Platform::Vec2{waypoint.position.x, -waypoint.position.y};
    });
    EXPECT_EQ(manager.GetWaypointByName("South")->position, (Platform::Vec2{1, 3}));
    EXPECT_EQ(Route(manager, "Start", "End"), (Strings{"Start", "North", "End"}));
    // Now only North moves, to (1, 5). Its route grows to about 10.20 while the one through South
    // stays at 6.32, so a result kept from the earlier searches would be wrong.
    manager.UpdatePositions([](const Waypoint& waypoint) {
        return waypoint.name == "North" ? Platform::Vec2{1, 5} : waypoint.position;
    });
    EXPECT_EQ(Route(manager, "Start", "End"), (Strings{"Start", "South", "End"}));
}

TEST(WaypointManagerTest, RemoveWaypointLeavesNoConnectionToIt) {
    // A and D list C, but C lists only B. Removal therefore has to look through the lists of all
    // waypoints; following C's own connections would leave A and D pointing at it.
    WaypointManager manager = Build(
        {{"A", {0, 0}, {"B", "C"}}, {"B", {1, 0}, {"A", "C"}}, {"C", {2, 0}, {"B"}}, {"D", {3, 0}, {"C"}}});
    Waypoint* c = manager.GetWaypointByName("C");
    // The pointer is not used after this call. The checks below look C up again by name and by id.
    manager.RemoveWaypoint(c);
    EXPECT_EQ(manager.GetWaypointByName("C"), nullptr);
    // The id stays vacant: D, which had id 3, does not move down to fill it.
    EXPECT_EQ(manager.GetWaypointById(2), nullptr);
    EXPECT_EQ(Names(manager.GetWaypointByName("A")->connections), (Strings{"B"}));
    EXPECT_EQ(Names(manager.GetWaypointByName("B")->connections), (Strings{"A"}));
    EXPECT_TRUE(manager.GetWaypointByName("D")->connections.empty());
    EXPECT_EQ(Route(manager, "A", "B"), (Strings{"A", "B"}));
}

TEST(WaypointManagerTest, ConnectWaypointsAddsBothDirectionsOnce) {
    WaypointManager manager = Build({{"A", {0, 0}, {"B"}}, {"B", {1, 0}, {}}, {"C", {2, 0}, {}}});
    Waypoint* a = manager.GetWaypointByName("A");
    Waypoint* b = manager.GetWaypointByName("B");
    Waypoint* c = manager.GetWaypointByName("C");
    // A already lists B, and B is passed twice, yet A ends with B and C once each. B and C had
    // empty lists, and each gains A.
    WaypointManager::ConnectWaypointList(a, {b, c, b});
    EXPECT_EQ(Names(a->connections), (Strings{"B", "C"}));
    EXPECT_EQ(Names(b->connections), (Strings{"A"}));
    EXPECT_EQ(Names(c->connections), (Strings{"A"}));
}

TEST(WaypointManagerTest, LooksUpByNameInIdOrder) {
    WaypointManager manager = Build({{"Door", {0, 0}, {}}, {"Street", {1, 0}, {}}, {"Door", {2, 0}, {}}});
    // Two waypoints share this name, with ids 0 and 2, and the lower id is returned. The next
    // check shows that case matters.
    EXPECT_EQ(manager.GetWaypointByName("Door")->id, 0);
    EXPECT_EQ(manager.GetWaypointByName("door"), nullptr);
    EXPECT_EQ(manager.GetWaypointByName(""), nullptr);
}

TEST(WaypointManagerTest, NearestWaypointPrefersTheEarlierOnEqualDistances) {
    Waypoint left(0, "Left", {-1, 0}, {});
    Waypoint right(1, "Right", {1, 0}, {});
    Waypoint far(2, "Far", {5, 5}, {});
    // Left and Right are both 1 away from the origin, so the one that comes first in the list
    // wins, whatever its id.
    EXPECT_EQ(WaypointManager::GetNearestWaypoint({0, 0}, {&far, &right, &left}), &right);
    EXPECT_EQ(WaypointManager::GetNearestWaypoint({0, 0}, {&left, &right}), &left);
    // Far is about 1.41 away and Left about 6.40, so being first in the list does not help when
    // the distances differ.
    EXPECT_EQ(WaypointManager::GetNearestWaypoint({4, 4}, {&left, &far}), &far);
    EXPECT_EQ(WaypointManager::GetNearestWaypoint({0, 0}, {}), nullptr);
}

TEST(WaypointManagerTest, FlagQueriesKeepListOrder) {
    Waypoint plain(0, "Plain", {0, 0}, {});
    Waypoint tagged(1, "Tagged", {0, 0}, {Waypoint::Flags::None});
    Waypoint other(2, "Other", {0, 0}, {Waypoint::Flags::None});
    // This list is not empty: it asks for the flag called None. A waypoint without flags, such as
    // Plain, does not match it.
    const std::vector<Waypoint::Flags> none{Waypoint::Flags::None};
    // Other comes before Tagged in the list and is returned, although its id is higher.
    EXPECT_EQ(WaypointManager::GetWaypointWithFlags(none, {&plain, &other, &tagged}), &other);
    EXPECT_EQ(WaypointManager::GetWaypointWithFlags(none, {&plain}), nullptr);
    // With no flags asked for, every waypoint qualifies and the first one is returned.
    EXPECT_EQ(WaypointManager::GetWaypointWithFlags({}, {&plain, &other}), &plain);
    EXPECT_EQ(WaypointManager::GetWaypointsWithFlags(none, {&tagged, &plain, &other}),
              (std::vector<Waypoint*>{&tagged, &other}));
    EXPECT_TRUE(WaypointManager::GetWaypointsWithFlags(none, {}).empty());
}

} // namespace
