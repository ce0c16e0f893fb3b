#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/scene/NodeRef.h"
#include "platform/ui/PointerHandler.h"

#include <string>

// Crawls a content panel up through a viewport and starts over once the end has passed; a press or
// a drag stops the crawl, and releasing lets it go on. The position runs from 0 (the bottom of the
// content in view) to 1 (its top in view); the crawl starts above 1, so the list first rises into
// view.
// Layout: <CreditScrollerControl scrollRect="Viewport" content="Viewport/Content" speed="60"/>.
class CreditScrollerControl : public Platform::Component, public Platform::PointerHandler {
    FT_COMPONENT(CreditScrollerControl)

public:
    static constexpr float START_POSITION = 1.14f;
    static constexpr float RESTART_BELOW = 0.18f;
    // Reference pixels per wheel step.
    static constexpr float SCROLL_STEP = 60;

    float position() const { return _position; }
    bool crawling() const { return _crawling; }
    // Reference pixels per second.
    float speed() const { return _speed; }

    bool HandlesPointer(Platform::PointerEventType type) const override;
    void OnPointer(Platform::PointerEventType type, const Platform::PointerEventData& data) override;
    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float Range() const;
    void Apply();

    std::string _contentPath = "Content";
    std::string _scrollRectPath;
    Platform::NodeRef _content;
    Platform::NodeRef _scrollRect;
    float _speed = 1;
    bool _crawling = true;
    float _position = START_POSITION;
};
