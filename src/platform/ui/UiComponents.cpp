#include "platform/ui/UiComponents.h"

#include "platform/resource/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayout.h"

namespace Platform {

void UiComponents::Register(ComponentRegistry& registry) {
    registry.Register<Button>("Button");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<InputField>("InputField");
    registry.Register<RectMask>("RectMask");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<Text>("Text");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<VerticalLayout>("VerticalLayout");
}

} // namespace Platform
