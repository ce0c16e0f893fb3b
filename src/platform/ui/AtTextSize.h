#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <optional>

namespace Platform {

// Moves or resizes its node at the larger text sizes, where the texts in it need more room than the
// layout gives them at 100 %: a title that wraps to two lines, the row under it moved down. Each
// field comes from the largest size reached that gives it (150 %, then 125 %); below them the node
// keeps the rect the layout wrote, and a field given at neither is left alone.
class AtTextSize : public Component {
    FT_COMPONENT(AtTextSize)

public:
    struct Step {
        std::optional<Vec2> position;
        std::optional<Vec2> size;
    };
    Step at125;
    Step at150;

    // Gives the node the rect of the current text size now; it also happens every frame.
    void Apply();

    void Configure(const LayoutFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    Vec2 _writtenPosition;
    Vec2 _writtenSize;
};

} // namespace Platform
