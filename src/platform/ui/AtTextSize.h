#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <optional>

namespace Platform {

// Moves or resizes its node from a larger text size on, where the texts in it need more room than
// the layout gives them at 100 %: a title that wraps to two lines, the row under it moved down. A
// node may carry one for 125 % and one for 150 %: each field comes from the largest one the text size
// reaches that gives it, and below them all the node keeps the rect the layout wrote.
class AtTextSize : public Component {
    FT_COMPONENT(AtTextSize)

public:
    float percent = 150;
    std::optional<Vec2> position;
    std::optional<Vec2> size;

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
