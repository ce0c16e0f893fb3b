#include "platform/ui/AtTextSize.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/VerticalLayout.h"

namespace Platform {

namespace {

// Text scales are set from whole percents; this keeps 1.25 from missing 125 by a rounding.
constexpr float SLACK = 0.001f;

} // namespace

void AtTextSize::Configure(const LayoutFields& fields) {
    percent = fields.Float("percent", percent);
    if (fields.Has("position")) {
        position = fields.Vector("position", {});
    }
    if (fields.Has("size")) {
        size = fields.Vector("size", {});
    }
}

void AtTextSize::Awake() {
    _writtenPosition = node().rect().position;
    _writtenSize = node().rect().size;
}

void AtTextSize::Apply() {
    const float scale = engine().textScale();
    // The first one on the node decides for all of them, so that they do not undo each other.
    const std::vector<AtTextSize*> all = node().GetComponents<AtTextSize>();
    if (all.front() != this) {
        return;
    }
    const Node& self = node();
    // Each field from the largest step reached that gives it, the layout's own below them; a field
    // no step gives is left alone, for a stack places its rows itself.
    const auto pick = [&](std::optional<Vec2> AtTextSize::*field, Vec2 written, Vec2 current) {
        bool given = false;
        float reached = 0;
        Vec2 value = written;
        for (const AtTextSize* step : all) {
            const std::optional<Vec2>& v = step->*field;
            given = given || v.has_value();
            if (v.has_value() && step->percent / 100 <= scale + SLACK && step->percent > reached) {
                reached = step->percent;
                value = *v;
            }
        }
        return given ? value : current;
    };
    const Vec2 at = pick(&AtTextSize::position, _writtenPosition, self.rect().position);
    const Vec2 extent = pick(&AtTextSize::size, _writtenSize, self.rect().size);
    // Writing the rect marks the scene's placement as changed: only when it does change.
    if (self.rect().position == at && self.rect().size == extent) {
        return;
    }
    RectTransform& rect = node().rect();
    rect.position = at;
    rect.size = extent;
    // A print is drawn as soon as it is shown, before the stack's own turn to follow the new size.
    if (Node* parent = node().parent(); parent != nullptr) {
        if (auto* stack = parent->GetComponent<VerticalLayout>()) {
            stack->Arrange();
        }
    }
}

} // namespace Platform
