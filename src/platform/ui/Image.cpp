/*
 * Draws a node's rectangle as a plain colour or a sprite, whole or as a radial sector. The
 * sprite's texture is fetched lazily in Draw and cached with its pixel size; a new path or
 * disabling drops it, and the next Draw that needs it fetches it again.
 */
#include "platform/ui/Image.h"

#include "platform/render/Renderer.h"
#include "platform/resource/LayoutFields.h"
#include "platform/resource/Resources.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// The renderer shrinks what exceeds its largest texture; far beyond that a size is a runaway scale.
int Image::SpritePixels(float units) {
    constexpr int STEP = 8;
    constexpr int LARGEST = 1 << 20;
    const int pixels = std::clamp(WholePixels(std::ceil(units)), 0, LARGEST);
    // Rounds up to a multiple of 8, and never below 8: 100.2 units become 101 pixels, then 108 / 8
    // = 13 whole steps, so 104.
    return std::max(STEP, (pixels + STEP - 1) / STEP * STEP);
}

void Image::setSprite(std::string path) {
    // Setting the same path again keeps the loaded texture.
    if (path != _sprite) {
        _sprite = std::move(path);
        _texture.reset();
    }
}

void Image::setFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// A hidden view keeps its nodes for the next showing, but not its pictures: full-screen backgrounds of
// every view would otherwise stay in memory all game.
void Image::OnDisable() {
    _texture.reset();
}

void Image::Configure(const LayoutFields& fields) {
    Graphic::Configure(fields);
    setSprite(fields.String("sprite", _sprite));
    // The current fill is the default, so a layout without the field changes nothing; an unknown
    // word reports an error and falls back to full.
    const std::string fill = fields.String("fill", _fill == Fill::Radial ? "radial" : "full");
    _fill = fill == "radial" ? Fill::Radial : Fill::Full;
    if (fill != "radial" && fill != "full") {
        fields.Error("fill", "expected full or radial");
    }
    setFillAmount(fields.Float("fillAmount", _fillAmount));
    _clockwise = fields.Bool("clockwise", _clockwise);
}

void Image::Draw(const DrawContext& context) {
    const Color color = DrawColor(context.alpha);
    // Leaving before the sprite is requested means an invisible image loads no texture.
    if (color.a <= 0 || (_fill == Fill::Radial && _fillAmount <= 0)) {
        return;
    }
    const Rect r = context.rect;
    // The renderer calls take only a size, so the transform is moved to the rectangle's corner
    // first.
    const Transform2D origin = context.transform * Transform2D::Translation({r.x, r.y});
    const Vec2 size{r.width, r.height};
    if (_sprite.empty()) {
        if (_fill == Fill::Radial) {
            context.renderer.FillRectRadial(origin, size, color, _fillAmount, _clockwise);
        } else {
            context.renderer.FillRect(origin, size, color);
        }
        return;
    }
    const int w = SpritePixels(size.x * context.pixelScale);
    const int h = SpritePixels(size.y * context.pixelScale);
    // Sizes are compared after rounding, so a sprite growing from 97 to 104 pixels keeps its
    // texture, while 105 fetches one at 112.
    if (!_texture || w != _textureWidth || h != _textureHeight) {
        _texture = context.resources.Sprite(_sprite, w, h, node().layoutFile());
        _textureWidth = w;
        _textureHeight = h;
    }
    // A texture that is not ready stays cached and is checked again at the next Draw; until then
    // nothing is drawn.
    if (!_texture || !_texture->ready()) {
        return;
    }
    if (_fill == Fill::Radial) {
        context.renderer.DrawTextureRadial(*_texture, origin, size, color, _fillAmount, _clockwise);
    } else {
        context.renderer.DrawTexture(*_texture, origin, size, color);
    }
}

} // namespace Platform
