#pragma once

#include "platform/render/Renderer.h"

#include <string>
#include <vector>

namespace Platform {

// Draws nothing, but measures text the way a proportional font roughly would (half the pixel size
// per character) so layouts wrap and fit as on screen, and reports sprites whose file is missing.
class NullRenderer : public Renderer {
public:
    NullRenderer(std::string assetRoot, Vec2 outputSize);

    void SetOutputSize(Vec2 size) { _outputSize = size; }
    Vec2 outputSize() const override { return _outputSize; }

    void BeginFrame(Color clear) override;
    void EndFrame() override {}

    std::shared_ptr<Texture> LoadSprite(const std::string& path, int pixelWidth, int pixelHeight) override;
    void DrawTexture(const Texture&, const Transform2D&, Vec2, Color) override { ++_drawCalls; }
    void DrawTextureRadial(const Texture&, const Transform2D&, Vec2, Color, float, bool) override {
        ++_drawCalls;
    }
    void FillRect(const Transform2D&, Vec2, Color) override { ++_drawCalls; }
    void FillRectRadial(const Transform2D&, Vec2, Color, float, bool) override { ++_drawCalls; }
    void DrawText(const std::string& utf8, const FontRequest& font, const Transform2D& transform,
                  Color color) override;
    float MeasureText(const std::string& utf8, const FontRequest& font) override;
    FontMetrics MeasureFont(const FontRequest& font) override;

    void PushClip(const Rect&) override { ++_clipDepth; }
    void PopClip() override { --_clipDepth; }

    void BeginOffscreen(int width, int height, Color clear) override;
    ImageData EndOffscreen() override;
    // There is no picture to read: the image is empty.
    ImageData ReadScreen() override { return {}; }

    // Draw calls of the last frame, and the text lines it drew.
    int drawCalls() const { return _drawCalls; }
    const std::vector<std::string>& drawnTexts() const { return _texts; }
    void setRecordTexts(bool record) { _recordTexts = record; }

private:
    std::string _assetRoot;
    Vec2 _outputSize;
    int _drawCalls = 0;
    int _clipDepth = 0;
    bool _recordTexts = true;
    std::vector<std::string> _texts;
    std::vector<Vec2> _offscreens;
};

} // namespace Platform
