/*
 * Overwrites the vertical anchors, pivot and position of the active children while running a
 * cursor down the node, then optionally derives the node's own height from where the cursor ends.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/resource/LayoutFields.h"

namespace Platform {

void VerticalLayout::Configure(const LayoutFields& fields) {
    spacing = fields.Float("spacing", spacing);
    paddingTop = fields.Float("paddingTop", paddingTop);
    paddingBottom = fields.Float("paddingBottom", paddingBottom);
    fitHeight = fields.Bool("fitHeight", fitHeight);
}

void VerticalLayout::Arrange() {
    Node& self = node();
    // With paddingTop 10, spacing 5 and heights 20 and 30, the children land at 10 and 35 and the
    // cursor ends at 65.
    float cursor = paddingTop;
    bool first = true;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        Node& child = self.child(i);
        if (!child.activeSelf() || child.destroyed()) {
            continue;
        }
        if (!first) {
            cursor += spacing;
        }
        first = false;
        RectTransform& r = child.rect();
        r.anchorMin.y = 0;
        r.anchorMax.y = 0;
        r.pivot.y = 0;
        r.position.y = cursor;
        cursor += r.size.y;
    }
    if (fitHeight) {
        RectTransform& own = self.rect();
        const float height = cursor + paddingBottom;
        // Along a stretched axis the size is added to the anchored region, so subtract that region.
        const float region = (own.anchorMax.y - own.anchorMin.y) *
                             (self.parent() != nullptr ? self.parent()->resolvedSize().y : 0);
        // For a wanted height of 75 in a parent 100 high, anchors 0 to 1 give a size of -25.
        own.size.y = height - region;
    }
}

} // namespace Platform
