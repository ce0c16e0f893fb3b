/*
 * Adds the map's component types to the registry passed in, one call per type, and keeps no state
 * of its own. A new component type for the map needs its own include and its own Register line
 * here.
 */
#include "views/map/MapComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/map/AvatarControl.h"
#include "views/map/BuildingControl.h"
#include "views/map/BuildingFlashControl.h"
#include "views/map/BuildingTooltipControl.h"
#include "views/map/DisableOnWaypoint.h"
#include "views/map/GameplayView.h"
#include "views/map/HelpView.h"
#include "views/map/PlayerControl.h"
#include "views/map/WaypointCreator.h"

void MapComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<AvatarControl>();
    registry.Register<BuildingControl>();
    registry.Register<BuildingFlashControl>();
    registry.Register<BuildingTooltipControl>();
    registry.Register<DisableOnWaypoint>();
    registry.Register<GameplayView>();
    registry.Register<HelpView>();
    registry.Register<PlayerControl>();
    registry.Register<WaypointCreator>();
}
