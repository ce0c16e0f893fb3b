#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/Focusable.h"

namespace Platform {

// Lets the keyboard reach a node that reacts to pointers without being a control (a building of the
// map): it takes focus, and Enter or Space presses it as a click at its centre does.
// Layout: <FocusTarget focusOrder="0"/> beside the pointer handler.
class FocusTarget : public Component, public Focusable {
    FT_COMPONENT(FocusTarget)

public:
    bool CanFocus() const override { return isActiveAndEnabled(); }
    int focusOrder() const override { return _focusOrder; }

    void Configure(const LayoutFields& fields) override;

private:
    int _focusOrder = 0;
};

} // namespace Platform
