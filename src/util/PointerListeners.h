#pragma once

#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/PointerHandler.h"

// Forwards its UI element's pointer press, release, enter and exit to four events.
class PointerListeners : public Platform::Component, public Platform::PointerHandler {
    FT_COMPONENT(PointerListeners)

public:
    Platform::Event<> onDown;
    Platform::Event<> onUp;
    Platform::Event<> onEnter;
    Platform::Event<> onExit;

    bool HandlesPointer(Platform::PointerEventType type) const override;
    void OnPointer(Platform::PointerEventType type, const Platform::PointerEventData& data) override;
};
