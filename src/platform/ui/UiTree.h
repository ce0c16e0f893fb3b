#pragma once

#include "platform/render/Geometry.h"

#include <vector>

namespace Platform {

class Canvas;
class Node;
class Scene;

// Helpers shared by drawing and ray-casting.
class UiTree {
public:
    // Active canvases directly under the root, in drawing order.
    static std::vector<Canvas*> CanvasesInOrder(Scene& scene);
    // The node's rectangle as an axis-aligned box in output pixels.
    static Rect ScreenBounds(const Node& node);
    // Uniform scale of a transform, output pixels per local unit.
    static float ScaleOf(const Transform2D& t);
    // Whether a screen point lies inside the node's rectangle as drawn (rotation and scale included).
    static bool Contains(const Node& node, Vec2 screenPoint);
};

} // namespace Platform
