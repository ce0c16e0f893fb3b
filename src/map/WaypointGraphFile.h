#pragma once

#include "map/WaypointGraph.h"

#include <optional>
#include <string>
#include <string_view>

// Reads the map graph from JSON:
//
//     { "startWaypoint": "WhiteHouse",
//       "waypoints": [ { "name": "WhiteHouse", "position": { "x": 0, "y": -1 }, "flags": ["None"],
//                        "connections": ["PennsylvaniaAve"] }, ... ] }
//
// Waypoints are listed in id order; "flags" may be left out; connections name other waypoints and are
// directed as written, so a two-way street is listed on both ends. A broken file yields no graph and a
// message naming the file, the waypoint and the problem.
class WaypointGraphFile {
public:
    struct Result {
        std::optional<WaypointGraph> graph;
        std::string error;
    };

    static Result Parse(std::string_view text, const std::string& source);
    static Result Load(const std::string& path);
};
