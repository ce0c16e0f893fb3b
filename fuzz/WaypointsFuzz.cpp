// Any text as the map's waypoint file: a graph, whose routes are then searched, or an error naming
// the file.
#include "FuzzInput.h"

#include "map/WaypointGraphFile.h"
#include "map/WaypointManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    const WaypointGraphFile::Result result =
        WaypointGraphFile::Parse(FuzzInput::Text(data, size), "fuzz.json");
    if (!result.graph) {
        if (result.error.rfind("fuzz.json: ", 0) != 0) {
            FuzzInput::Broken("the error does not name the file: " + result.error);
        }
        return 0;
    }
    WaypointManager manager(result.graph->waypoints);
    Waypoint* start = manager.GetWaypointByName(result.graph->startWaypoint);
    if (start == nullptr) {
        FuzzInput::Broken("the start waypoint of a graph read without error is missing");
    }
    for (auto& [id, waypoint] : manager.waypoints()) {
        manager.FindPath(start, manager.GetWaypointById(id));
    }
    return 0;
}
