#pragma once

#include "map/Waypoint.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <vector>

// A waypoint of the walking graph as it stands on the map: its node is named after the waypoint and
// sits where the map draws it. The gameplay view makes one per waypoint of the graph file.
class WaypointCreator : public Platform::Component {
    FT_COMPONENT(WaypointCreator)

public:
    // Size of the marker an editor draws; no effect in play.
    static constexpr float RADIUS = 0.15f;

    int id = -1;
    std::vector<Waypoint::Flags> flags;
    std::vector<WaypointCreator*> connections;
};
