/*
 * Checks the game's own waypoint map rather than made-up graphs. The file is loaded once for the
 * whole suite, and each test builds a fresh manager from that shared graph. The tests cover the
 * named doors, two-way streets, every pair of start and end against an independently computed
 * distance, and a few routes written out in full.
 */
#include "map/WaypointGraphFile.h"
#include "map/WaypointManager.h"

#include "GraphSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using MapTests::Names;
using Strings = std::vector<std::string>;

class ShippedWaypointsTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from this function only, which leaves the graph null for SetUp to
    // catch.
    static void SetUpTestSuite() {
        const auto result = WaypointGraphFile::Load(FT_ASSET_DIR "/map/waypoints.json");
        ASSERT_TRUE(result.graph) << result.error;
        graph = new WaypointGraph(*result.graph);
    }
    static void TearDownTestSuite() {
        delete graph;
        graph = nullptr;
    }

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can use the graph
        // and the manager without checking them.
        ASSERT_NE(graph, nullptr);
        manager = std::make_unique<WaypointManager>(graph->waypoints);
    }

    Strings Route(const std::string& from, const std::string& to) {
        return Names(manager->FindPath(manager->GetWaypointByName(from), manager->GetWaypointByName(to)));
    }

    // Static because the suite functions have no fixture object to work on. It owns the graph from
    // SetUpTestSuite until TearDownTestSuite.
    static inline WaypointGraph* graph = nullptr;
    std::unique_ptr<WaypointManager> manager;
};

TEST_F(ShippedWaypointsTest, EveryBuildingHasItsDoorAndTheTurnStartsAtTheWhiteHouse) {
    EXPECT_EQ(graph->startWaypoint, "WhiteHouse");
    for (const char* door : {"Defense", "Health", "Treasury", "Education", "Energy", "Security", "WhiteHouse",
                             "Capitol", "State", "Airport"}) {
        EXPECT_NE(manager->GetWaypointByName(door), nullptr) << door;
    }
}

TEST_F(ShippedWaypointsTest, StreetsAreTwoWay) {
    for (const auto& [id, waypoint] : manager->waypoints()) {
        for (const Waypoint* next : waypoint.connections) {
            // A waypoint listing itself would pass the way-back check below, since it finds itself
            // in its own list, so it is ruled out separately.
            EXPECT_NE(next, &waypoint) << waypoint.name;
            const auto& back = next->connections;
            EXPECT_NE(std::find(back.begin(), back.end(), &waypoint), back.end())
                << waypoint.name << " -> " << next->name << " has no way back";
        }
    }
}

TEST_F(ShippedWaypointsTest, EveryRouteExistsAndIsShortest) {
    for (const auto& [endId, end] : manager->waypoints()) {
        // One relaxation gives the distances from every start to this end, so it runs once per end
        // and not once per pair.
        const auto distance = MapTests::DistancesTo(*manager, endId);
        for (const auto& [startId, start] : manager->waypoints()) {
            const auto route =
                manager->FindPath(manager->GetWaypointById(startId), manager->GetWaypointById(endId));
            // This has to be an ASSERT, since the lines below dereference the route.
            ASSERT_TRUE(route) << start.name << " -> " << end.name;
            EXPECT_EQ(route->front(), &start);
            EXPECT_EQ(route->back(), &end);
            for (std::size_t i = 1; i < route->size(); ++i) {
                // Routes are walked against the stored lists: each waypoint must list the one
                // before it. When start and end are the same the route has one entry, and this
                // loop does not run.
                const auto& listed = (*route)[i]->connections;
                EXPECT_NE(std::find(listed.begin(), listed.end(), (*route)[i - 1]), listed.end());
            }
            // Lengths are compared, not names, because two different routes may be equally short.
            // The tolerance absorbs rounding from adding the same steps in a different order.
            EXPECT_NEAR(MapTests::RouteLength(*route), distance.at(startId), 1e-4f)
                << start.name << " -> " << end.name;
        }
    }
}

TEST_F(ShippedWaypointsTest, WalksBetweenBuildingsAlongTheStreets) {
    // Pairs with a single shortest route; a reversed route walks the same streets back.
    const Strings routes[] = {
        {"WhiteHouse", "SouthAve4", "SouthAve3", "SecurityPath", "Security"},
        {"Energy", "NorthAve7", "NorthAve6", "MallWest", "SouthAve6", "SouthAve5", "SouthAve4", "WhiteHouse"},
        {"Capitol", "CapitolPath", "CapitolPlaza", "NorthAve9", "NorthAve8", "NorthAve7", "Energy"},
        {"Airport", "AirportRoad", "WestStMid", "SouthAve0", "SouthAve1", "DefensePath", "Defense"},
    };
    for (const Strings& route : routes) {
        EXPECT_EQ(Route(route.front(), route.back()), route);
        // For the first row this asks for Security to WhiteHouse and expects the same five names
        // in reverse.
        const Strings back(route.rbegin(), route.rend());
        EXPECT_EQ(Route(back.front(), back.back()), back);
    }
}

} // namespace
