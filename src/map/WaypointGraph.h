#pragma once

#include "map/WaypointDefinition.h"

#include <string>
#include <vector>

// The authored map graph: the waypoints in id order and the one the President starts a turn on.
struct WaypointGraph {
    std::string startWaypoint;
    std::vector<WaypointDefinition> waypoints;
};
