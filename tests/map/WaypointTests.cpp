/*
 * Checks waypoints as plain values: what a bare id fills in, how a flag query treats empty and
 * repeated flags, and the exact text a waypoint prints.
 */
#include "map/Waypoint.h"

#include <gtest/gtest.h>

namespace {

TEST(WaypointTest, OneArgumentConstructorMakesANewWaypoint) {
    const Waypoint waypoint(4);
    EXPECT_EQ(waypoint.id, 4);
    EXPECT_EQ(waypoint.name, "New Waypoint");
    EXPECT_EQ(waypoint.position, (Platform::Vec2{0, 0}));
    EXPECT_TRUE(waypoint.connections.empty());
    EXPECT_TRUE(waypoint.flags.empty());
}

TEST(WaypointTest, HasFlagsNeedsEveryGivenFlag) {
    const Waypoint plain(0, "Plain", {1, 2}, {});
    const Waypoint tagged(1, "Tagged", {1, 2}, {Waypoint::Flags::None});
    EXPECT_TRUE(plain.HasFlags({}));
    EXPECT_TRUE(tagged.HasFlags({}));
    EXPECT_FALSE(plain.HasFlags({Waypoint::Flags::None}));
    // A flag repeated in the query asks for nothing extra, so a single None satisfies both.
    EXPECT_TRUE(tagged.HasFlags({Waypoint::Flags::None, Waypoint::Flags::None}));
}

TEST(WaypointTest, ToStringListsConnectionIdsAndFlagNames) {
    Waypoint a(0, "Capitol", {0, 0}, {Waypoint::Flags::None});
    Waypoint b(7, "B", {0, 0}, {});
    Waypoint c(12, "C", {0, 0}, {});
    EXPECT_EQ(a.ToString(), "name:Capitol id:0 connections:  flags: None");
    // These are addresses of locals, so b and c must live as long as a is printed.
    a.connections = {&b, &c};
    EXPECT_EQ(a.ToString(), "name:Capitol id:0 connections: 7, 12 flags: None");
    EXPECT_EQ(b.ToString(), "name:B id:7 connections:  flags: ");
}

} // namespace
