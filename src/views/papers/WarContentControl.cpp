/*
 * Splits a war's description into lines and prints the first three as paragraphs. SetContent
 * stores the lines in _lines, and Print copies them to the text controls, either at once or from
 * Awake if the paper has not woken yet. Lines after the third are not shown.
 */
#include "views/papers/WarContentControl.h"

#include "content/WarContent.h"
#include "flow/Game.h"
#include "platform/ui/Text.h"

#include <array>

void WarContentControl::Awake() {
    _paragraph1 = Bind<Platform::Text>("Paragraph1");
    _paragraph2 = Bind<Platform::Text>("Paragraph2");
    _paragraph3 = Bind<Platform::Text>("Paragraph3");
    Print();
}

// For example, "a\r\nb\n" gives "a", "b" and an empty last piece; empty text gives one empty
// piece.
std::vector<std::string> WarContentControl::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        // The end > start test keeps text[end - 1] inside the current piece, which matters when a
        // line is empty or the text begins with '\n'.
        const std::size_t length = (end > start && text[end - 1] == '\r') ? end - 1 - start : end - start;
        lines.push_back(text.substr(start, length));
        start = end + 1;
    }
}

void WarContentControl::SetContent(const WarContent& content) {
    const std::string description = Game::instance != nullptr
                                        ? Game::instance->ParseString(content.description())
                                        : content.description();
    _lines = SplitLines(description);
    // A paper is printed before it is first shown, and then wakes with the text.
    if (awoken()) {
        Print();
    }
}

// Needs the three paragraphs bound, which is why SetContent leaves printing to Awake on a sleeping
// paper.
void WarContentControl::Print() {
    const std::array<Platform::Text*, 3> paragraphs = {_paragraph1, _paragraph2, _paragraph3};
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // A war written with fewer than three lines leaves the rest of the paper blank.
        paragraphs[i]->setText(i < _lines.size() ? _lines[i] : std::string());
    }
}

const Platform::Text* WarContentControl::paragraph(int index) const {
    switch (index) {
    case 0:
        return _paragraph1;
    case 1:
        return _paragraph2;
    case 2:
        return _paragraph3;
    default:
        return nullptr;
    }
}
