#pragma once

#include "platform/render/Geometry.h"

namespace Platform {

// Where a node sits inside its parent's rectangle. Coordinates run right and down, in reference
// pixels of the canvas. The anchors pick a region of the parent (0..1 on each axis); the node's size
// is that region's size plus `size`; `position` moves the pivot away from its anchored point.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    Vec3 scale{1, 1, 1};
    float rotation = 0; // degrees, clockwise on screen
    float z = 0;        // kept for the scene's owners; drawing follows sibling order

    // The node's size inside a parent of the given size.
    Vec2 ResolvedSize(Vec2 parentSize) const;
    // Maps the node's local space (origin at its pivot) into the parent's local space.
    Transform2D LocalToParent(Vec2 parentSize, Vec2 parentPivot) const;
    // The node's own rectangle in its local space.
    Rect LocalRect(Vec2 parentSize) const;

    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {0, 0};
        position = {0, 0};
    }
};

} // namespace Platform
