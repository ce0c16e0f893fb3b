/*
 * Turns drawing calls into canvas calls of the page and keeps only the bookkeeping here: a cache
 * of sprites, the sizes of open off-screen images and a count of open clips for each target.
 * LoadSprite returns a WebTexture whose page id Draw passes on. Off-screen images nest as a stack
 * between BeginFrame and EndFrame, and the last entry of _clipDepths belongs to the target being
 * drawn. That list must keep one entry for the screen itself.
 */
#include "platform/web/WebRenderer.h"

#include "platform/service/Log.h"
#include "platform/web/WebBindings.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// A sprite the page is rasterizing; its slot there is freed with it.
class WebTexture final : public Texture {
public:
    WebTexture(int id, int width, int height) : _id(id), _width(width), _height(height) {}
    ~WebTexture() override { ft_canvas_sprite_free(_id); }
    // A copy would free the same page slot a second time.
    WebTexture(const WebTexture&) = delete;
    WebTexture& operator=(const WebTexture&) = delete;

    // Asks the page each time: 1 is ready and 2 failed; with any other state both answers are
    // false.
    bool ready() const override { return ft_canvas_sprite_state(_id) == 1; }
    bool failed() const override { return ft_canvas_sprite_state(_id) == 2; }
    int width() const override { return _width; }
    int height() const override { return _height; }
    int id() const { return _id; }

private:
    int _id;
    int _width;
    int _height;
};

// One NaN or infinite value is enough for the callers to skip the whole draw.
bool Finite(const Transform2D& t, Vec2 size) {
    for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty, size.x, size.y}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

void Draw(const Texture& texture, const Transform2D& t, Vec2 size, Color tint, float fill, bool clockwise,
          bool radial) {
    // A texture of another kind has no page id, so it is skipped without a message.
    const auto* web = dynamic_cast<const WebTexture*>(&texture);
    if (web == nullptr || !Finite(t, size)) {
        return;
    }
    ft_canvas_draw(web->id(), t.a, t.b, t.c, t.d, t.tx, t.ty, size.x, size.y, tint.r, tint.g, tint.b, tint.a,
                   fill, clockwise ? 1 : 0, radial ? 1 : 0);
}

void Fill(const Transform2D& t, Vec2 size, Color color, float fill, bool clockwise, bool radial) {
    if (!Finite(t, size)) {
        return;
    }
    ft_canvas_fill(t.a, t.b, t.c, t.d, t.tx, t.ty, size.x, size.y, color.r, color.g, color.b, color.a, fill,
                   clockwise ? 1 : 0, radial ? 1 : 0);
}

} // namespace

WebRenderer::WebRenderer(std::string assetRoot) : _assetRoot(std::move(assetRoot)) {
    ft_canvas_attach();
}

// fontsReady tells when no font is pending any more.
void WebRenderer::LoadFonts() {
    ft_canvas_fonts_load(_assetRoot.c_str());
}

bool WebRenderer::fontsReady() const {
    return ft_canvas_fonts_pending() == 0;
}

Vec2 WebRenderer::outputSize() const {
    return {static_cast<float>(ft_canvas_width()), static_cast<float>(ft_canvas_height())};
}

void WebRenderer::BeginFrame(Color clear) {
    _inFrame = true;
    ft_canvas_clear(clear.r, clear.g, clear.b, clear.a);
}

void WebRenderer::EndFrame() {
    // Each pass closes the innermost image and drops its pixels, until the screen is the target
    // again and the reset below applies to it.
    while (!_offscreens.empty()) {
        Log::Error("An off-screen image was not ended before the end of the frame.");
        EndOffscreen();
    }
    // The page is told how many clips are still open, and the count then returns to 0 so that the
    // next frame starts level with it.
    ft_canvas_reset(_clipDepths.back());
    _clipDepths.back() = 0;
    _inFrame = false;
}

std::shared_ptr<Texture> WebRenderer::LoadSprite(const std::string& path, int pixelWidth, int pixelHeight) {
    // The size is part of the key, so one file at 32x32 and at 64x64 makes two textures.
    const SpriteKey key{path, pixelWidth, pixelHeight};
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        // The cache holds weak pointers and keeps no sprite alive; once its last user lets go, the
        // next request loads it anew.
        if (auto texture = it->second.lock()) {
            return texture;
        }
    }
    // Each miss also clears out the dead entries, which would otherwise pile up.
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.expired(); });
    const std::string file = _assetRoot + "/" + path;
    auto texture = std::make_shared<WebTexture>(ft_canvas_sprite_load(file.c_str(), pixelWidth, pixelHeight),
                                                pixelWidth, pixelHeight);
    _sprites[key] = texture;
    return texture;
}

void WebRenderer::DrawTexture(const Texture& texture, const Transform2D& transform, Vec2 size, Color tint) {
    Draw(texture, transform, size, tint, 1, true, false);
}

void WebRenderer::DrawTextureRadial(const Texture& texture, const Transform2D& transform, Vec2 size,
                                    Color tint, float fill, bool clockwise) {
    // A NaN fill fails this comparison too, which matters because Finite does not look at the
    // fill.
    if (fill > 0 && size.x > 0 && size.y > 0) {
        Draw(texture, transform, size, tint, fill, clockwise, true);
    }
}

void WebRenderer::FillRect(const Transform2D& transform, Vec2 size, Color color) {
    Fill(transform, size, color, 1, true, false);
}

void WebRenderer::FillRectRadial(const Transform2D& transform, Vec2 size, Color color, float fill,
                                 bool clockwise) {
    if (fill > 0 && size.x > 0 && size.y > 0) {
        Fill(transform, size, color, fill, clockwise, true);
    }
}

void WebRenderer::DrawText(const std::string& utf8, const FontRequest& font, const Transform2D& transform,
                           Color color) {
    // Text has no size of its own to check, so Finite gets a zero one.
    if (utf8.empty() || font.pixelSize <= 0 || !Finite(transform, {})) {
        return;
    }
    const Transform2D& t = transform;
    ft_canvas_text(utf8.c_str(), font.file.c_str(), font.pixelSize, t.a, t.b, t.c, t.d, t.tx, t.ty, color.r,
                   color.g, color.b, color.a);
}

float WebRenderer::MeasureText(const std::string& utf8, const FontRequest& font) {
    if (utf8.empty() || font.pixelSize <= 0) {
        return 0;
    }
    return ft_canvas_measure_text(utf8.c_str(), font.file.c_str(), font.pixelSize);
}

FontMetrics WebRenderer::MeasureFont(const FontRequest& font) {
    if (font.pixelSize <= 0) {
        return {};
    }
    // The page writes exactly three floats: ascent, descent and line, in the order of the
    // FontMetrics fields.
    float values[3] = {0, 0, 0};
    ft_canvas_measure_font(font.file.c_str(), font.pixelSize, values);
    return FontMetrics{values[0], values[1], values[2]};
}

void WebRenderer::PushClip(const Rect& rect) {
    // Rounds outwards to whole pixels so that no partly covered edge is cut off: x 10.4 with width
    // 5.2 runs from 10 to 16, a clip 6 wide. A negative width ends as 0.
    const float left = std::floor(rect.x);
    const float top = std::floor(rect.y);
    const float right = std::ceil(rect.x + rect.width);
    const float bottom = std::ceil(rect.y + rect.height);
    ft_canvas_push_clip(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    ++_clipDepths.back();
}

void WebRenderer::PopClip() {
    // Only clips of the current target count, so drawing off-screen cannot remove a clip set
    // outside it.
    if (_clipDepths.back() == 0) {
        Log::Error("A clip was removed that was never set.");
        return;
    }
    ft_canvas_pop_clip();
    --_clipDepths.back();
}

void WebRenderer::BeginOffscreen(int width, int height, Color clear) {
    // The page gets at least 1x1, while the size asked for is kept so that EndOffscreen can tell
    // an empty request.
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    ft_canvas_begin_offscreen(w, h, clear.r, clear.g, clear.b, clear.a);
    _offscreens.emplace_back(width, height);
    // The new target starts without clips; the count of the outer one waits below it.
    _clipDepths.push_back(0);
}

ImageData WebRenderer::EndOffscreen() {
    if (_offscreens.empty()) {
        Log::Error("An off-screen image was ended that was never begun.");
        return {};
    }
    const auto [width, height] = _offscreens.back();
    _offscreens.pop_back();
    // Must come before the image is ended, while the page still draws into it and its clip count
    // is at hand.
    ft_canvas_reset(_clipDepths.back());
    _clipDepths.pop_back();
    ImageData image;
    // Uses the same minimum of 1 as BeginOffscreen, because the page writes that many pixels: a
    // request for 0x5 still needs 1 * 5 * 4 = 20 bytes. Such an image is emptied again below.
    image.rgba.resize(static_cast<std::size_t>(std::max(width, 1)) *
                      static_cast<std::size_t>(std::max(height, 1)) * 4);
    ft_canvas_end_offscreen(image.rgba.data());
    if (width <= 0 || height <= 0) {
        image.rgba.clear();
        return image;
    }
    image.width = width;
    image.height = height;
    return image;
}

ImageData WebRenderer::ReadScreen() {
    ImageData image;
    image.width = ft_canvas_screen_width();
    image.height = ft_canvas_screen_height();
    // Only a warning; the pixels are read all the same.
    if (_inFrame) {
        Log::Warning("The screen was read while a frame was being drawn; it may be unfinished.");
    }
    // Checked before the buffer is sized, as a negative side would become a huge number in the
    // cast.
    if (image.width <= 0 || image.height <= 0) {
        return {};
    }
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    ft_canvas_read_screen(image.rgba.data());
    return image;
}

} // namespace Platform
