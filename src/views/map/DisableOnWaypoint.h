#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>
#include <utility>
#include <vector>

class Waypoint;

// Hides map decoration while the President stands on one of the named waypoints.
// Layout: <DisableOnWaypoint waypoints="WhiteHouse SouthAve4"/> anywhere under the gameplay view.
class DisableOnWaypoint : public Platform::Component {
    FT_COMPONENT(DisableOnWaypoint)

public:
    void Configure(const Platform::LayoutFields& fields) override;
    void HandleWaypointChanged(const Waypoint& waypoint);

    const std::vector<std::string>& waypoints() const { return _waypoints; }
    void setWaypoints(std::vector<std::string> names) { _waypoints = std::move(names); }

protected:
    void Awake() override;

private:
    std::vector<std::string> _waypoints;
    Platform::Subscription _changed;
};
