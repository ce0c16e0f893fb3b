/*
 * Ties the map's component classes to the names by which layouts refer to them. The strings must
 * match those in the layouts, so renaming a class does not by itself call for a new string.
 * Registration has to precede loading a layout that uses them.
 */
#include "map/MapComponents.h"

#include "map/AvatarControl.h"
#include "map/BuildingControl.h"
#include "map/BuildingFlashControl.h"
#include "map/DisableOnWaypoint.h"
#include "map/GameplayView.h"
#include "map/PlayerControl.h"
#include "map/WaypointCreator.h"
#include "platform/resource/ComponentRegistry.h"

void MapComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<AvatarControl>("AvatarControl");
    registry.Register<BuildingControl>("BuildingControl");
    registry.Register<BuildingFlashControl>("BuildingFlashControl");
    registry.Register<DisableOnWaypoint>("DisableOnWaypoint");
    registry.Register<GameplayView>("GameplayView");
    registry.Register<PlayerControl>("PlayerControl");
    registry.Register<WaypointCreator>("WaypointCreator");
}
