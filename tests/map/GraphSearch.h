#pragma once

#include "map/WaypointManager.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace MapTests {

// Names of the waypoints along a route.
inline std::vector<std::string> Names(const std::optional<std::vector<Waypoint*>>& route) {
    std::vector<std::string> names;
    if (route) {
        for (const Waypoint* waypoint : *route) {
            names.push_back(waypoint->name);
        }
    }
    return names;
}

inline float RouteLength(const std::vector<Waypoint*>& route) {
    float length = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        length += (route[i]->position - route[i - 1]->position).length();
    }
    return length;
}

// Shortest distances to `end` walking routes the way the manager returns them (each step's waypoint lists
// the one before it), by plain relaxation: an independent check of the search.
inline std::map<int, float> DistancesTo(const WaypointManager& manager, int end) {
    std::map<int, float> distance;
    for (const auto& [id, waypoint] : manager.waypoints()) {
        distance[id] = std::numeric_limits<float>::infinity();
    }
    distance[end] = 0;
    for (std::size_t round = 0; round < manager.waypoints().size(); ++round) {
        for (const auto& [id, waypoint] : manager.waypoints()) {
            for (const Waypoint* next : waypoint.connections) {
                const float through = distance[id] + (waypoint.position - next->position).length();
                if (through < distance[next->id]) {
                    distance[next->id] = through;
                }
            }
        }
    }
    return distance;
}

} // namespace MapTests
