#pragma once

#include "platform/render/Geometry.h"

namespace Platform {

class Node;

enum class PointerEventType { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEventData {
    int pointerId = 0; // 0 is the mouse, touches count from 1
    Vec2 position;     // output pixels
    Vec2 delta;        // movement since the last event of this pointer
    Vec2 pressPosition;
    float scrollDelta = 0;
    bool dragging = false;
    bool fromKeyboard = false; // Enter, Space or Escape pressed the control; no pointer moved
};

// Implemented by components that react to pointers. Each event goes to the nearest node, from the
// ray-cast hit upwards, that has an active component handling it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer(PointerEventType type) const = 0;
    virtual void OnPointer(PointerEventType type, const PointerEventData& data) = 0;
};

} // namespace Platform
