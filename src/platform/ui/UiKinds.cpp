/*
 * Sorts a component into kinds once and keeps the answer as a bit mask in the component's own
 * cache. Of fills that mask on its first call and returns it afterwards; the As functions and the
 * node lookups test its bits before they cast. Destruction does not clear the bits, so the callers
 * here check destroyed() separately.
 */
#include "platform/ui/UiKinds.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"

namespace Platform {

namespace {

template <typename T>
std::uint32_t KindIf(const Component& component, std::uint32_t kind) {
    return dynamic_cast<const T*>(&component) != nullptr ? kind : 0U;
}

// `kind` must be the bit that Of derives from this same T: the static_cast checks nothing itself
// and relies on that earlier dynamic_cast.
template <typename T>
T* FirstOf(const Node& node, std::uint32_t kind) {
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        Component& c = node.component(i);
        if (!c.destroyed() && UiKinds::Has(c, kind)) {
            return static_cast<T*>(&c);
        }
    }
    return nullptr;
}

} // namespace

std::uint32_t UiKinds::Of(const Component& component) {
    std::uint32_t& cache = component.kindCache();
    // Known is set even when no kind matches, so a plain component caches 1 and is not cast again.
    // One that is both Graphic and PointerHandler caches 1 | 2 | 4 = 7. The answer is final, so
    // the first call must come after construction, when the casts see the full type.
    if ((cache & Known) == 0) {
        cache = Known | KindIf<Graphic>(component, GraphicKind) |
                KindIf<PointerHandler>(component, PointerHandlerKind) |
                KindIf<Focusable>(component, FocusableKind) | KindIf<FocusScope>(component, FocusScopeKind) |
                KindIf<CanvasGroup>(component, CanvasGroupKind) | KindIf<RectMask>(component, RectMaskKind);
    }
    return cache;
}

Graphic* UiKinds::AsGraphic(Component& component) {
    return !component.destroyed() && Has(component, GraphicKind) ? static_cast<Graphic*>(&component)
                                                                 : nullptr;
}

// The bit spares the casts that would fail; a match still needs dynamic_cast to find the
// PointerHandler part of the object.
PointerHandler* UiKinds::AsPointerHandler(Component& component) {
    return !component.destroyed() && Has(component, PointerHandlerKind)
               ? dynamic_cast<PointerHandler*>(&component)
               : nullptr;
}

Focusable* UiKinds::AsFocusable(Component& component) {
    return !component.destroyed() && Has(component, FocusableKind) ? dynamic_cast<Focusable*>(&component)
                                                                   : nullptr;
}

FocusScope* UiKinds::AsFocusScope(Component& component) {
    return !component.destroyed() && Has(component, FocusScopeKind) ? static_cast<FocusScope*>(&component)
                                                                    : nullptr;
}

const CanvasGroup* UiKinds::CanvasGroupOf(const Node& node) {
    return FirstOf<CanvasGroup>(node, CanvasGroupKind);
}

const RectMask* UiKinds::RectMaskOf(const Node& node) {
    return FirstOf<RectMask>(node, RectMaskKind);
}

} // namespace Platform
