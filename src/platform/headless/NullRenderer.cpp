/*
 * Answers the renderer interface without drawing: it counts draw calls, records text, derives text
 * sizes from the font size alone and returns blank off-screen images. BeginFrame resets the count
 * and the texts, so both can be read until the next frame begins.
 */
#include "platform/headless/NullRenderer.h"

#include <fstream>

namespace Platform {

namespace {

class NullTexture : public Texture {
public:
    NullTexture(int width, int height, bool failed) : _width(width), _height(height), _failed(failed) {}
    bool ready() const override { return !_failed; }
    bool failed() const override { return _failed; }
    int width() const override { return _width; }
    int height() const override { return _height; }

private:
    int _width;
    int _height;
    bool _failed;
};

std::size_t Characters(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as C3 A9 counts
        // once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

NullRenderer::NullRenderer(std::string assetRoot, Vec2 outputSize)
    : _assetRoot(std::move(assetRoot)), _outputSize(outputSize) {}

void NullRenderer::BeginFrame(Color) {
    _drawCalls = 0;
    _texts.clear();
}

std::shared_ptr<Texture> NullRenderer::LoadSprite(const std::string& path, int pixelWidth, int pixelHeight) {
    // The file is only opened, not decoded. A missing one yields a texture marked failed, not
    // null, and the size is the one asked for.
    const std::ifstream file(_assetRoot.empty() ? path : _assetRoot + "/" + path, std::ios::binary);
    return std::make_shared<NullTexture>(pixelWidth, pixelHeight, !file.good());
}

void NullRenderer::DrawText(const std::string& utf8, const FontRequest&, const Transform2D&, Color) {
    ++_drawCalls;
    if (_recordTexts) {
        _texts.push_back(utf8);
    }
}

float NullRenderer::MeasureText(const std::string& utf8, const FontRequest& font) {
    // Four characters at 20 pixels measure 4 × 20 × 0.5 = 40.
    return static_cast<float>(Characters(utf8)) * font.pixelSize * 0.5f;
}

FontMetrics NullRenderer::MeasureFont(const FontRequest& font) {
    return {font.pixelSize * 0.8f, font.pixelSize * 0.2f, font.pixelSize * 1.2f};
}

void NullRenderer::BeginOffscreen(int width, int height, Color) {
    _offscreens.push_back({static_cast<float>(width), static_cast<float>(height)});
}

ImageData NullRenderer::EndOffscreen() {
    // An end without a matching begin gives an empty image.
    if (_offscreens.empty()) {
        return {};
    }
    // Off-screen targets nest: the last one begun ends first.
    const Vec2 size = _offscreens.back();
    _offscreens.pop_back();
    ImageData image;
    image.width = static_cast<int>(size.x);
    image.height = static_cast<int>(size.y);
    image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), 0);
    return image;
}

} // namespace Platform
