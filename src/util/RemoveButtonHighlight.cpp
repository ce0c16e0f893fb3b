/*
 * Finds the button at the configured path on Awake and copies its normal colour over its hover
 * colour once.
 */
#include "util/RemoveButtonHighlight.h"

#include "platform/resource/LayoutFields.h"
#include "platform/ui/Selectable.h"

void RemoveButtonHighlight::Configure(const Platform::LayoutFields& fields) {
    _buttonPath = fields.String("button", _buttonPath);
}

void RemoveButtonHighlight::Awake() {
    auto* button = Bind<Platform::Selectable>(_buttonPath);
    button->hoverColor = button->normalColor;
}
