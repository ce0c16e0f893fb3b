/*
 * Places a content node vertically according to a normalized position. Drags and wheel steps
 * become distances for ScrollBy, which turns them into a change of position; the setter clamps it,
 * moves the content through Apply and raises onValueChanged. Awake binds the nodes the other
 * methods work on, and LateUpdate places the content again because either height may have changed
 * since.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/resource/LayoutFields.h"
#include "platform/ui/UiTree.h"

#include <algorithm>

namespace Platform {

void ScrollRect::Configure(const LayoutFields& fields) {
    _contentPath = fields.String("content", _contentPath);
    _viewportPath = fields.String("viewport", _viewportPath);
    _position = std::clamp(fields.Float("position", _position), 0.0f, 1.0f);
    scrollSensitivity = fields.Float("scrollSensitivity", scrollSensitivity);
}

void ScrollRect::Awake() {
    _content = BindNode(_contentPath)->ref();
    if (!_viewportPath.empty()) {
        _viewport = BindNode(_viewportPath)->ref();
    }
    Apply();
}

Node& ScrollRect::viewport() const {
    Node* viewport = _viewport.get();
    return viewport != nullptr ? *viewport : node();
}

float ScrollRect::scrollableHeight() const {
    const Node* content = _content.get();
    if (content == nullptr) {
        return 0;
    }
    return std::max(0.0f, content->resolvedSize().y - viewport().resolvedSize().y);
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
    position = std::clamp(position, 0.0f, 1.0f);
    // An unchanged position raises no event, so scrolling on at either end stays silent.
    if (position == _position) {
        return;
    }
    _position = position;
    Apply();
    onValueChanged.Raise(_position);
}

void ScrollRect::ScrollBy(float referencePixels) {
    const float range = scrollableHeight();
    // Content that fits has nothing to scroll, and the division below needs a range above zero.
    if (range <= 0) {
        return;
    }
    setVerticalNormalizedPosition(_position + referencePixels / range);
}

void ScrollRect::Apply() {
    if (Node* content = _content.get()) {
        // With content 1000 high in a viewport of 400 the range is 600, so position 0.25 puts y at
        // -450.
        content->rect().position.y = -(1 - _position) * scrollableHeight();
    }
}

void ScrollRect::LateUpdate() {
    Apply();
}

bool ScrollRect::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
           type == PointerEventType::EndDrag || type == PointerEventType::Scroll;
}

void ScrollRect::OnPointer(PointerEventType type, const PointerEventData& data) {
    const float scale = UiTree::ScaleOf(viewport().worldTransform());
    // At a scale of 2, a drag of 30 output pixels is 15 reference pixels.
    const float perPixel = scale > 0 ? 1 / scale : 1;
    if (type == PointerEventType::Drag) {
        // Dragging up moves the content up, towards its bottom.
        ScrollBy(data.delta.y * perPixel);
    } else if (type == PointerEventType::Scroll) {
        ScrollBy(data.scrollDelta * scrollSensitivity);
    }
}

} // namespace Platform
