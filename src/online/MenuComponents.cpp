/*
 * Links the menu's view and control types to the text names under which the component registry can
 * find them.
 */
#include "online/MenuComponents.h"

#include "map/AvatarSelectionControl.h"
#include "map/AvatarSelectionView.h"
#include "online/CreditScrollerControl.h"
#include "online/CreditsView.h"
#include "online/DisconnectionView.h"
#include "online/LoginView.h"
#include "online/TitleMenuView.h"
#include "platform/resource/ComponentRegistry.h"

void MenuComponents::Register(Platform::ComponentRegistry& registry) {
    // The names are plain strings, so renaming a class does not change them; a layout that uses a
    // name depends on its exact spelling here.
    registry.Register<TitleMenuView>("TitleMenuView");
    registry.Register<LoginView>("LoginView");
    registry.Register<DisconnectionView>("DisconnectionView");
    registry.Register<CreditsView>("CreditsView");
    registry.Register<CreditScrollerControl>("CreditScrollerControl");
    registry.Register<AvatarSelectionView>("AvatarSelectionView");
    registry.Register<AvatarSelectionControl>("AvatarSelectionControl");
}
