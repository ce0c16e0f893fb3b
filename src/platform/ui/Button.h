#pragma once

#include "platform/event/Event.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/Selectable.h"

namespace Platform {

// Raises onClick when pressed and released over it while interactable.
class Button : public Selectable {
    FT_COMPONENT(Button)

public:
    Event<> onClick;

    // What a click does, for code that acts for the player (the console, tests).
    void Press();

protected:
    void OnClick() override { Press(); }
};

} // namespace Platform
