#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace Platform {

class CanvasGroup;
class FocusScope;
class Focusable;
class Graphic;
class PointerHandler;
class RectMask;

// What the input and the keyboard's way through the screen look for on a component, found once per
// component: they walk every shown node each frame, and a type check per component there was most
// of a frame's time.
class UiKinds {
public:
    enum : std::uint32_t {
        Known = 1U << 0U,
        GraphicKind = 1U << 1U,
        PointerHandlerKind = 1U << 2U,
        FocusableKind = 1U << 3U,
        FocusScopeKind = 1U << 4U,
        CanvasGroupKind = 1U << 5U,
        RectMaskKind = 1U << 6U,
    };

    static std::uint32_t Of(const Component& component);
    static bool Has(const Component& component, std::uint32_t kind) { return (Of(component) & kind) != 0; }

    // The component as that kind, or null when it is not one (destroyed ones included).
    static Graphic* AsGraphic(Component& component);
    static PointerHandler* AsPointerHandler(Component& component);
    static Focusable* AsFocusable(Component& component);
    static FocusScope* AsFocusScope(Component& component);
    // The node's first live component of that kind, as Node::GetComponent finds it.
    static const CanvasGroup* CanvasGroupOf(const Node& node);
    static const RectMask* RectMaskOf(const Node& node);
};

} // namespace Platform
