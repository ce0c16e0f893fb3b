#pragma once

#include "map/Waypoint.h"
#include "map/WaypointDefinition.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// The walking graph of the capital map: built once from the authored waypoints, searched for routes.
class WaypointManager {
public:
    // Ids are handed out in list order (0, 1, 2, ...), which makes the authored order part of the save
    // format. A connection to an id outside the list is logged and left out.
    explicit WaypointManager(const std::vector<WaypointDefinition>& definitions);

    WaypointManager(const WaypointManager&) = delete;
    WaypointManager& operator=(const WaypointManager&) = delete;
    WaypointManager(WaypointManager&&) = default;
    WaypointManager& operator=(WaypointManager&&) = default;

    const std::map<int, Waypoint>& waypoints() const { return _waypoints; }

    // Moves every waypoint to where the map now draws it.
    void UpdatePositions(const std::function<Platform::Vec2(const Waypoint&)>& currentPosition);
    int GenerateId();

    // The route start, ..., end, where each waypoint lists the one before it among its connections;
    // none when there is no route or a waypoint is not of this graph.
    std::optional<std::vector<Waypoint*>> FindPath(Waypoint* startWaypoint, Waypoint* endWaypoint);

    void RemoveWaypoint(Waypoint* waypoint);
    static void ConnectWaypoints(Waypoint* waypoint1, Waypoint* waypoint2);
    static void ConnectWaypointList(Waypoint* waypoint, const std::vector<Waypoint*>& list);

    Waypoint* GetWaypointById(int id);
    // The first waypoint in id order with exactly this name.
    Waypoint* GetWaypointByName(std::string_view name);

    // Of the list, the waypoint nearest to the position; the earlier one on equal distances.
    static Waypoint* GetNearestWaypoint(Platform::Vec2 position, const std::vector<Waypoint*>& waypoints);
    static Waypoint* GetWaypointWithFlags(const std::vector<Waypoint::Flags>& flags,
                                          const std::vector<Waypoint*>& waypoints);
    static std::vector<Waypoint*> GetWaypointsWithFlags(const std::vector<Waypoint::Flags>& flags,
                                                        const std::vector<Waypoint*>& waypoints);

private:
    bool Owns(const Waypoint* waypoint) const;

    std::map<int, Waypoint> _waypoints;
    int _lastId = -1;
};
