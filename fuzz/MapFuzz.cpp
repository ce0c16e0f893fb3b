// Any text as each of the map's two data files: the waypoint file, whose graph is then searched for
// routes, and the ground's tile grid. Each gives its data or an error naming the file.
#include "FuzzInput.h"

#include "map/WaypointGraphFile.h"
#include "map/WaypointManager.h"
#include "platform/ui/TileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    const std::string text = FuzzInput::Text(data, size);

    Platform::TileGrid ground;
    std::string error;
    if (!ground.Parse(text, "map/ground.json", error) &&
        (error.rfind("map/ground.json: ", 0) != 0 || !ground.tiles().empty())) {
        FuzzInput::Broken("a refused grid keeps tiles or does not name the file: " + error);
    }

    const WaypointGraphFile::Result result = WaypointGraphFile::Parse(text, "map/waypoints.json");
    if (!result.graph) {
        if (result.error.rfind("map/waypoints.json: ", 0) != 0) {
            FuzzInput::Broken("the error does not name the file: " + result.error);
        }
        return 0;
    }
    WaypointManager manager(result.graph->waypoints);
    Waypoint* start = manager.GetWaypointByName(result.graph->startWaypoint);
    if (start == nullptr) {
        FuzzInput::Broken("the start waypoint of a graph read without error is missing");
    }
    for (const auto& [id, waypoint] : manager.waypoints()) {
        manager.FindPath(start, manager.GetWaypointById(id));
    }
    return 0;
}
