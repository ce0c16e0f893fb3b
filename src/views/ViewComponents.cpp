/*
 * Hands one registry to the registration of the shared controls and then of each screen group, so
 * a component added to a listed group needs no change here, while a new group does.
 */
#include "views/ViewComponents.h"

#include "views/common/CommonComponents.h"
#include "views/hud/HudComponents.h"
#include "views/end/EndComponents.h"
#include "views/map/MapComponents.h"
#include "views/menu/MenuComponents.h"
#include "views/papers/PaperComponents.h"
#include "views/tasks/TaskComponents.h"

void ViewComponents::Register(Platform::ComponentRegistry& registry) {
    CommonComponents::Register(registry);
    MenuComponents::Register(registry);
    MapComponents::Register(registry);
    TaskComponents::Register(registry);
    PaperComponents::Register(registry);
    HudComponents::Register(registry);
    EndComponents::Register(registry);
}
