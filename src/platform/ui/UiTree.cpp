/*
 * Works out the canvas order and converts between a node's local space and output pixels through
 * its world transform, keeping no state of its own.
 */
#include "platform/ui/UiTree.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::vector<Canvas*> UiTree::CanvasesInOrder(Scene& scene) {
    std::vector<Canvas*> canvases;
    Node& root = scene.root();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        Node& child = root.child(i);
        if (!child.activeSelf() || child.destroyed()) {
            continue;
        }
        if (auto* canvas = child.GetComponent<Canvas>(); canvas != nullptr && canvas->isActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    }
    // The sort is stable, so canvases with equal sortOrder keep their child order under the root.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return canvases;
}

Rect UiTree::ScreenBounds(const Node& node) {
    const Transform2D t = node.worldTransform();
    const Rect r = node.localRect();
    // All four corners are needed, since under rotation any of them can be the extreme one.
    const Vec2 corners[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.width, r.y}),
                             t.Apply({r.x, r.y + r.height}), t.Apply({r.x + r.width, r.y + r.height})};
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

float UiTree::ScaleOf(const Transform2D& t) {
    // This is the square root of the area factor: scaling by 2 and 8 gives 4. The determinant of a
    // mirrored transform is negative, hence the absolute value.
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

bool UiTree::Contains(const Node& node, Vec2 screenPoint) {
    // Testing in local space follows rotation exactly, unlike the box from ScreenBounds; points on
    // the edges count as inside.
    const Vec2 local = node.worldTransform().Inverse().Apply(screenPoint);
    const Rect r = node.localRect();
    return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.width && local.y <= r.y + r.height;
}

} // namespace Platform
