/*
 * Moves a content panel through its viewport by one number, _position, which Update lowers over
 * time and pointer input shifts by hand. Range gives the scrollable height that turns pixels into
 * fractions, and Apply writes the result to the content's y. OnEnable puts the list back at the
 * start, so enabling it again begins the crawl anew.
 */
#include "views/menu/CreditScrollerControl.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiTree.h"

#include <algorithm>

void CreditScrollerControl::Configure(const Platform::LayoutFields& fields) {
    _contentPath = fields.String("content", _contentPath);
    _scrollRectPath = fields.String("scrollRect", _scrollRectPath);
    _speed = fields.Float("speed", _speed);
    _crawling = fields.Bool("crawling", _crawling);
}

void CreditScrollerControl::Awake() {
    _content = BindNode(_contentPath)->ref();
    if (!_scrollRectPath.empty()) {
        _scrollRect = BindNode(_scrollRectPath)->ref();
    }
}

void CreditScrollerControl::OnEnable() {
    _position = START_POSITION;
    Apply();
}

void CreditScrollerControl::Update() {
    const float range = Range();
    if (_crawling) {
        if (range > 0) {
            // Speed is in pixels, so it is divided by the range: 60 per second over a range of
            // 1200 lowers the position by 0.05 a second, and the way from 1.14 to 0.18 takes 19.2
            // seconds.
            _position -= _speed * engine().time().deltaTime() / range;
        }
        if (_position < RESTART_BELOW) {
            _position = START_POSITION;
        }
    } else {
        _position = std::clamp(_position, 0.0f, START_POSITION);
    }
    Apply();
}

// Zero when the content is gone or fits the viewport, so callers test for it before dividing.
// Without a scrollRect path the component's own node is the viewport.
float CreditScrollerControl::Range() const {
    const Platform::Node* content = _content.get();
    if (content == nullptr) {
        return 0;
    }
    const Platform::Node& viewport = _scrollRect ? *_scrollRect.get() : node();
    return std::max(0.0f, content->resolvedSize().y - viewport.resolvedSize().y);
}

// With a range of 1000, position 1 gives y 0, position 0 gives -1000 and the starting 1.14 gives
// 140.
void CreditScrollerControl::Apply() {
    if (Platform::Node* content = _content.get()) {
        content->rect().position.y = -(1 - _position) * Range();
    }
}

bool CreditScrollerControl::HandlesPointer(Platform::PointerEventType type) const {
    using Type = Platform::PointerEventType;
    return type == Type::Down || type == Type::Up || type == Type::BeginDrag || type == Type::Drag ||
           type == Type::EndDrag || type == Type::Scroll;
}

void CreditScrollerControl::OnPointer(Platform::PointerEventType type,
                                      const Platform::PointerEventData& data) {
    using Type = Platform::PointerEventType;
    switch (type) {
    case Type::Down:
    case Type::BeginDrag:
        _crawling = false;
        break;
    case Type::Up:
    case Type::EndDrag:
        _crawling = true;
        break;
    case Type::Drag: {
        const float range = Range();
        const float scale = Platform::UiTree::ScaleOf(node().worldTransform());
        // The pointer delta is divided by the node's scale first: -50 at scale 2 over a range of
        // 500 moves the position by -0.05.
        if (range > 0 && scale > 0) {
            // Dragging up moves the list up, towards its end.
            _position = std::clamp(_position + data.delta.y / scale / range, 0.0f, START_POSITION);
            Apply();
        }
        break;
    }
    case Type::Scroll: {
        const float range = Range();
        if (range > 0) {
            _position = std::clamp(_position + data.scrollDelta * SCROLL_STEP / range, 0.0f, START_POSITION);
            Apply();
        }
        break;
    }
    default:
        break;
    }
}
