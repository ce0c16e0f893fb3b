/*
 * Builds and owns the walking graph and finds routes through it. Waypoints live in a map keyed by
 * id, while connections and results are plain pointers into that map, so they hold only while the
 * entry exists. Operations that depend on ownership ask Owns first. Distances are computed from
 * the current positions during a search, so a route found after UpdatePositions reflects the moved
 * points.
 */
#include "map/WaypointManager.h"

#include "platform/service/Log.h"
#include "util/PriorityQueue.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

float Distance(const Waypoint& a, const Waypoint& b) {
    return (a.position - b.position).length();
}

} // namespace

WaypointManager::WaypointManager(const std::vector<WaypointDefinition>& definitions) {
    // Keeps the waypoints in the order of the definitions, so created[i] belongs to definitions[i]
    // in the second pass.
    std::vector<Waypoint*> created;
    created.reserve(definitions.size());
    for (const WaypointDefinition& definition : definitions) {
        const int id = GenerateId();
        auto entry =
            _waypoints.try_emplace(id, id, definition.name, definition.position, definition.flags).first;
        created.push_back(&entry->second);
    }
    // Connecting waits until all waypoints exist, since a definition may name a later one. The
    // lookup needs the generated ids to match the ids used in the definitions. An id that is not
    // found is logged and skipped, and the rest of the graph is still built.
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        for (int connection : definitions[i].connections) {
            Waypoint* neighbour = GetWaypointById(connection);
            if (neighbour == nullptr) {
                Platform::Log::Error("Unable to find waypoint " + std::to_string(connection));
                continue;
            }
            created[i]->connections.push_back(neighbour);
        }
    }
}

void WaypointManager::UpdatePositions(const std::function<Platform::Vec2(const Waypoint&)>& currentPosition) {
    for (auto& [id, waypoint] : _waypoints) {
        // The callback still sees the waypoint's old position. Connections are untouched.
        waypoint.position = currentPosition(waypoint);
    }
}

int WaypointManager::GenerateId() {
    // Ids only grow and are not used again after a removal, so _lastId remains the upper bound
    // that FindPath needs.
    return ++_lastId;
}

// An A* search that starts at the end waypoint and works towards the start. Each predecessor is
// therefore the next step towards the end, and the route can be read off without reversing it. It
// gives nothing for a null or foreign waypoint or when the start is not reached; if both are the
// same, the route is that one waypoint.
std::optional<std::vector<Waypoint*>> WaypointManager::FindPath(Waypoint* startWaypoint,
                                                                Waypoint* endWaypoint) {
    if (!Owns(startWaypoint) || !Owns(endWaypoint)) {
        return std::nullopt;
    }
    // Ids never exceed _lastId, so plain arrays indexed by id hold the search state.
    const std::size_t slots = static_cast<std::size_t>(_lastId) + 1;
    std::vector<Waypoint*> predecessor(slots, nullptr);
    std::vector<float> cost(slots, 0.0f);
    std::vector<bool> reached(slots, false);

    Utils::PriorityQueue<Waypoint*> frontier(_waypoints.size());
    frontier.Enqueue(endWaypoint, 0);
    reached[static_cast<std::size_t>(endWaypoint->id)] = true;
    bool found = false;
    while (frontier.Count() > 0) {
        Waypoint* current = frontier.Dequeue();
        // Stops when the start leaves the queue, not when it is first reached, because a shorter
        // way to it may still turn up before that.
        if (current == startWaypoint) {
            found = true;
            break;
        }
        const float currentCost = cost[static_cast<std::size_t>(current->id)];
        for (Waypoint* neighbour : current->connections) {
            // ConnectWaypoints may link in a waypoint of another graph; routes stay inside this one.
            if (!Owns(neighbour)) {
                continue;
            }
            const auto slot = static_cast<std::size_t>(neighbour->id);
            const float newCost = currentCost + Distance(*current, *neighbour);
            // The reached flag is needed because an unvisited slot also has cost 0. A cheaper way
            // queues the waypoint again; its older entry comes out later and improves nothing.
            if (!reached[slot] || newCost < cost[slot]) {
                reached[slot] = true;
                cost[slot] = newCost;
                predecessor[slot] = current;
                // The priority adds the straight line to the start, which is never longer than the
                // way still to go. A cost of 7 with 5 left in a straight line gives 12.
                frontier.Enqueue(neighbour, newCost + Distance(*neighbour, *startWaypoint));
            }
        }
    }
    if (!found) {
        return std::nullopt;
    }
    std::vector<Waypoint*> route;
    // The end waypoint costs 0 and cannot be improved, so its predecessor stays null and ends the
    // loop.
    for (Waypoint* step = startWaypoint; step != nullptr;
         step = predecessor[static_cast<std::size_t>(step->id)]) {
        route.push_back(step);
    }
    return route;
}

void WaypointManager::RemoveWaypoint(Waypoint* waypoint) {
    if (!Owns(waypoint)) {
        return;
    }
    // Every list is cleaned, not only the neighbours', so a one-way connection cannot dangle.
    for (auto& [id, other] : _waypoints) {
        auto& list = other.connections;
        list.erase(std::remove(list.begin(), list.end(), waypoint), list.end());
    }
    // Destroys the waypoint, so pointers to it kept elsewhere, such as in an earlier route, must
    // no longer be used.
    _waypoints.erase(waypoint->id);
}

// Links both ways and adds only what is missing, so repeating the call changes nothing. Neither
// pointer may be null, and ownership is not checked.
void WaypointManager::ConnectWaypoints(Waypoint* waypoint1, Waypoint* waypoint2) {
    auto connect = [](Waypoint* from, Waypoint* to) {
        if (std::find(from->connections.begin(), from->connections.end(), to) == from->connections.end()) {
            from->connections.push_back(to);
        }
    };
    connect(waypoint1, waypoint2);
    connect(waypoint2, waypoint1);
}

void WaypointManager::ConnectWaypointList(Waypoint* waypoint, const std::vector<Waypoint*>& list) {
    for (Waypoint* other : list) {
        ConnectWaypoints(waypoint, other);
    }
}

Waypoint* WaypointManager::GetWaypointById(int id) {
    auto found = _waypoints.find(id);
    return found == _waypoints.end() ? nullptr : &found->second;
}

// A linear search; if several waypoints share a name, the first in the map's order is returned.
Waypoint* WaypointManager::GetWaypointByName(std::string_view name) {
    for (auto& [id, waypoint] : _waypoints) {
        if (waypoint.name == name) {
            return &waypoint;
        }
    }
    return nullptr;
}

// Looks through the given list, not the manager's own map. The earlier of two equally near
// waypoints wins, and an empty list gives null.
Waypoint* WaypointManager::GetNearestWaypoint(Platform::Vec2 position,
                                              const std::vector<Waypoint*>& waypoints) {
    Waypoint* nearest = nullptr;
    float nearestDistance = 0;
    for (Waypoint* waypoint : waypoints) {
        const float distance = (waypoint->position - position).length();
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = waypoint;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The first match in list order, or null. With no flags required, that is simply the first
// waypoint.
Waypoint* WaypointManager::GetWaypointWithFlags(const std::vector<Waypoint::Flags>& flags,
                                                const std::vector<Waypoint*>& waypoints) {
    for (Waypoint* waypoint : waypoints) {
        if (waypoint->HasFlags(flags)) {
            return waypoint;
        }
    }
    return nullptr;
}

std::vector<Waypoint*> WaypointManager::GetWaypointsWithFlags(const std::vector<Waypoint::Flags>& flags,
                                                              const std::vector<Waypoint*>& waypoints) {
    std::vector<Waypoint*> matching;
    for (Waypoint* waypoint : waypoints) {
        if (waypoint->HasFlags(flags)) {
            matching.push_back(waypoint);
        }
    }
    return matching;
}

bool WaypointManager::Owns(const Waypoint* waypoint) const {
    if (waypoint == nullptr) {
        return false;
    }
    auto found = _waypoints.find(waypoint->id);
    // A waypoint of another graph may carry the same id, so the address has to match as well. The
    // id is read through the pointer, which must therefore still be alive.
    return found != _waypoints.end() && &found->second == waypoint;
}
