/*
 * Draws the game's frames through an SDL renderer. BeginFrame selects a frame texture, the draw
 * calls turn shapes, sprites and text into triangle meshes that all pass through Draw, and
 * EndFrame stretches the texture over the window and keeps it for ReadScreen. Off-screen images
 * nest as a stack inside this, each setting aside the clips that were active around it. The
 * current target and clip follow from the off-screen stack, the clip stack and the in-frame flag,
 * so code that changes these calls SelectTarget or ApplyClip afterwards.
 */
#include "platform/sdl/SdlRenderer.h"

#include "platform/service/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Channels are limited to 0..1 and rounded to the nearest byte, so 0.5 becomes 128.
void SetDrawColor(SDL_Renderer* renderer, Color color) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    SDL_SetRenderDrawColor(renderer, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// Gives null for a texture of another class or one that is not ready; the draw calls then draw
// nothing.
const SdlTexture* AsDrawable(const Texture& texture) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    return sdl != nullptr && sdl->ready() ? sdl : nullptr;
}

} // namespace

// Takes ownership of the renderer, which is destroyed through the deleter given here.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetFolder)
    : _renderer(renderer, SDL_DestroyRenderer), _sprites(_renderer, assetFolder),
      _text(_renderer, assetFolder) {
    // Fills have no texture, so SDL blends them by the renderer's own draw mode; without this,
    // translucent colours would be drawn opaque.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

// The textures are destroyed here, while the renderer member still exists, since SDL textures must
// not be used after their renderer is gone. Off-screen images still open at this point are
// included.
SdlRenderer::~SdlRenderer() {
    for (Offscreen& target : _offscreens) {
        if (target.texture != nullptr) {
            SDL_DestroyTexture(target.texture);
        }
    }
    DestroyScreens();
}

// The innermost off-screen image decides first, then the size fixed at BeginFrame. Between frames
// it is the size the next frame would get, so a new limit shows up at once there but not in the
// middle of a frame.
Vec2 SdlRenderer::outputSize() const {
    if (!_offscreens.empty()) {
        return {static_cast<float>(_offscreens.back().width), static_cast<float>(_offscreens.back().height)};
    }
    if (_inFrame) {
        return {static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)};
    }
    int width = 0;
    int height = 0;
    FrameSize(width, height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::FrameSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    // The limit applies only when it is lower than the output height: a 1920x1080 window limited
    // to 1280x720 gives 1280x720, while a limit height of 0 or of 1080 and more changes nothing.
    // Frames drawn straight to the window cannot be scaled up afterwards, so they ignore it.
    if (_frameHeightLimit > 0 && _frameHeightLimit < height && !_directToWindow) {
        width = std::min(width, _frameWidthLimit);
        height = _frameHeightLimit;
    }
}

void SdlRenderer::SetFrameSize(int width, int height) {
    _frameWidthLimit = std::max(0, width);
    _frameHeightLimit = std::max(0, height);
}

void SdlRenderer::BeginFrame(Color clear) {
    SDL_Renderer* renderer = _renderer.get();
    // The target is reset before measuring because SDL reports the size of the current target
    // texture, if one is set, instead of the window's.
    SDL_SetRenderTarget(renderer, nullptr);
    int width = 0;
    int height = 0;
    FrameSize(width, height);
    const bool resized = _drawing == nullptr || width != _screenWidth || height != _screenHeight;
    // A minimised window has no pixels; its frames keep the last size until it returns.
    if (resized && width > 0 && height > 0 && !_directToWindow) {
        // Both textures are remade together, so they share one size and can be swapped in
        // EndFrame.
        DestroyScreens();
        _screenWidth = width;
        _screenHeight = height;
        _drawing =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        _presented =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (_drawing == nullptr || _presented == nullptr) {
            Log::Warning(
                std::string("Frames are drawn straight to the window; screen reads will be empty: ") +
                SDL_GetError());
            DestroyScreens();
            // From here on no frame textures are tried again; both pointers stay null, which makes
            // SelectTarget choose the window and ReadScreen return an empty image.
            _directToWindow = true;
        }
    }
    if (_directToWindow) {
        _screenWidth = width;
        _screenHeight = height;
    }
    // The flag must be set before SelectTarget, which picks the frame texture only inside a frame.
    // Clips left over from earlier are dropped first so that they do not limit this frame.
    _inFrame = true;
    _clips.clear();
    SelectTarget();
    SetDrawColor(renderer, clear);
    SDL_RenderClear(renderer);
}

void SdlRenderer::EndFrame() {
    SDL_Renderer* renderer = _renderer.get();
    // EndOffscreen removes one entry per call, so the loop ends with the stack empty; the images
    // it returns are discarded.
    while (!_offscreens.empty()) {
        Log::Error("An off-screen image was not ended before the end of the frame.");
        EndOffscreen();
    }
    _inFrame = false;
    _clips.clear();
    SDL_SetRenderTarget(renderer, nullptr);
    // A clip left on the window would cut off part of the copy below.
    SDL_RenderSetClipRect(renderer, nullptr);
    if (_drawing != nullptr) {
        // The frame must replace the window's content; with blending, translucent pixels in it
        // would mix with what was there before.
        SDL_SetTextureBlendMode(_drawing, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, _drawing, nullptr, nullptr);
        // The frame just shown becomes the one ReadScreen reads, and the next frame overwrites the
        // older texture. Reading during a frame therefore never sees a half-drawn picture.
        std::swap(_drawing, _presented);
    }
    SDL_RenderPresent(renderer);
    _hasPresented = true;
}

std::shared_ptr<Texture> SdlRenderer::LoadSprite(const std::string& path, int pixelWidth, int pixelHeight) {
    return _sprites.Load(path, pixelWidth, pixelHeight);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Transform2D& transform, Vec2 size, Color tint) {
    if (const SdlTexture* sdl = AsDrawable(texture)) {
        Draw(SdlMesh::Quad(transform, size, tint), sdl->handle());
    }
}

void SdlRenderer::DrawTextureRadial(const Texture& texture, const Transform2D& transform, Vec2 size,
                                    Color tint, float fill, bool clockwise) {
    if (const SdlTexture* sdl = AsDrawable(texture)) {
        Draw(SdlMesh::RadialFan(transform, size, tint, fill, clockwise), sdl->handle());
    }
}

void SdlRenderer::FillRect(const Transform2D& transform, Vec2 size, Color color) {
    Draw(SdlMesh::Quad(transform, size, color), nullptr);
}

void SdlRenderer::FillRectRadial(const Transform2D& transform, Vec2 size, Color color, float fill,
                                 bool clockwise) {
    Draw(SdlMesh::RadialFan(transform, size, color, fill, clockwise), nullptr);
}

// The scale is the square root of the area factor of the transform: a plain doubling gives 2, and
// stretching by 4 in one direction only also gives 2. The absolute value keeps mirrored text
// working.
void SdlRenderer::DrawText(const std::string& utf8, const FontRequest& font, const Transform2D& transform,
                           Color color) {
    // Text is rasterized at the size it reaches the screen, so a scaled canvas still draws it sharp.
    const float scale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    FontRequest onScreen = font;
    onScreen.pixelSize = font.pixelSize * scale;
    // Text under one pixel high on screen is skipped, which also covers a transform that flattens
    // everything to zero area.
    if (onScreen.pixelSize < 1 || font.pixelSize <= 0) {
        return;
    }
    if (const auto line = _text.Line(utf8, onScreen)) {
        const float toLocal = static_cast<float>(SdlTextCache::PointSize(font.pixelSize)) /
                              static_cast<float>(SdlTextCache::PointSize(onScreen.pixelSize));
        const Vec2 size{static_cast<float>(line->width()) * toLocal,
                        static_cast<float>(line->height()) * toLocal};
        Draw(SdlMesh::Quad(transform, size, color), line->handle());
    }
}

// Measures at the requested size, without any screen scale, so the result is in the same units as
// the font size. Empty text, a missing font or a failed measurement gives 0.
float SdlRenderer::MeasureText(const std::string& utf8, const FontRequest& font) {
    TTF_Font* ttf = utf8.empty() ? nullptr : _text.Font(font);
    int width = 0;
    if (ttf == nullptr || TTF_SizeUTF8(ttf, utf8.c_str(), &width, nullptr) != 0) {
        return 0;
    }
    return static_cast<float>(width);
}

FontMetrics SdlRenderer::MeasureFont(const FontRequest& font) {
    TTF_Font* ttf = _text.Font(font);
    if (ttf == nullptr) {
        return {};
    }
    // SDL_ttf gives the descent as a negative number below the baseline; it is negated so that -5
    // is reported as 5.
    return FontMetrics{static_cast<float>(TTF_FontAscent(ttf)), static_cast<float>(-TTF_FontDescent(ttf)),
                       static_cast<float>(TTF_FontLineSkip(ttf))};
}

// Rounds outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 runs from 10
// to 16, a width of 6. The sums and differences are taken in double, so large values do not
// overflow an int.
void SdlRenderer::PushClip(const Rect& rect) {
    const int left = WholePixels(std::floor(rect.x));
    const int top = WholePixels(std::floor(rect.y));
    const int right = WholePixels(std::ceil(static_cast<double>(rect.x) + rect.width));
    const int bottom = WholePixels(std::ceil(static_cast<double>(rect.y) + rect.height));
    SDL_Rect clip{left, top, std::max(0, WholePixels(static_cast<double>(right) - left)),
                  std::max(0, WholePixels(static_cast<double>(bottom) - top))};
    if (!_clips.empty()) {
        SDL_Rect inner{};
        if (SDL_IntersectRect(&_clips.back(), &clip, &inner) == SDL_TRUE) {
            clip = inner;
        } else {
            // An empty intersection is still pushed, as a zero rectangle, so that each PushClip
            // keeps its matching PopClip; Draw skips everything while it is on top.
            clip = SDL_Rect{0, 0, 0, 0};
        }
    }
    _clips.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (_clips.empty()) {
        Log::Error("A clip was removed that was never set.");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

// An entry is pushed even when the size is not positive or the texture cannot be made, so the
// matching EndOffscreen still works; Draw drops whatever is drawn meanwhile. The outer clips are
// stored in the entry because they refer to another target's pixels.
void SdlRenderer::BeginOffscreen(int width, int height, Color clear) {
    SDL_Renderer* renderer = _renderer.get();
    Offscreen target{nullptr, std::max(width, 0), std::max(height, 0), _clips};
    if (width > 0 && height > 0) {
        target.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (target.texture == nullptr) {
            Log::Error("An off-screen image of " + std::to_string(width) + "x" + std::to_string(height) +
                       " could not be made: " + SDL_GetError());
        }
    }
    _offscreens.push_back(std::move(target));
    _clips.clear();
    SelectTarget();
    // Without a texture, SelectTarget has chosen the window, and clearing now would wipe that
    // instead.
    if (_offscreens.back().texture != nullptr) {
        SetDrawColor(renderer, clear);
        SDL_RenderClear(renderer);
    }
}

ImageData SdlRenderer::EndOffscreen() {
    if (_offscreens.empty()) {
        Log::Error("An off-screen image was ended that was never begun.");
        return {};
    }
    Offscreen target = std::move(_offscreens.back());
    ImageData image;
    if (target.texture != nullptr) {
        // The pixels are read before the entry is removed; an entry without a texture gives an
        // empty image.
        image = Read(target.texture, target.width, target.height);
    }
    _offscreens.pop_back();
    // The entry must be popped and the clips restored before SelectTarget, which uses both to
    // return to the surrounding target. Only then is the texture destroyed, when it is no longer
    // being drawn to.
    _clips = std::move(target.outerClips);
    SelectTarget();
    if (target.texture != nullptr) {
        SDL_DestroyTexture(target.texture);
    }
    return image;
}

// Returns the last finished frame, at the frame's size and not the window's. It is empty before
// the first EndFrame and when frames go straight to the window.
ImageData SdlRenderer::ReadScreen() {
    if (!_hasPresented || _presented == nullptr) {
        return {};
    }
    ImageData image = Read(_presented, _screenWidth, _screenHeight);
    // Read leaves its own target selected and the clip off, so drawing in progress has to be
    // pointed back.
    SelectTarget();
    return image;
}

void SdlRenderer::ReleaseUnused() {
    _sprites.ReleaseUnused();
    _text.ReleaseUnused();
}

// The next BeginFrame finds no frame texture and makes both anew; until a frame has ended,
// ReadScreen gives an empty image.
void SdlRenderer::ResetTargets() {
    DestroyScreens();
    _hasPresented = false;
}

void SdlRenderer::Draw(const SdlMesh& mesh, SDL_Texture* texture) {
    if (mesh.empty() || (!_offscreens.empty() && _offscreens.back().texture == nullptr)) {
        return;
    }
    // ApplyClip turns clipping off for an empty clip, so this check is what keeps such draws from
    // covering the whole target.
    if (!_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0)) {
        return;
    }
    // SDL turns positions into integers without a check.
    if (!mesh.finite()) {
        return;
    }
    // Only textured triangles on the software renderer need cutting. The mesh is not empty here,
    // so an empty result means it would take too many parts; that is logged once, not on every
    // frame.
    if (texture != nullptr && _software) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const SdlMesh fitted = mesh.FittedForSoftwareTexturing(width, height);
        if (fitted.empty() && !_reportedOversizedDraw) {
            Log::Warning("A texture drawn far larger than the screen was left out.");
            _reportedOversizedDraw = true;
        }
        Submit(fitted, texture);
        return;
    }
    Submit(mesh, texture);
}

void SdlRenderer::Submit(const SdlMesh& mesh, SDL_Texture* texture) {
    if (mesh.empty()) {
        return;
    }
    SDL_RenderGeometry(_renderer.get(), texture, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void SdlRenderer::ApplyClip() {
    if (_clips.empty() || _clips.back().w <= 0 || _clips.back().h <= 0) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
    } else {
        SDL_RenderSetClipRect(_renderer.get(), &_clips.back());
    }
}

// Picks the innermost off-screen texture, then the frame texture, and otherwise null, which is the
// window. The clip is applied again after the switch because SDL does not carry it over to the new
// target.
void SdlRenderer::SelectTarget() {
    SDL_Texture* target = nullptr;
    if (!_offscreens.empty()) {
        target = _offscreens.back().texture;
    } else if (_inFrame) {
        target = _drawing;
    }
    SDL_SetRenderTarget(_renderer.get(), target);
    ApplyClip();
}

// Changes the render target and clip without restoring them, so callers must run SelectTarget
// afterwards. Rows are packed without padding, width * 4 bytes each. The dimensions are filled in
// only on success, so a failed read returns no pixels and no size.
ImageData SdlRenderer::Read(SDL_Texture* target, int width, int height) {
    ImageData image;
    if (width <= 0 || height <= 0) {
        return image;
    }
    SDL_SetRenderTarget(_renderer.get(), target);
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             width * 4) != 0) {
        Log::Error(std::string("The drawn image could not be read: ") + SDL_GetError());
        image.rgba.clear();
        return image;
    }
    image.width = width;
    image.height = height;
    return image;
}

// The pointers are set to null so that a second call does nothing and BeginFrame knows to create
// new textures.
void SdlRenderer::DestroyScreens() {
    for (SDL_Texture** screen : {&_drawing, &_presented}) {
        if (*screen != nullptr) {
            SDL_DestroyTexture(*screen);
            *screen = nullptr;
        }
    }
}

} // namespace Platform
