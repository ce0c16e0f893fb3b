#pragma once

#include "platform/render/Renderer.h"
#include "platform/sdl/SdlMesh.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

// Draws through an SDL renderer. Each frame is drawn into a texture and then shown, so the last
// finished frame can be read back at any time; drawing between BeginOffscreen and EndOffscreen goes
// to a texture of its own, read back when it ends. A frame's drawing is kept until it ends and
// compared with the shown frame's: what did not change is not drawn again (only the areas of the
// calls that changed are), and a frame that changed nothing is not presented, so a still screen costs
// next to nothing. Exposing or resizing the window draws it whole again. The calls that open the
// frame and stay the same for a while (a map's ground and buildings under moving things) are drawn
// once into a still layer, which a changed area copies instead of drawing them again.
class SdlRenderer final : public Renderer {
public:
    // Takes ownership of renderer. Paths of sprites and fonts are relative to assetFolder.
    SdlRenderer(SDL_Renderer* renderer, std::string assetFolder);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 outputSize() const override;

    // Draws frames at most this large and stretches them to the window; 0 draws at the window's size.
    void SetFrameSize(int width, int height);

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    std::shared_ptr<Texture> LoadSprite(const std::string& path, int pixelWidth, int pixelHeight) override;

    void DrawTexture(const Texture& texture, const Transform2D& transform, Vec2 size, Color tint) override;
    void DrawTextureRadial(const Texture& texture, const Transform2D& transform, Vec2 size, Color tint,
                           float fill, bool clockwise) override;
    void FillRect(const Transform2D& transform, Vec2 size, Color color) override;
    void FillRectRadial(const Transform2D& transform, Vec2 size, Color color, float fill,
                        bool clockwise) override;

    void DrawText(const std::string& utf8, const FontRequest& font, const Transform2D& transform,
                  Color color) override;
    float MeasureText(const std::string& utf8, const FontRequest& font) override;
    FontMetrics MeasureFont(const FontRequest& font) override;

    void PushClip(const Rect& rect) override;
    void PopClip() override;

    void BeginOffscreen(int width, int height, Color clear) override;
    ImageData EndOffscreen() override;

    ImageData ReadScreen() override;

    // Drops cached sprites and lines of text that nothing else holds.
    void ReleaseUnused();
    // The frame textures lost their contents (a graphics device reset): start them again.
    void ResetTargets();
    // Frames presented, those of them drawn only where they changed, and frames that matched the
    // shown one and were left out.
    int presentedFrames() const { return _presentedFrames; }
    int partialFrames() const { return _partialFrames; }
    int unchangedFrames() const { return _unchangedFrames; }
    // Frames drawn where they changed over the still layer.
    int stillLayerFrames() const { return _stillLayerFrames; }

    SDL_Renderer* handle() const { return _renderer.get(); }

private:
    struct Offscreen {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::vector<SDL_Rect> outerClips;
    };

    // One drawing call of the frame, with the clip it was made under.
    struct Command {
        SdlMesh mesh;
        // Held until the frame after it is shown: no texture drawn then can be freed and its address
        // reused by another, so equal handles are equal pictures.
        std::shared_ptr<const SdlTexture> texture;
        SDL_Rect clip{};
        bool clipped = false;
        // The pixels the call may touch, clip included.
        SDL_Rect bounds{};
    };

    static int SDLCALL OnWindowEvent(void* self, SDL_Event* event);
    static bool Same(const Command& a, const Command& b);
    bool Recording() const { return _inFrame && _offscreens.empty() && _drawing != nullptr && !_immediate; }
    // Draws the calls, only inside `area` when one is given.
    void DrawCommands(std::span<const Command> commands, const SDL_Rect* area);
    bool SameClear() const;
    // How many calls open both the kept frame and the shown one alike.
    std::size_t SameLeadingCalls() const;
    // Draws the still layer once the leading calls have stayed the same over enough partial frames.
    void KeepStillLayer(std::size_t leading);
    void DropStillLayer();
    // Draws what the frame kept so far and the rest of it at once, as it comes.
    void StopKeeping();
    // Where the kept frame differs from the shown one: nothing, a few areas, or the whole screen.
    std::vector<SDL_Rect> ChangedAreas();
    // The pixels a call may touch.
    static SDL_Rect Bounds(const SdlMesh& mesh, const SDL_Rect* clip);
    void Recycle(std::vector<Command>& calls);
    static void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area);
    static long long PixelCount(const SDL_Rect& area);
    static long long Covered(const std::vector<SDL_Rect>& areas);
    // Draws the kept frame into the screen texture where it changed; false when it changed nothing.
    bool DrawKeptFrame();
    bool WindowKeepsItsPixels() const;
    // How the frame's pixels stretch over the window's along one axis: `frame` of them over `window`.
    struct Stretch {
        int frame = 1;
        int window = 1;
        static Stretch Of(int frame, int window);
        // Small blocks copy alike alone or with the whole frame.
        bool exact() const { return frame <= MAX_STRETCH_BLOCK && window <= MAX_STRETCH_BLOCK; }
        // A run of frame pixels widened to whole blocks, and where those land in the window.
        void Map(int start, int length, int& fromStart, int& fromLength, int& toStart, int& toLength) const;
    };
    static constexpr int MAX_STRETCH_BLOCK = 16;
    // Half a second of partial frames: a layer redrawn more often than that would cost more than it saves.
    static constexpr int STILL_LAYER_AFTER_FRAMES = 30;
    void Draw(const SdlMesh& mesh, const SdlTexture* texture);
    void Submit(const SdlMesh& mesh, const SdlTexture* texture);
    void ApplyClip();
    void SelectTarget();
    ImageData Read(SDL_Texture* target, int width, int height);
    void DestroyScreens();
    void ReturnFreedMemory();
    // The window's drawable size, lowered to the frame size limit when one is set.
    void FrameSize(int& width, int& height) const;

    std::shared_ptr<SDL_Renderer> _renderer;
    SdlSpriteCache _sprites;
    SdlTextCache _text;
    SDL_Texture* _drawing = nullptr; // the screen's picture, kept from frame to frame
    int _screenWidth = 0;
    int _screenHeight = 0;
    int _frameWidthLimit = 0;
    int _frameHeightLimit = 0;
    bool _inFrame = false;
    bool _hasPresented = false;
    bool _directToWindow = false;
    bool _software = false;
    bool _reportedOversizedDraw = false;
    std::vector<Offscreen> _offscreens;
    std::vector<SDL_Rect> _clips;
    Color _clear{};
    std::vector<Command> _frame;
    Color _shownClear{};
    std::vector<Command> _shown;
    // Where the frame being shown differs from the last one; empty when it is new as a whole.
    std::vector<SDL_Rect> _changedAreas;
    std::vector<SdlMesh> _spareMeshes;
    bool _immediate = false;
    // Set when the window lost or changed its picture, from SDL's event watch.
    std::atomic<bool> _windowChanged{true};
    int _presentedFrames = 0;
    int _partialFrames = 0;
    int _unchangedFrames = 0;
    SDL_Texture* _still = nullptr;
    // The leading calls of the shown frame the still layer holds; 0 when it holds none.
    std::size_t _stillCalls = 0;
    // The fewest leading calls that stayed the same over the partial frames counted so far.
    std::size_t _steadyCalls = 0;
    int _steadyFrames = 0;
    int _stillLayerFrames = 0;
    std::size_t _freedSinceReturned = 0;
};

} // namespace Platform
