/*
 * Switches its own node off while the player's current waypoint is in a configured list of names,
 * and on again at other waypoints. Awake finds the player through the parent GameplayView and
 * subscribes; without a view or a player the node is left as it is.
 */
#include "views/map/DisableOnWaypoint.h"

#include "map/Waypoint.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"

#include <algorithm>
#include <sstream>

void DisableOnWaypoint::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    // A missing field keeps the current list, while a present but empty one clears it. Names are
    // split at whitespace.
    if (fields.Has("waypoints")) {
        _waypoints.clear();
        std::istringstream names(fields.String("waypoints", ""));
        for (std::string name; names >> name;) {
            _waypoints.push_back(name);
        }
    }
}

void DisableOnWaypoint::Awake() {
    auto* view = node().GetComponentInParent<GameplayView>();
    if (view == nullptr) {
        return;
    }
    // Looked up in the tree, since the view may not have bound its parts yet.
    const std::vector<PlayerControl*> players = view->node().GetComponentsInChildren<PlayerControl>(true);
    if (players.empty()) {
        return;
    }
    _changed = players.front()->onCurrentWaypointChanged.Subscribe(
        [this](const Waypoint& waypoint) { HandleWaypointChanged(waypoint); });
}

void DisableOnWaypoint::HandleWaypointChanged(const Waypoint& waypoint) {
    const bool onListed = std::find(_waypoints.begin(), _waypoints.end(), waypoint.name) != _waypoints.end();
    // The subscription is made in Awake and held by the component, not tied to enabling, so the
    // next waypoint change can still switch the hidden node back on.
    node().SetActive(!onListed);
}
