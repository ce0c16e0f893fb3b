/*
 * Hands the HUD's view and component classes to the registry, one call per type, so that layouts
 * can name them. A new HUD class meant for a layout needs its include and its own Register line
 * here.
 */
#include "views/hud/HudComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/hud/ClockControl.h"
#include "views/hud/CurrentTaskControl.h"
#include "views/hud/HudView.h"
#include "views/hud/OverlayView.h"
#include "views/hud/PaperSwapControl.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"

void HudComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<ClockControl>();
    registry.Register<CurrentTaskControl>();
    registry.Register<HudView>();
    registry.Register<OverlayView>();
    registry.Register<PaperSwapControl>();
    registry.Register<QueuedTaskControl>();
    registry.Register<SidebarControl>();
    registry.Register<TaskQueueControl>();
}
