/*
 * Adds six component types to the registry the caller passes in and keeps no state of its own, so
 * another shared view needs both its include and a Register line here.
 */
#include "views/common/CommonComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/common/AvatarFrontControl.h"
#include "views/common/GenericMessageView.h"
#include "views/common/LoadingView.h"
#include "views/common/MuteToggleControl.h"
#include "views/common/SettingsView.h"
#include "views/common/ShowViewButton.h"

void CommonComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<AvatarFrontControl>();
    registry.Register<GenericMessageView>();
    registry.Register<LoadingView>();
    registry.Register<MuteToggleControl>();
    registry.Register<SettingsView>();
    registry.Register<ShowViewButton>();
}
