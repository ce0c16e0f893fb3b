/*
 * Times the path search on the shipped waypoint graph for its most distant pair of points. The
 * graph is loaded and the pair found by trying all combinations before the timing starts; the loop
 * then repeats that single search.
 */
#include "map/WaypointGraphFile.h"
#include "map/WaypointManager.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

// Sums the straight distances between neighbours on the route. A route of one point or none has
// length 0.
float RouteLength(const std::vector<Waypoint*>& route) {
    float length = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        length += (route[i]->position - route[i - 1]->position).length();
    }
    return length;
}

// The pair of waypoints whose shortest route is the longest walk on the map.
std::pair<Waypoint*, Waypoint*> FarthestPair(WaypointManager& manager) {
    std::pair<Waypoint*, Waypoint*> farthest{nullptr, nullptr};
    // Starts below zero so that even a route of length 0 is accepted. Later routes must be
    // strictly longer, so the first of several equal ones is kept.
    float longest = -1;
    for (const auto& [startId, start] : manager.waypoints()) {
        for (const auto& [endId, end] : manager.waypoints()) {
            Waypoint* from = manager.GetWaypointById(startId);
            Waypoint* to = manager.GetWaypointById(endId);
            // Runs for each ordered pair, so 100 waypoints mean 10,000 searches. Pairs without a
            // route are passed over.
            const auto route = manager.FindPath(from, to);
            if (route && RouteLength(*route) > longest) {
                longest = RouteLength(*route);
                farthest = {from, to};
            }
        }
    }
    return farthest;
}

void BM_FindPathAcrossTheMap(benchmark::State& state) {
    const auto file = WaypointGraphFile::Load(FT_ASSET_DIR "/map/waypoints.json");
    if (!file.graph) {
        state.SkipWithError(file.error.c_str());
        return;
    }
    WaypointManager manager(file.graph->waypoints);
    const auto [from, to] = FarthestPair(manager);
    // Names the chosen pair in the report, since a changed map can select another pair and make
    // results incomparable.
    state.SetLabel(from->name + " -> " + to->name);
    for (auto _ : state) {
        auto route = manager.FindPath(from, to);
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(BM_FindPathAcrossTheMap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
