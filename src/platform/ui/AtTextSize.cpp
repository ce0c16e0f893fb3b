#include "platform/ui/AtTextSize.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/VerticalLayout.h"

namespace Platform {

namespace {

// Text scales are set from whole percents; this keeps 1.25 from missing 125 by a rounding.
constexpr float SLACK = 0.001f;

void Read(const LayoutFields& fields, const char* name, std::optional<Vec2>& field) {
    if (fields.Has(name)) {
        field = fields.Vector(name, {});
    }
}

} // namespace

void AtTextSize::Configure(const LayoutFields& fields) {
    Read(fields, "position125", at125.position);
    Read(fields, "size125", at125.size);
    Read(fields, "position150", at150.position);
    Read(fields, "size150", at150.size);
}

void AtTextSize::Awake() {
    _writtenPosition = node().rect().position;
    _writtenSize = node().rect().size;
}

void AtTextSize::Apply() {
    const float scale = engine().textScale();
    const auto pick = [&](std::optional<Vec2> Step::*field, Vec2 written, Vec2 current) {
        const std::optional<Vec2>& large = at125.*field;
        const std::optional<Vec2>& largest = at150.*field;
        if (largest && scale >= 1.5f - SLACK) {
            return *largest;
        }
        if (large && scale >= 1.25f - SLACK) {
            return *large;
        }
        // A stack places its rows itself.
        return large || largest ? written : current;
    };
    const Node& self = node();
    const Vec2 at = pick(&Step::position, _writtenPosition, self.rect().position);
    const Vec2 extent = pick(&Step::size, _writtenSize, self.rect().size);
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
