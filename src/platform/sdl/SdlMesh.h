#pragma once

#include "platform/render/Geometry.h"

#include <SDL.h>

#include <vector>

namespace Platform {

// Triangles for SDL_RenderGeometry: a rectangle (0,0)-(size) under an affine transform, whole or as a
// radial sector. Texture coordinates span the rectangle, so one mesh serves textured and plain fills.
struct SdlMesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool empty() const { return indices.empty(); }

    static SdlMesh Quad(const Transform2D& transform, Vec2 size, Color color);
    // The sector of fill (0..1) of a full turn around the centre, starting at the top.
    static SdlMesh RadialFan(const Transform2D& transform, Vec2 size, Color color, float fill,
                             bool clockwise);
};

} // namespace Platform
