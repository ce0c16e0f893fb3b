/*
 * Hands the component classes of the menu screens to the registry by type alone, passing no layout
 * name here; a new component for these screens needs its own line in this list before the registry
 * knows it.
 */
#include "views/menu/MenuComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "views/menu/AvatarSelectionControl.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditScrollerControl.h"
#include "views/menu/CreditsView.h"
#include "views/menu/DisconnectionView.h"
#include "views/menu/LoginView.h"
#include "views/menu/TitleMenuView.h"

void MenuComponents::Register(Platform::ComponentRegistry& registry) {
    registry.Register<AvatarSelectionControl>();
    registry.Register<AvatarSelectionView>();
    registry.Register<CreditScrollerControl>();
    registry.Register<CreditsView>();
    registry.Register<DisconnectionView>();
    registry.Register<LoginView>();
    registry.Register<TitleMenuView>();
}
