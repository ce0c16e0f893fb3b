#include "platform/ui/AtTextSize.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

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
    Vec2 at = _writtenPosition;
    Vec2 extent = _writtenSize;
    float reached = 0;
    for (const AtTextSize* step : all) {
        if (step->percent / 100 <= scale + SLACK && step->percent > reached) {
            reached = step->percent;
            at = step->position.value_or(_writtenPosition);
            extent = step->size.value_or(_writtenSize);
        }
    }
    const Node& self = node();
    // Writing the rect marks the scene's placement as changed: only when it does change.
    if (self.rect().position != at || self.rect().size != extent) {
        RectTransform& rect = node().rect();
        rect.position = at;
        rect.size = extent;
    }
}

} // namespace Platform
