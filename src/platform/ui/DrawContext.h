#pragma once

#include "platform/render/Geometry.h"

namespace Platform {

class Renderer;
class Resources;

// What a graphic needs to draw itself: the map from its local space to output pixels,
// its own rectangle in that local space, and the alpha of the groups above it.
struct DrawContext {
    Renderer& renderer;
    Resources& resources;
    Transform2D transform;
    Rect rect;
    float alpha = 1;
    // Output pixels per local unit, for rasterizing sprites and fonts sharply.
    float pixelScale = 1;
};

} // namespace Platform
