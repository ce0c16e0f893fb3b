/*
 * Draws the game's frames through an SDL_Renderer and repaints only what differs from the frame
 * shown before. Between BeginFrame and EndFrame the drawing calls become meshes that Submit
 * normally stores in _frame; EndFrame compares them with _shown, repaints the changed areas of the
 * _drawing texture and copies that to the window. Calls at the start of the list that stay the
 * same for a while are painted once into the _still texture. Off-screen images nest as a stack,
 * each with its own clips. When _drawing can't be made, frames go straight to the window.
 */
#include "platform/sdl/SdlRenderer.h"

#include "platform/service/Log.h"

#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <numeric>

namespace Platform {

namespace {

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    SDL_SetRenderDrawColor(renderer, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// Freed pictures leave holes in the heap that malloc keeps for later; past this many bytes of them,
// the whole pages among the holes go back to the system.
constexpr std::size_t RETURN_FREED_AFTER = 8 * 1024 * 1024;

// More changed areas than this are drawn as one whole frame.
constexpr std::size_t MAX_CHANGED_AREAS = 16;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Values are compared exactly, so a move by a fraction of a pixel already counts as a change.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Null for a texture of another class or one that isn't ready; the drawing methods then leave the
// call out.
const SdlTexture* AsDrawable(const Texture& texture) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    return sdl != nullptr && sdl->ready() ? sdl : nullptr;
}

} // namespace

// Textures are compared by address. That holds because recorded calls share ownership: a texture
// in _shown can't be freed and its address given to another. Bounds need no comparison, since they
// are worked out from the mesh and the clip.
bool SdlRenderer::Same(const Command& a, const Command& b) {
    return a.texture.get() == b.texture.get() && a.clipped == b.clipped &&
           (!a.clipped || SameRect(a.clip, b.clip)) && a.mesh.indices == b.mesh.indices &&
           std::equal(a.mesh.vertices.begin(), a.mesh.vertices.end(), b.mesh.vertices.begin(),
                      b.mesh.vertices.end(), SameVertex);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetFolder)
    : _renderer(renderer, SDL_DestroyRenderer), _sprites(_renderer, assetFolder),
      _text(_renderer, assetFolder) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // The watch keeps a bare pointer to this object, which must stay at its address until the
    // destructor removes the watch.
    SDL_AddEventWatch(OnWindowEvent, this);
}

// The watch goes first, so that no event reaches a half destroyed object. The textures are
// destroyed here because the members, and with them the renderer, are released only after this
// body has run.
SdlRenderer::~SdlRenderer() {
    SDL_DelEventWatch(OnWindowEvent, this);
    for (Offscreen& target : _offscreens) {
        if (target.texture != nullptr) {
            SDL_DestroyTexture(target.texture);
        }
    }
    DestroyScreens();
}

// The innermost off-screen image decides, else the size fixed by BeginFrame, else the size the
// next frame would get. A window resized during a frame doesn't change the answer until the next
// one.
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

// The limit applies only when its height is below the output's. With a limit of 1920x1080, a
// 2560x1440 window gets 1920x1080 frames that EndFrame stretches, while a 1280x720 window keeps
// its own size. Frames drawn straight to the window aren't stretched afterwards, so they ignore
// it.
void SdlRenderer::FrameSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    if (_frameHeightLimit > 0 && _frameHeightLimit < height && !_directToWindow) {
        width = std::min(width, _frameWidthLimit);
        height = _frameHeightLimit;
    }
}

// Frames follow this from the next BeginFrame on; a height of zero or less lifts the limit.
void SdlRenderer::SetFrameSize(int width, int height) {
    _frameWidthLimit = std::max(0, width);
    _frameHeightLimit = std::max(0, height);
}

void SdlRenderer::BeginFrame(Color clear) {
    SDL_Renderer* renderer = _renderer.get();
    SDL_SetRenderTarget(renderer, nullptr);
    int width = 0;
    int height = 0;
    FrameSize(width, height);
    // Also true while there is no texture, which is how the first frame and the one after
    // ResetTargets get theirs.
    const bool resized = _drawing == nullptr || width != _screenWidth || height != _screenHeight;
    // A minimised window has no pixels; its frames keep the last size until it returns.
    if (resized && width > 0 && height > 0 && !_directToWindow) {
        DestroyScreens();
        _screenWidth = width;
        _screenHeight = height;
        _drawing =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (_drawing == nullptr) {
            Log::Warning(
                std::string("Frames are drawn straight to the window; screen reads will be empty: ") +
                SDL_GetError());
            // Once the flag below is set, later frames skip the attempt and draw straight to the
            // window.
            DestroyScreens();
            _directToWindow = true;
        }
    }
    if (_directToWindow) {
        _screenWidth = width;
        _screenHeight = height;
    }
    _inFrame = true;
    _clips.clear();
    if (resized) {
        _windowChanged = true;
    }
    _clear = clear;
    Recycle(_frame);
    _immediate = false;
    SelectTarget();
    // While calls are recorded, nothing is painted before EndFrame: _drawing still holds the shown
    // frame, which a partial repaint builds on.
    if (!Recording()) {
        SetDrawColor(renderer, clear);
        SDL_RenderClear(renderer);
    }
}

// SDL may run a watch on the thread that posts the event, so this only sets a flag for
// ChangedAreas to pick up. After these events the window may have lost its picture, so even an
// unchanged frame has to be shown again. SDL ignores a watch's return value.
int SDLCALL SdlRenderer::OnWindowEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT &&
        (event->window.event == SDL_WINDOWEVENT_EXPOSED ||
         event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         event->window.event == SDL_WINDOWEVENT_RESTORED || event->window.event == SDL_WINDOWEVENT_SHOWN)) {
        static_cast<SdlRenderer*>(self)->_windowChanged = true;
    }
    return 1;
}

// Gives no areas when the screen would look the same, and one area of the whole screen when pieces
// aren't possible or don't pay. Calls are matched by position, so a differing number of calls asks
// for everything.
std::vector<SDL_Rect> SdlRenderer::ChangedAreas() {
    const SDL_Rect whole{0, 0, _screenWidth, _screenHeight};
    // The exchange stands first so that the flag is read and cleared on every call, whatever the
    // other tests say.
    if (_windowChanged.exchange(false) || !_hasPresented || !SameClear() || _frame.size() != _shown.size()) {
        return {whole};
    }
    const long long half = static_cast<long long>(whole.w) * whole.h / 2;
    std::vector<SDL_Rect> areas;
    for (std::size_t i = 0; i < _frame.size(); ++i) {
        if (Same(_frame[i], _shown[i])) {
            continue;
        }
        // A call that moved needs both places: the old one to uncover what lay beneath, the new
        // one to show it there.
        for (const SDL_Rect& bounds : {_frame[i].bounds, _shown[i].bounds}) {
            // Inside the screen: a copy from the still layer must not be asked to stretch.
            SDL_Rect area{};
            if (SDL_IntersectRect(&bounds, &whole, &area) == SDL_TRUE) {
                AddArea(areas, area);
            }
        }
        // Past a few areas or half the screen, one whole drawing costs less than the pieces.
        if (areas.size() > MAX_CHANGED_AREAS || Covered(areas) > half) {
            return {whole};
        }
    }
    return areas;
}

// Two overlapping areas are drawn as one only when that draws no more pixels than the two apart:
// the joined box of two buildings far apart on a diagonal would cover the map between them.
void SdlRenderer::AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area) {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    // Two 10x10 areas at (0,0) and (5,0) join into 15x10, 150 pixels against 200. At (0,0) and
    // (5,5) the joined box would have 225, so they stay apart.
    for (auto it = areas.begin(); it != areas.end();) {
        SDL_Rect joined{};
        SDL_UnionRect(&*it, &area, &joined);
        if (SDL_HasIntersection(&*it, &area) == SDL_TRUE &&
            PixelCount(joined) <= PixelCount(*it) + PixelCount(area)) {
            // The grown area may now reach areas already passed over, so the search starts again.
            // It ends because each join removes one area from the list.
            area = joined;
            areas.erase(it);
            it = areas.begin();
        } else {
            ++it;
        }
    }
    areas.push_back(area);
}

long long SdlRenderer::PixelCount(const SDL_Rect& area) {
    return static_cast<long long>(area.w) * area.h;
}

// Where areas overlap, the common part counts twice, just as it is painted twice.
long long SdlRenderer::Covered(const std::vector<SDL_Rect>& areas) {
    long long covered = 0;
    for (const SDL_Rect& area : areas) {
        covered += PixelCount(area);
    }
    return covered;
}

// Needs at least one vertex. Edges at 10.3 and 20.2 give 9 and 22: rounded outwards to 10 and 21,
// then the margin. A call wholly outside its clip gets an empty rectangle, which intersects no
// area.
SDL_Rect SdlRenderer::Bounds(const SdlMesh& mesh, const SDL_Rect* clip) {
    float left = mesh.vertices.front().position.x;
    float top = mesh.vertices.front().position.y;
    float right = left;
    float bottom = top;
    for (const SDL_Vertex& v : mesh.vertices) {
        left = std::min(left, v.position.x);
        top = std::min(top, v.position.y);
        right = std::max(right, v.position.x);
        bottom = std::max(bottom, v.position.y);
    }
    // A pixel of margin: the rasterizer's rounding may reach into the pixels beside the edges.
    SDL_Rect bounds{WholePixels(std::floor(left)) - 1, WholePixels(std::floor(top)) - 1, 0, 0};
    bounds.w = WholePixels(std::ceil(static_cast<double>(right))) + 1 - bounds.x;
    bounds.h = WholePixels(std::ceil(static_cast<double>(bottom))) + 1 - bounds.y;
    if (clip != nullptr) {
        SDL_Rect inside{};
        bounds = SDL_IntersectRect(&bounds, clip, &inside) == SDL_TRUE ? inside : SDL_Rect{0, 0, 0, 0};
    }
    return bounds;
}

// Repaints _drawing from the recorded calls and tells whether there is something to present; false
// means the window already shows this picture. After StopKeeping the calls have been painted
// already, so only presenting is left.
bool SdlRenderer::DrawKeptFrame() {
    if (_immediate) {
        return true;
    }
    const std::size_t leading = SameLeadingCalls();
    // The layer has the first _stillCalls calls painted into it; once one of them differs, its
    // picture is out of date.
    if (leading < _stillCalls) {
        DropStillLayer();
    }
    const std::vector<SDL_Rect> areas = ChangedAreas();
    // Also empty when the differing calls lie wholly off the screen. _shown then keeps the older
    // list, which gives the same pixels.
    if (areas.empty()) {
        Recycle(_frame);
        return false;
    }
    SDL_Renderer* renderer = _renderer.get();
    SDL_SetRenderTarget(renderer, _drawing);
    SetDrawColor(renderer, _clear);
    const bool whole = areas.size() == 1 && areas.front().x == 0 && areas.front().y == 0 &&
                       areas.front().w == _screenWidth && areas.front().h == _screenHeight;
    _changedAreas.clear();
    if (whole) {
        // A whole repaint breaks the run of partial frames that KeepStillLayer counts.
        _steadyFrames = 0;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        DrawCommands(_frame, nullptr);
    } else {
        _changedAreas = areas;
        // The rest of the screen still holds the shown frame: only the changed areas are drawn again.
        ++_partialFrames;
        KeepStillLayer(leading);
        if (_stillCalls > 0) {
            ++_stillLayerFrames;
        }
        const std::span<const Command> rest = std::span<const Command>(_frame).subspan(_stillCalls);
        // Each area starts from a fresh background, so where two overlap the second pass replaces
        // the first instead of blending over it.
        for (const SDL_Rect& area : areas) {
            SDL_RenderSetClipRect(renderer, &area);
            if (_stillCalls > 0) {
                SDL_RenderCopy(renderer, _still, &area, &area);
            } else {
                // SDL_RenderClear ignores the clip and would wipe the whole texture, so the area
                // is filled instead. Blending is off meanwhile, or a see-through clear colour
                // would let old pixels show.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer, &area);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            }
            DrawCommands(rest, &area);
        }
    }
    // The list just painted becomes the one to compare with, and the older one's meshes go back to
    // the spares.
    std::swap(_frame, _shown);
    Recycle(_frame);
    _shownClear = _clear;
    return true;
}

bool SdlRenderer::SameClear() const {
    return _clear.r == _shownClear.r && _clear.g == _shownClear.g && _clear.b == _shownClear.b &&
           _clear.a == _shownClear.a;
}

// Only an unbroken run from the start counts, since later calls are painted over earlier ones. A
// new clear colour gives 0, which makes DrawKeptFrame drop a still layer painted on the old
// colour.
std::size_t SdlRenderer::SameLeadingCalls() const {
    if (!_hasPresented || !SameClear()) {
        return 0;
    }
    const std::size_t count = std::min(_frame.size(), _shown.size());
    std::size_t leading = 0;
    while (leading < count && Same(_frame[leading], _shown[leading])) {
        ++leading;
    }
    return leading;
}

// Waits for STILL_LAYER_AFTER_FRAMES partial frames with no whole repaint between them, then
// paints into _still the calls that stayed the same through them all. If the leading runs were 50,
// 40 and 45 calls long, 40 are kept.
void SdlRenderer::KeepStillLayer(std::size_t leading) {
    if (_stillCalls > 0) {
        return;
    }
    _steadyCalls = _steadyFrames == 0 ? leading : std::min(_steadyCalls, leading);
    if (++_steadyFrames < STILL_LAYER_AFTER_FRAMES) {
        return;
    }
    // Counting starts afresh before the texture is tried, so a failure is followed by another full
    // wait and not by a new try at every frame.
    _steadyFrames = 0;
    if (_steadyCalls == 0) {
        return;
    }
    SDL_Renderer* renderer = _renderer.get();
    _still = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _screenWidth,
                               _screenHeight);
    if (_still == nullptr) {
        return;
    }
    // Copies from the layer must replace the old pixels, not blend over them.
    SDL_SetTextureBlendMode(_still, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, _still);
    SDL_RenderSetClipRect(renderer, nullptr);
    SetDrawColor(renderer, _clear);
    SDL_RenderClear(renderer);
    DrawCommands(std::span<const Command>(_frame).first(_steadyCalls), nullptr);
    SDL_SetRenderTarget(renderer, _drawing);
    _stillCalls = _steadyCalls;
}

void SdlRenderer::DropStillLayer() {
    if (_still != nullptr) {
        SDL_DestroyTexture(_still);
        _still = nullptr;
    }
    _stillCalls = 0;
    _steadyFrames = 0;
}

// The software renderer's window keeps the last shown frame, so copying the changed areas is enough;
// a graphics card's back buffer holds nothing certain.
bool SdlRenderer::WindowKeepsItsPixels() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Reduces the ratio to lowest terms: a frame of 1080 in a window of 1440 shares 360 and gives 3 to
// 4. The 1 used when a side is empty keeps the divisor from being zero.
SdlRenderer::Stretch SdlRenderer::Stretch::Of(int frame, int window) {
    const int common = frame > 0 && window > 0 ? std::gcd(frame, window) : 1;
    return {frame / common, window / common};
}

// Nearest-neighbour stretching steps through the frame by frame/window pixels from half a step in:
// blocks of `frame` frame pixels start on a window pixel and are stretched alike whether the whole
// frame is copied or only they are.
void SdlRenderer::Stretch::Map(int start, int length, int& fromStart, int& fromLength, int& toStart,
                               int& toLength) const {
    // At 3 to 4, a span from 10 with length 5 widens to whole blocks, 9 to 15, and lands on 12
    // with length 8. The frame's size is a multiple of the block, so rounding up never passes its
    // end. A negative start would round the wrong way; ChangedAreas keeps areas inside the screen.
    const int first = start / frame * frame;
    const int end = (start + length + frame - 1) / frame * frame;
    fromStart = first;
    fromLength = end - first;
    toStart = first / frame * window;
    toLength = fromLength / frame * window;
}

// Paints recorded calls in their order; with an area, only those that touch it, each with its own
// clip cut down to the area.
void SdlRenderer::DrawCommands(std::span<const Command> commands, const SDL_Rect* area) {
    SDL_Renderer* renderer = _renderer.get();
    for (const Command& command : commands) {
        SDL_Rect clip{};
        const SDL_Rect* limit = command.clipped ? &command.clip : area;
        if (command.clipped && area != nullptr &&
            SDL_IntersectRect(&command.clip, area, &clip) == SDL_FALSE) {
            continue;
        }
        if (command.clipped && area != nullptr) {
            limit = &clip;
        }
        if (area != nullptr && SDL_HasIntersection(&command.bounds, area) == SDL_FALSE) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, limit);
        SDL_RenderGeometry(renderer, command.texture != nullptr ? command.texture->handle() : nullptr,
                           command.mesh.vertices.data(), static_cast<int>(command.mesh.vertices.size()),
                           command.mesh.indices.data(), static_cast<int>(command.mesh.indices.size()));
    }
    // The loop leaves the last call's clip set; this brings back the one on top of _clips.
    ApplyClip();
}

// Switches the current frame from recording to painting at once, when Submit meets a texture it
// can't keep. The calls so far are painted first so that the order holds. Emptying _shown leaves
// the next frame no call to match, and BeginFrame clears _immediate again.
void SdlRenderer::StopKeeping() {
    SDL_Renderer* renderer = _renderer.get();
    SetDrawColor(renderer, _clear);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    DrawCommands(_frame, nullptr);
    Recycle(_frame);
    Recycle(_shown);
    DropStillLayer();
    _immediate = true;
}

void SdlRenderer::EndFrame() {
    SDL_Renderer* renderer = _renderer.get();
    while (!_offscreens.empty()) {
        Log::Error("An off-screen image was not ended before the end of the frame.");
        EndOffscreen();
    }
    _inFrame = false;
    _clips.clear();
    // Nothing changed, so the window goes on showing the last presented frame and the copy and
    // present are saved.
    if (_drawing != nullptr && !DrawKeptFrame()) {
        ++_unchangedFrames;
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (_drawing != nullptr) {
        SDL_SetTextureBlendMode(_drawing, SDL_BLENDMODE_NONE);
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        const Stretch across = Stretch::Of(_screenWidth, outputWidth);
        const Stretch down = Stretch::Of(_screenHeight, outputHeight);
        // Copying single areas needs a window that still holds the last frame and a stretch in
        // whole blocks, so that the pieces fit the pixels around them. Otherwise the whole texture
        // is copied.
        if (WindowKeepsItsPixels() && !_changedAreas.empty() && across.exact() && down.exact()) {
            for (const SDL_Rect& area : _changedAreas) {
                SDL_Rect from{};
                SDL_Rect to{};
                across.Map(area.x, area.w, from.x, from.w, to.x, to.w);
                down.Map(area.y, area.h, from.y, from.h, to.y, to.h);
                SDL_RenderCopy(renderer, _drawing, &from, &to);
            }
        } else {
            SDL_RenderCopy(renderer, _drawing, nullptr, nullptr);
        }
        _changedAreas.clear();
    }
    SDL_RenderPresent(renderer);
    _hasPresented = true;
    ++_presentedFrames;
    ReturnFreedMemory();
}

// Freed bytes add up over presented frames, so the heap isn't trimmed at each one. After 3, 3 and
// 3 MB the sum of 9 passes the limit, one trim runs and the count starts from zero.
void SdlRenderer::ReturnFreedMemory() {
    _freedSinceReturned += SdlTexture::TakeFreedBytes();
    if (_freedSinceReturned >= RETURN_FREED_AFTER) {
        malloc_trim(0);
        _freedSinceReturned = 0;
    }
}

std::shared_ptr<Texture> SdlRenderer::LoadSprite(const std::string& path, int pixelWidth, int pixelHeight) {
    return _sprites.Load(path, pixelWidth, pixelHeight);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Transform2D& transform, Vec2 size, Color tint) {
    if (const SdlTexture* sdl = AsDrawable(texture)) {
        Draw(SdlMesh::Quad(transform, size, tint), sdl);
    }
}

void SdlRenderer::DrawTextureRadial(const Texture& texture, const Transform2D& transform, Vec2 size,
                                    Color tint, float fill, bool clockwise) {
    if (const SdlTexture* sdl = AsDrawable(texture)) {
        Draw(SdlMesh::RadialFan(transform, size, tint, fill, clockwise), sdl);
    }
}

void SdlRenderer::FillRect(const Transform2D& transform, Vec2 size, Color color) {
    Draw(SdlMesh::Quad(transform, size, color), nullptr);
}

void SdlRenderer::FillRectRadial(const Transform2D& transform, Vec2 size, Color color, float fill,
                                 bool clockwise) {
    Draw(SdlMesh::RadialFan(transform, size, color, fill, clockwise), nullptr);
}

void SdlRenderer::DrawText(const std::string& utf8, const FontRequest& font, const Transform2D& transform,
                           Color color) {
    // Text is rasterized at the size it reaches the screen, so a scaled canvas still draws it sharp.
    const float scale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    FontRequest onScreen = font;
    onScreen.pixelSize = font.pixelSize * scale;
    // A transform flattened to a line has a scale of 0, so its text ends here too.
    if (onScreen.pixelSize < 1 || font.pixelSize <= 0) {
        return;
    }
    if (const auto line = _text.Line(utf8, onScreen)) {
        const float toLocal = static_cast<float>(SdlTextCache::PointSize(font.pixelSize)) /
                              static_cast<float>(SdlTextCache::PointSize(onScreen.pixelSize));
        const Vec2 size{static_cast<float>(line->width()) * toLocal,
                        static_cast<float>(line->height()) * toLocal};
        Draw(SdlMesh::Quad(transform, size, color), line.get());
    }
}

// Measures at the font's own size, without any transform. Empty text, a font that can't be had and
// a failed measurement give 0.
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
    // SDL_ttf gives the descent as a negative number below the baseline, so its sign is turned.
    return FontMetrics{static_cast<float>(TTF_FontAscent(ttf)), static_cast<float>(-TTF_FontDescent(ttf)),
                       static_cast<float>(TTF_FontLineSkip(ttf))};
}

// Edges round outwards so that no partly covered pixel is lost: x 10.4 with width 5.2 covers 10 to
// 16. A nested clip can only narrow the one around it.
void SdlRenderer::PushClip(const Rect& rect) {
    const int left = WholePixels(std::floor(rect.x));
    const int top = WholePixels(std::floor(rect.y));
    const int right = WholePixels(std::ceil(static_cast<double>(rect.x) + rect.width));
    const int bottom = WholePixels(std::ceil(static_cast<double>(rect.y) + rect.height));
    // Subtracted in double, as the difference of two ints far apart may not fit in an int.
    SDL_Rect clip{left, top, std::max(0, WholePixels(static_cast<double>(right) - left)),
                  std::max(0, WholePixels(static_cast<double>(bottom) - top))};
    if (!_clips.empty()) {
        SDL_Rect inner{};
        if (SDL_IntersectRect(&_clips.back(), &clip, &inner) == SDL_TRUE) {
            clip = inner;
        } else {
            // An empty clip is pushed all the same, so that PopClip stays paired with it; Draw
            // leaves everything out while it is on top.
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

// Saves the clips in force and starts with none, as they belong to the outer image. An entry is
// pushed even when there is no texture: begin and end stay paired, Draw skips its calls, and
// EndOffscreen gives back an empty image.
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
    // Without a texture SelectTarget has chosen the window, which must not be cleared here.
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
        image = Read(target.texture, target.width, target.height);
    }
    _offscreens.pop_back();
    _clips = std::move(target.outerClips);
    // Read has left its own target and clip set. The outer target is chosen before the texture is
    // destroyed, so that it isn't destroyed while it is the one drawn to.
    SelectTarget();
    if (target.texture != nullptr) {
        SDL_DestroyTexture(target.texture);
    }
    return image;
}

// Gives what was last painted into _drawing, at the frame's size and not the window's. While a new
// frame is only being recorded, that is still the shown one.
ImageData SdlRenderer::ReadScreen() {
    if (!_hasPresented || _drawing == nullptr) {
        return {};
    }
    ImageData image = Read(_drawing, _screenWidth, _screenHeight);
    SelectTarget();
    return image;
}

void SdlRenderer::ReleaseUnused() {
    _sprites.ReleaseUnused();
    _text.ReleaseUnused();
}

// The next BeginFrame finds no texture and makes one, the raised flag forces a whole repaint, and
// ReadScreen gives an empty image until a frame has been presented again.
void SdlRenderer::ResetTargets() {
    DestroyScreens();
    _hasPresented = false;
    _windowChanged = true;
}

// Leaves out calls that can't leave a mark: an empty mesh, an off-screen image without a texture,
// an empty clip. What passes goes to Submit, cut into smaller triangles first where the software
// renderer needs it.
void SdlRenderer::Draw(const SdlMesh& mesh, const SdlTexture* texture) {
    if (mesh.empty() || (!_offscreens.empty() && _offscreens.back().texture == nullptr)) {
        return;
    }
    if (!_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0)) {
        return;
    }
    // SDL turns positions into integers without a check.
    if (!mesh.finite()) {
        return;
    }
    if (texture != nullptr && _software) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture->handle(), nullptr, nullptr, &width, &height);
        const SdlMesh fitted = mesh.FittedForSoftwareTexturing(width, height);
        // The mesh that went in wasn't empty, so an empty result means it would take too many
        // parts. The warning comes once; Submit ignores the empty mesh.
        if (fitted.empty() && !_reportedOversizedDraw) {
            Log::Warning("A texture drawn far larger than the screen was left out.");
            _reportedOversizedDraw = true;
        }
        Submit(fitted, texture);
        return;
    }
    Submit(mesh, texture);
}

void SdlRenderer::Submit(const SdlMesh& mesh, const SdlTexture* texture) {
    if (mesh.empty()) {
        return;
    }
    // A stored call is painted after the caller has returned, so it must share ownership of its
    // texture. The lock gives null for a texture that no shared_ptr owns, and such a one can only
    // be painted now.
    std::shared_ptr<const SdlTexture> held = texture != nullptr ? texture->weak_from_this().lock() : nullptr;
    if (Recording() && texture != nullptr && held == nullptr) {
        StopKeeping();
    }
    if (Recording()) {
        Command& command = _frame.emplace_back();
        if (!_spareMeshes.empty()) {
            command.mesh = std::move(_spareMeshes.back());
            _spareMeshes.pop_back();
        }
        // Writes over the spare mesh's old contents and reuses its storage where that is large
        // enough.
        command.mesh.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
        command.mesh.indices.assign(mesh.indices.begin(), mesh.indices.end());
        command.texture = std::move(held);
        command.clipped = !_clips.empty();
        if (command.clipped) {
            command.clip = _clips.back();
        }
        // Limited to the clip, so that a change can't ask for pixels the call never reaches.
        command.bounds = Bounds(command.mesh, command.clipped ? &command.clip : nullptr);
        return;
    }
    SDL_RenderGeometry(_renderer.get(), texture != nullptr ? texture->handle() : nullptr,
                       mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

// A map frame records some 1 600 calls; their meshes' storage is kept for the next frame's.
void SdlRenderer::Recycle(std::vector<Command>& calls) {
    for (Command& call : calls) {
        _spareMeshes.push_back(std::move(call.mesh));
    }
    calls.clear();
}

// An empty clip isn't passed on to SDL, as Draw already leaves out the calls made under it.
void SdlRenderer::ApplyClip() {
    if (_clips.empty() || _clips.back().w <= 0 || _clips.back().h <= 0) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
    } else {
        SDL_RenderSetClipRect(_renderer.get(), &_clips.back());
    }
}

// Points SDL at the innermost off-screen image, else at the frame's texture, else at the window.
// It must run after each change to _offscreens and after Read. The clip comes last because it has
// to hold for the new target.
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

// Leaves SDL's target and clip changed, so callers must run SelectTarget afterwards. RGBA32 means
// bytes in the order r, g, b, a on every machine: 100x50 pixels take 20000 bytes in rows of 400. A
// failed read gives an empty buffer.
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

// The still layer has the size of _drawing and is copied into it area for area, so the two go
// together.
void SdlRenderer::DestroyScreens() {
    DropStillLayer();
    if (_drawing != nullptr) {
        SDL_DestroyTexture(_drawing);
        _drawing = nullptr;
    }
}

} // namespace Platform
