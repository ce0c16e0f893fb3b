#pragma once

#include "platform/render/Renderer.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace Platform {

// Draws on the page's canvas through its 2D context. Sprites are rasterized by the browser at the
// size asked for and become ready a few frames later; fonts are the game's own, loaded into the
// page before the first frame. Off-screen images are canvases of their own, read back when they end.
class WebRenderer final : public Renderer {
public:
    explicit WebRenderer(std::string assetRoot);

    // Starts loading the game's fonts; the game must not measure text before fontsReady().
    void LoadFonts();
    bool fontsReady() const;

    Vec2 outputSize() const override;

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

private:
    using SpriteKey = std::tuple<std::string, int, int>;

    std::string _assetRoot;
    std::map<SpriteKey, std::weak_ptr<Texture>> _sprites;
    std::vector<std::pair<int, int>> _offscreens;
    // Clips open on the current target; each off-screen image starts without any.
    std::vector<int> _clipDepths{0};
    bool _inFrame = false;
};

} // namespace Platform
