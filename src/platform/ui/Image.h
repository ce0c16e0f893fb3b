#pragma once

#include "platform/scene/ComponentName.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

namespace Platform {

class Texture;

// A sprite stretched over the node's rectangle, tinted by its colour; without a sprite, a filled
// rectangle of that colour. The radial fill shows a sector from the top (clocks and meters).
class Image : public Graphic {
    FT_COMPONENT(Image)

public:
    enum class Fill { Full, Radial };

    const std::string& sprite() const { return _sprite; }
    void setSprite(std::string path);
    Fill fill() const { return _fill; }
    void setFill(Fill fill) { _fill = fill; }
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount);
    bool fillClockwise() const { return _clockwise; }
    void setFillClockwise(bool clockwise) { _clockwise = clockwise; }

    void Draw(const DrawContext& context) override;
    void Configure(const LayoutFields& fields) override;
    void OnDisable() override;

    // The pixel size a sprite drawn `units` wide is rasterized at: rounded up to a step, so small
    // animated changes reuse one picture.
    static int SpritePixels(float units);

private:
    std::string _sprite;
    Fill _fill = Fill::Full;
    float _fillAmount = 1;
    bool _clockwise = true;
    std::shared_ptr<Texture> _texture;
    int _textureWidth = 0;
    int _textureHeight = 0;
};

} // namespace Platform
