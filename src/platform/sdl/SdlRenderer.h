#pragma once

#include "platform/render/Renderer.h"
#include "platform/sdl/SdlMesh.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Draws through an SDL renderer. Each frame is drawn into a texture and then shown, so the last
// finished frame can be read back at any time; drawing between BeginOffscreen and EndOffscreen goes
// to a texture of its own, read back when it ends.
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

    SDL_Renderer* handle() const { return _renderer.get(); }

private:
    struct Offscreen {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::vector<SDL_Rect> outerClips;
    };

    void Draw(const SdlMesh& mesh, SDL_Texture* texture);
    void Submit(const SdlMesh& mesh, SDL_Texture* texture);
    void ApplyClip();
    void SelectTarget();
    ImageData Read(SDL_Texture* target, int width, int height);
    void DestroyScreens();
    // The window's drawable size, lowered to the frame size limit when one is set.
    void FrameSize(int& width, int& height) const;

    std::shared_ptr<SDL_Renderer> _renderer;
    SdlSpriteCache _sprites;
    SdlTextCache _text;
    SDL_Texture* _drawing = nullptr;
    SDL_Texture* _presented = nullptr;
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
};

} // namespace Platform
