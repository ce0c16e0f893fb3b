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
    // False when a position is not a finite number; such a mesh must not reach SDL.
    bool finite() const;

    // SDL's software rasterizer keeps a triangle's doubled area times a texel coordinate in a 32-bit
    // integer; on triangles large both on screen and in the texture it overflows and reads outside
    // the texture. This cuts each triangle into equal smaller ones until that product fits; empty
    // when that would take an absurd number of them.
    SdlMesh FittedForSoftwareTexturing(int textureWidth, int textureHeight) const;

    static SdlMesh Quad(const Transform2D& transform, Vec2 size, Color color);
    // The sector of fill (0..1) of a full turn around the centre, starting at the top.
    static SdlMesh RadialFan(const Transform2D& transform, Vec2 size, Color color, float fill,
                             bool clockwise);
};

} // namespace Platform
