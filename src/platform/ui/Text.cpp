/*
 * Breaks a string into lines inside the node's rectangle, shrinking the font if allowed, and draws
 * them. Setters that affect line breaking or size mark the layout dirty, and Layout() redoes it
 * when it is next called. Fonts are measured in output pixels and the results divided by the
 * scale, so the stored widths and heights are in reference pixels. The height and position queries
 * read the last layout, so Layout() has to run before them; Draw() does that itself.
 */
#include "platform/ui/Text.h"

#include "platform/resource/LayoutFields.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// A missing field keeps the fallback silently, an unknown word keeps it and reports an error. The
// caller supplies the two end words, so "left" is not accepted for the vertical axis, while
// "center" and "middle" work for both.
Text::Align ParseAlign(const LayoutFields& fields, const char* name, Text::Align fallback, const char* start,
                       const char* end) {
    if (!fields.Has(name)) {
        return fallback;
    }
    const std::string value = fields.String(name, "");
    if (value == start) {
        return Text::Align::Start;
    }
    if (value == "center" || value == "middle") {
        return Text::Align::Center;
    }
    if (value == end) {
        return Text::Align::End;
    }
    fields.Error(name, std::string("expected ") + start + ", center or " + end);
    return fallback;
}

} // namespace

void Text::setText(std::string text) {
    // Setting the same text again keeps the layout, so repeating it costs a comparison and no new
    // line breaking.
    if (text != _text) {
        _text = std::move(text);
        Invalidate();
    }
}

void Text::setFont(std::string font) {
    if (font != _font) {
        _font = std::move(font);
        // The file was resolved from the old name; empty makes Layout() look it up again.
        _fontFile.clear();
        Invalidate();
    }
}

void Text::setFontSize(float size) {
    _fontSize = std::max(1.0f, size);
    Invalidate();
}

void Text::setMinFontSize(float size) {
    _minFontSize = std::max(0.0f, size);
    Invalidate();
}

void Text::setWrap(bool wrap) {
    _wrap = wrap;
    Invalidate();
}

void Text::setLineSpacing(float spacing) {
    // The lower bound also keeps inkHeight() from dividing by zero.
    _lineSpacing = std::max(0.1f, spacing);
    Invalidate();
}

void Text::setRuledLineHeight(float height) {
    _ruledLineHeight = std::max(0.0f, height);
    Invalidate();
}

void Text::setFirstBaseline(float offset) {
    _firstBaseline = std::max(0.0f, offset);
    Invalidate();
}

void Text::Configure(const LayoutFields& fields) {
    Graphic::Configure(fields);
    // Going through the setters applies their limits to layout values as well: a fontSize of 0.5
    // becomes 1.
    setText(fields.String("text", _text));
    setFont(fields.String("font", _font));
    setFontSize(fields.Float("fontSize", _fontSize));
    setMinFontSize(fields.Float("minFontSize", _minFontSize));
    _horizontal = ParseAlign(fields, "align", _horizontal, "left", "right");
    _vertical = ParseAlign(fields, "valign", _vertical, "top", "bottom");
    setWrap(fields.Bool("wrap", _wrap));
    setLineSpacing(fields.Float("lineSpacing", _lineSpacing));
    setRuledLineHeight(fields.Float("ruledLineHeight", _ruledLineHeight));
    setFirstBaseline(fields.Float("firstBaseline", _firstBaseline));
    Invalidate();
}

// Asks for the font at its output size: 32 at a scale of 1.5 requests 48.
FontRequest Text::Request(float size, float pixelScale) const {
    return {_fontFile, size * pixelScale};
}

// Tries sizes from the largest down and keeps the first that fits, or the minimum if none does.
// Each try replaces the stored lines and metrics, so they belong to the size in _laidOutSize.
void Text::Layout(Renderer& renderer, Resources& resources, float pixelScale) {
    const Vec2 rect = node().resolvedSize();
    const float textScale = engine().textScale();
    if (!_dirty && rect == _laidOutRect && pixelScale == _laidOutScale && textScale == _laidOutTextScale) {
        return;
    }
    if (_fontFile.empty()) {
        _fontFile = resources.FontFile(_font, node().layoutFile());
    }
    const float scale = pixelScale > 0 ? pixelScale : 1;
    // At a larger text size the minimum grows too, but never past the size as written: a label in a
    // tight box shrinks back to its own size, and nothing gets smaller than at 100 %.
    const float minSize = std::min(_fontSize, _minFontSize * textScale);
    // With font size 32, minimum 20 and text scale 1.5, the search starts at 48 and stops at 30. A
    // minimum of 24 would give 36 and is held at 32.
    float size = _fontSize * textScale;
    while (true) {
        const FontRequest request = Request(size, scale);
        std::vector<TextLine> lines = TextLayout::Break(renderer, _text, request, rect.x * scale, _wrap);
        const FontMetrics metrics = renderer.MeasureFont(request);
        _lineHeight = metrics.lineHeight * _lineSpacing / scale;
        if (_ruledLineHeight > 0) {
            // Half a pixel of rounding in the font's size does not cost a second rule.
            const float tall = metrics.lineHeight / scale - 0.5f;
            // With rules 40 apart, a font 40.3 tall counts as 39.8 and takes one rule; one 45 tall
            // counts as 44.5 and takes two, so its lines are 80 apart.
            const float rules = std::max(1.0f, std::ceil(tall / _ruledLineHeight));
            _lineHeight = _ruledLineHeight * rules;
        }
        _ascent = metrics.ascent / scale;
        _descent = metrics.descent / scale;
        for (TextLine& line : lines) {
            line.width /= scale;
        }
        // Stored before the fit test, because preferredHeight() reads the members and not the
        // local lines.
        _lines = std::move(lines);
        _laidOutSize = size;
        const bool tooWide = std::any_of(_lines.begin(), _lines.end(),
                                         [&rect](const TextLine& l) { return l.width > rect.x + 0.5f; });
        const bool fits = preferredHeight() <= rect.y + 0.5f && !tooWide;
        // A minimum of 0 turns shrinking off: the first size is accepted even if it overflows.
        if (fits || minSize <= 0 || size <= minSize) {
            break;
        }
        // Steps down by 5 %, but at least 1, so 48 goes to 45.6 and then 43.32. The outer max
        // lands exactly on the minimum, which ends the loop.
        size = std::max(minSize, size - std::max(1.0f, size * 0.05f));
    }
    _laidOutRect = rect;
    _laidOutScale = pixelScale;
    _laidOutTextScale = textScale;
    _dirty = false;
}

float Text::preferredHeight() const {
    if (_firstBaseline > 0 && !_lines.empty()) {
        return _firstBaseline + _lineHeight * static_cast<float>(_lines.size() - 1) + _descent;
    }
    return _lineHeight * static_cast<float>(_lines.size());
}

float Text::inkHeight() const {
    if (_firstBaseline > 0) {
        return preferredHeight();
    }
    // The line height already contains the spacing, so the extra part is taken back out: 48 at
    // spacing 1.2 holds 8 of leading. On ruled lines it is what ascent and descent leave over.
    // Spacing below 1 gives a negative value, which counts as 0.
    const float leading =
        _ruledLineHeight > 0 ? _lineHeight - _ascent - _descent : _lineHeight * (1 - 1 / _lineSpacing);
    return preferredHeight() - std::max(0.0f, leading);
}

float Text::LineStart(std::size_t line, float rectWidth) const {
    const float width = line < _lines.size() ? _lines[line].width : 0;
    switch (_horizontal) {
    case Align::Center:
        return (rectWidth - width) / 2;
    case Align::End:
        return rectWidth - width;
    case Align::Start:
        break;
    }
    return 0;
}

float Text::FirstLineTop(float rectHeight) const {
    if (_firstBaseline > 0) {
        return _firstBaseline - _ascent;
    }
    switch (_vertical) {
    case Align::Center:
        return (rectHeight - preferredHeight()) / 2;
    case Align::End:
        return rectHeight - preferredHeight();
    case Align::Start:
        break;
    }
    return 0;
}

// Measures the text before the byte, with the font of the last layout. The result counts from the
// line's own start, so LineStart() must be added for a position in the rectangle. A byte past the
// end gives the line's full width.
float Text::OffsetInLine(Renderer& renderer, std::size_t line, std::size_t byteInLine) const {
    if (line >= _lines.size() || byteInLine == 0) {
        return 0;
    }
    const float scale = _laidOutScale > 0 ? _laidOutScale : 1;
    const std::string& text = _lines[line].text;
    return renderer.MeasureText(text.substr(0, std::min(byteInLine, text.size())),
                                Request(_laidOutSize, scale)) /
           scale;
}

void Text::Draw(const DrawContext& context) {
    // Runs before the early return, so the lines are current even when nothing is drawn.
    Layout(context.renderer, context.resources, context.pixelScale);
    const Color color = DrawColor(context.alpha);
    if (color.a <= 0 || _text.empty()) {
        return;
    }
    const float scale = context.pixelScale > 0 ? context.pixelScale : 1;
    const FontRequest request = Request(_laidOutSize, scale);
    const float top = context.rect.y + FirstLineTop(context.rect.height);
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        // An empty line draws nothing but keeps its height, since positions come from the index.
        if (_lines[i].text.empty()) {
            continue;
        }
        const Vec2 at{context.rect.x + LineStart(i, context.rect.width),
                      top + _lineHeight * static_cast<float>(i)};
        // The glyphs are rasterized at output size, so they are scaled down by 1 / scale to
        // reference pixels before the node's transform applies. The offset is already in reference
        // pixels and stays outside that scaling.
        const Transform2D transform =
            context.transform * Transform2D::Translation(at) * Transform2D::Scale({1 / scale, 1 / scale});
        context.renderer.DrawText(_lines[i].text, request, transform, color);
    }
}

} // namespace Platform
