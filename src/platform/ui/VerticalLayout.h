#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {

// Stacks the active children from the top down, each keeping its own height, with spacing between
// them; with fitHeight the node grows or shrinks to hold them (the content of a scroll list).
class VerticalLayout : public Component {
    FT_COMPONENT(VerticalLayout)

public:
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitHeight = true;

    // Places the children now; it also happens every frame before drawing.
    void Arrange();

    void Configure(const LayoutFields& fields) override;

protected:
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

} // namespace Platform
