#pragma once

#include "map/Waypoint.h"

#include <string>
#include <vector>

// One authored waypoint, from which the manager builds the graph. Its id is its index in the authored
// list; connections name other waypoints by id and are directed as written.
struct WaypointDefinition {
    std::string name;
    Platform::Vec2 position;
    std::vector<Waypoint::Flags> flags;
    std::vector<int> connections;
};
