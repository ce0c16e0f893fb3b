/*
 * Cuts text into lines and measures them through the renderer. Break splits at newlines first; a
 * paragraph that must wrap then goes to BreakParagraph, which packs words greedily and appends
 * finished lines to the shared result. Cuts inside a word go through the character helpers, so a
 * multi-byte UTF-8 character stays on one line. Nothing is kept between calls.
 */
#include "platform/ui/TextLayout.h"

namespace Platform {

namespace {

// UTF-8 continuation bytes have the top bits 10. In "é" (C3 A9), A9 & C0 gives 80, so it continues
// the character, while C3 & C0 gives C0, so it starts one.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void BreakParagraph(Renderer& renderer, const std::string& paragraph, const FontRequest& font, float maxWidth,
                    std::vector<TextLine>& lines) {
    std::string line;
    float lineWidth = 0;
    std::size_t pos = 0;
    // The bound is inclusive so that an empty paragraph still runs once and yields one empty line,
    // and a trailing space yields a last empty word.
    while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string::npos) {
            end = paragraph.size();
        }
        const std::string word = paragraph.substr(pos, end - pos);
        std::string candidate = line.empty() ? word : line + " " + word;
        float candidateWidth = renderer.MeasureText(candidate, font);
        // An empty line takes the word whatever its width; the loop below then cuts it if it is
        // too wide.
        if (candidateWidth <= maxWidth || line.empty()) {
            line = std::move(candidate);
            lineWidth = candidateWidth;
        } else {
            lines.push_back({line, lineWidth});
            line = word;
            lineWidth = renderer.MeasureText(line, font);
        }
        // A single word wider than the line is split between characters.
        while (lineWidth > maxWidth && TextLayout::CharacterCount(line) > 1) {
            std::size_t cut = line.size();
            std::string head = line;
            float headWidth = lineWidth;
            // Drops one character at a time from the end until the head fits.
            while (headWidth > maxWidth && cut > 0) {
                cut = TextLayout::PreviousCharacter(line, cut);
                head = line.substr(0, cut);
                headWidth = renderer.MeasureText(head, font);
            }
            // Not even one character fits. Taking one anyway makes the rest shorter on each round,
            // so the loop ends.
            if (cut == 0) {
                cut = TextLayout::NextCharacter(line, 0);
                head = line.substr(0, cut);
                headWidth = renderer.MeasureText(head, font);
            }
            lines.push_back({head, headWidth});
            line = line.substr(cut);
            lineWidth = renderer.MeasureText(line, font);
        }
        pos = end + 1;
    }
    lines.push_back({line, lineWidth});
}

} // namespace

// Text "a\n" gives two lines, "a" and an empty one, and empty text gives one empty line. A
// maxWidth of zero or less turns wrapping off.
std::vector<TextLine> TextLayout::Break(Renderer& renderer, const std::string& text, const FontRequest& font,
                                        float maxWidth, bool wrap) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        if (wrap && maxWidth > 0) {
            BreakParagraph(renderer, paragraph, font, maxWidth, lines);
        } else {
            lines.push_back({paragraph, renderer.MeasureText(paragraph, font)});
        }
        if (newline == std::string::npos) {
            break;
        }
        start = newline + 1;
    }
    return lines;
}

std::size_t TextLayout::NextCharacter(const std::string& text, std::size_t offset) {
    if (offset >= text.size()) {
        return text.size();
    }
    ++offset;
    while (offset < text.size() && IsContinuation(text[offset])) {
        ++offset;
    }
    return offset;
}

std::size_t TextLayout::PreviousCharacter(const std::string& text, std::size_t offset) {
    if (offset == 0) {
        return 0;
    }
    // An offset past the end counts as the end, so the byte read below is inside the text.
    offset = std::min(offset, text.size()) - 1;
    while (offset > 0 && IsContinuation(text[offset])) {
        --offset;
    }
    return offset;
}

std::size_t TextLayout::CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!IsContinuation(c)) {
            ++count;
        }
    }
    return count;
}

} // namespace Platform
