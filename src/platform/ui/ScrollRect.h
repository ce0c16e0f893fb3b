#pragma once

#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/PointerHandler.h"

#include <string>

namespace Platform {

// Scrolls a content node vertically inside a viewport (its own node unless the layout names one),
// by dragging or with the wheel. The content is expected to hang from the viewport's top edge.
// Position 1 shows the top of the content, 0 its bottom.
class ScrollRect : public Component, public PointerHandler {
    FT_COMPONENT(ScrollRect)

public:
    float verticalNormalizedPosition() const { return _position; }
    void setVerticalNormalizedPosition(float position);
    // How far the content reaches beyond the viewport, in reference pixels.
    float scrollableHeight() const;
    Node* content() const { return _content.get(); }

    // Reference pixels per wheel step.
    float scrollSensitivity = 60;

    Event<float> onValueChanged;

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, const PointerEventData& data) override;
    void Configure(const LayoutFields& fields) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
    void ScrollBy(float referencePixels);
    Node& viewport() const;

    std::string _contentPath = "Content";
    std::string _viewportPath;
    NodeRef _content;
    NodeRef _viewport;
    float _position = 1;
};

} // namespace Platform
