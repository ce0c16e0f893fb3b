#pragma once

#include "platform/render/Geometry.h"
#include "platform/render/ImageData.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {

// A picture the backend has prepared for drawing. On the web it arrives later, so callers check ready().
class Texture {
public:
    virtual ~Texture() = default;
    virtual bool ready() const = 0;
    // Set when the source could not be read or decoded; the texture then never becomes ready.
    virtual bool failed() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

struct FontRequest {
    std::string file; // path under the asset folder, e.g. "Fonts/Lato-Bold.ttf"
    float pixelSize = 24;

    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
};

// What a node tree draws with, in output pixels. Kept narrow enough for a Canvas 2D context:
// images under a 2D transform with alpha and tint, filled rectangles, text, radial fill,
// axis-aligned clips and off-screen targets.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Vec2 outputSize() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // A sprite (SVG or bitmap, path under the asset folder) rasterized at the given pixel size.
    // The backend caches per path and size.
    virtual std::shared_ptr<Texture> LoadSprite(const std::string& path, int pixelWidth, int pixelHeight) = 0;

    // Draws the texture into the unit-less rectangle (0,0)-(size) mapped by transform.
    virtual void DrawTexture(const Texture& texture, const Transform2D& transform, Vec2 size, Color tint) = 0;
    // Radial fill: only the sector of `fill` (0..1) of a full turn is drawn, starting at the top,
    // clockwise when asked. Used by clocks and meters.
    virtual void DrawTextureRadial(const Texture& texture, const Transform2D& transform, Vec2 size, Color tint,
                                   float fill, bool clockwise) = 0;
    virtual void FillRect(const Transform2D& transform, Vec2 size, Color color) = 0;
    virtual void FillRectRadial(const Transform2D& transform, Vec2 size, Color color, float fill,
                                bool clockwise) = 0;

    // One line of UTF-8 text; the baseline-independent top-left of the line sits at the origin.
    virtual void DrawText(const std::string& utf8, const FontRequest& font, const Transform2D& transform,
                          Color color) = 0;
    virtual float MeasureText(const std::string& utf8, const FontRequest& font) = 0;
    virtual FontMetrics MeasureFont(const FontRequest& font) = 0;

    // Axis-aligned clip rectangles in output pixels; nested clips intersect.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    // Drawing between these two calls goes to an off-screen image of the given size.
    virtual void BeginOffscreen(int width, int height, Color clear) = 0;
    virtual ImageData EndOffscreen() = 0;

    // The last finished frame, as the player saw it.
    virtual ImageData ReadScreen() = 0;
};

} // namespace Platform
