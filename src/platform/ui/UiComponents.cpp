/*
 * Hands each UI component type to the component registry through one templated call per type,
 * without keeping any state of its own.
 */
#include "platform/ui/UiComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "platform/ui/AtTextSize.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayout.h"

namespace Platform {

// The types are named one by one, so a new UI component class is not registered by this function
// until it gets both a line here and its include above. Keeping the calls in the same alphabetical
// order as the includes makes a missing one easy to spot.
void UiComponents::Register(ComponentRegistry& registry) {
    registry.Register<AtTextSize>();
    registry.Register<Button>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<FocusRing>();
    registry.Register<FocusScope>();
    registry.Register<FocusTarget>();
    registry.Register<Image>();
    registry.Register<InputField>();
    registry.Register<RectMask>();
    registry.Register<ScrollRect>();
    registry.Register<Text>();
    registry.Register<TileGrid>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<VerticalLayout>();
}

} // namespace Platform
