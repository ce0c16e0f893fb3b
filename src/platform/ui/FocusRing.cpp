/*
 * Moves one outline node onto the focused control. Awake finds the node and hides it; LateUpdate
 * then shows or hides it from the input state each frame and, while it shows, converts the
 * control's screen rectangle into the space of the ring's parent.
 */
#include "platform/ui/FocusRing.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTree.h"

namespace Platform {

void FocusRing::Configure(const LayoutFields& fields) {
    _ringPath = fields.String("ring", _ringPath);
    _padding = fields.Float("padding", _padding);
}

void FocusRing::Awake() {
    _ring = BindNode(_ringPath);
    if (_ring != nullptr) {
        _ring->SetActive(false);
    }
}

void FocusRing::LateUpdate() {
    if (_ring == nullptr || _ring->parent() == nullptr) {
        return;
    }
    const UiInput& input = engine().input();
    const Focusable* focused = input.focused();
    const bool show = focused != nullptr && input.focusVisible();
    if (_ring->activeSelf() != show) {
        _ring->SetActive(show);
    }
    if (!show) {
        return;
    }
    // Screen rectangle to the ring's parent space: the ring is moved by the difference of centres,
    // which holds whatever its anchors are.
    const Rect target = UiTree::ScreenBounds(FocusNavigation::NodeOf(*focused));
    const Transform2D toParent = _ring->parent()->worldTransform().Inverse();
    const float scale = UiTree::ScaleOf(_ring->parent()->worldTransform());
    // The scale divides the size below, so a parent collapsed to nothing leaves the ring as it
    // was.
    if (scale <= 0) {
        return;
    }
    RectTransform& rect = _ring->rect();
    // A target 200 pixels wide under a parent scale of 2, with padding 8, gives 100 + 16 = 116.
    rect.size = {target.width / scale + 2 * _padding, target.height / scale + 2 * _padding};
    const Vec2 wanted = toParent.Apply({target.x + target.width / 2, target.y + target.height / 2});
    // Measured after the size is set, since resizing about an off-centre pivot shifts the centre.
    const Vec2 now = toParent.Apply(_ring->worldCenter());
    rect.position = rect.position + (wanted - now);
}

} // namespace Platform
