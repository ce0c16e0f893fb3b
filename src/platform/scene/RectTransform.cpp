/*
 * Turns a node's anchors, pivot, position and size into its resolved size, its matrix and its
 * rectangle. LocalToParent and LocalRect share one convention: the local origin is the pivot, so
 * the rectangle starts at minus pivot times size, and the matrix carries that origin into a space
 * whose origin is the parent's pivot.
 */
#include "platform/scene/RectTransform.h"

#include <numbers>

namespace Platform {

Vec2 RectTransform::ResolvedSize(Vec2 parentSize) const {
    // With anchors 0 and 1, a size of -20 in a parent 200 wide gives 180; equal anchors leave just
    // `size`.
    return {(anchorMax.x - anchorMin.x) * parentSize.x + size.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + size.y};
}

Transform2D RectTransform::LocalToParent(Vec2 parentSize, Vec2 parentPivot) const {
    const Vec2 regionMin{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
    const Vec2 regionSize =
        Vec2{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
    // The pivot sits at the same fraction of the anchored region as of the node itself.
    const Vec2 pivotInParent{regionMin.x + regionSize.x * pivot.x - parentPivot.x * parentSize.x + position.x,
                             regionMin.y + regionSize.y * pivot.y - parentPivot.y * parentSize.y +
                                 position.y};
    Transform2D t = Transform2D::Translation(pivotInParent);
    if (rotation != 0) {
        t = t * Transform2D::Rotation(rotation * std::numbers::pi_v<float> / 180.0f);
    }
    if (scale.x != 1 || scale.y != 1) {
        t = t * Transform2D::Scale({scale.x, scale.y});
    }
    return t;
}

Rect RectTransform::LocalRect(Vec2 parentSize) const {
    const Vec2 own = ResolvedSize(parentSize);
    return {-pivot.x * own.x, -pivot.y * own.y, own.x, own.y};
}

} // namespace Platform
