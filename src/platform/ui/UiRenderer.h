#pragma once

#include "platform/render/Geometry.h"
#include "platform/render/ImageData.h"

namespace Platform {

class Node;
class Renderer;
class Resources;
class Scene;

// Draws the canvases under the scene root, back to front: each canvas's nodes in tree order,
// graphics of a node before its children, clipped by masks and faded by canvas groups.
class UiRenderer {
public:
    static void Draw(Scene& scene, Renderer& renderer, Resources& resources);
    // Draws one subtree into an off-screen image of the given size, as if the node hung from a
    // canvas of that size; the node is drawn even where its parents are hidden.
    static ImageData DrawOffscreen(Node& node, int width, int height, Color clear, Renderer& renderer,
                                   Resources& resources);
};

} // namespace Platform
