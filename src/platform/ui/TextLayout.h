#pragma once

#include "platform/render/Renderer.h"

#include <string>
#include <vector>

namespace Platform {

struct TextLine {
    std::string text;
    float width = 0;
};

// Breaks text into lines: at every newline and, when wrapping, between words so that each line
// fits the width. A word longer than the width is broken between characters.
class TextLayout {
public:
    static std::vector<TextLine> Break(Renderer& renderer, const std::string& text, const FontRequest& font,
                                       float maxWidth, bool wrap);
    // Byte offset of the next or previous UTF-8 character boundary.
    static std::size_t NextCharacter(const std::string& text, std::size_t offset);
    static std::size_t PreviousCharacter(const std::string& text, std::size_t offset);
    static std::size_t CharacterCount(const std::string& text);
};

} // namespace Platform
