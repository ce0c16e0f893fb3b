#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <string>
#include <vector>

namespace Platform {

// A text label laid out inside the node's rectangle. Sizes are in reference pixels, times the
// engine's text scale; the font is rasterized at the size it appears on the output.
class Text : public Graphic {
    FT_COMPONENT(Text)

public:
    enum class Align { Start, Center, End };

    const std::string& text() const { return _text; }
    void setText(std::string text);
    // A font name, resolved to a file under Fonts/ ("Lato-Bold").
    const std::string& font() const { return _font; }
    void setFont(std::string font);
    float fontSize() const { return _fontSize; }
    void setFontSize(float size);
    // With a minimum below the font size, the text shrinks until it fits the rectangle.
    float minFontSize() const { return _minFontSize; }
    void setMinFontSize(float size);
    Align horizontalAlign() const { return _horizontal; }
    void setHorizontalAlign(Align align) { _horizontal = align; }
    Align verticalAlign() const { return _vertical; }
    void setVerticalAlign(Align align) { _vertical = align; }
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap);
    float lineSpacing() const { return _lineSpacing; }
    void setLineSpacing(float spacing);
    // Text printed on ruled paper keeps to the rules at every size: baselines this far apart, in
    // reference pixels, instead of the font's line height times the spacing (0 = the font's). A font
    // taller than one rule takes two (or more) per line.
    float ruledLineHeight() const { return _ruledLineHeight; }
    void setRuledLineHeight(float height);
    // The first baseline this far below the box's top, whatever the vertical alignment (0 = none).
    float firstBaseline() const { return _firstBaseline; }
    void setFirstBaseline(float offset);

    // Lines as last laid out, with the size they were laid out at (reference pixels, text scale
    // included).
    const std::vector<TextLine>& lines() const { return _lines; }
    float laidOutFontSize() const { return _laidOutSize; }
    // Lays the text out for the given output scale.
    void Layout(Renderer& renderer, Resources& resources, float pixelScale);
    // The height the laid-out lines take, in reference pixels.
    float preferredHeight() const;
    // The height down to the last line's letters, without the leading under it.
    float inkHeight() const;
    // Left edge of the line and the horizontal offset of a byte position in it, in reference pixels.
    float LineStart(std::size_t line, float rectWidth) const;
    float OffsetInLine(Renderer& renderer, std::size_t line, std::size_t byteInLine) const;
    float lineHeight() const { return _lineHeight; }
    // The laid-out font's ascent, in reference pixels: from a line's top to its baseline.
    float ascent() const { return _ascent; }
    float FirstLineTop(float rectHeight) const;

    void Draw(const DrawContext& context) override;
    void Configure(const LayoutFields& fields) override;

private:
    void Invalidate() { _dirty = true; }
    FontRequest Request(float size, float pixelScale) const;

    std::string _text;
    std::string _font = "Lato-Regular";
    std::string _fontFile;
    float _fontSize = 32;
    float _minFontSize = 0;
    Align _horizontal = Align::Start;
    Align _vertical = Align::Start;
    bool _wrap = true;
    float _lineSpacing = 1;
    float _ruledLineHeight = 0;
    float _firstBaseline = 0;

    bool _dirty = true;
    Vec2 _laidOutRect;
    float _laidOutScale = 0;
    float _laidOutTextScale = 0;
    float _laidOutSize = 0;
    float _lineHeight = 0;
    float _ascent = 0;
    float _descent = 0;
    std::vector<TextLine> _lines; // widths in reference pixels
};

} // namespace Platform
