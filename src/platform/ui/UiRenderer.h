#pragma once

namespace Platform {

class Renderer;
class Resources;
class Scene;

// Draws the canvases under the scene root, back to front: each canvas's nodes in tree order,
// graphics of a node before its children, clipped by masks and faded by canvas groups.
class UiRenderer {
public:
    static void Draw(Scene& scene, Renderer& renderer, Resources& resources);
};

} // namespace Platform
