/*
 * Collects the longer texts of an XML file together with their line numbers and summed reading
 * counts. Read parses the buffer, then Collect descends until it meets an element that holds
 * words, joins everything below it and measures the result. A file that does not parse yields only
 * a problem message.
 */
#include "Prose.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Containers hold only the white space between their children; a text element holds words itself.
bool HoldsWords(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (IsText(child) &&
            std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Every piece of text below `node`, markup inside a text included, as the content loader reads it.
void AppendText(pugi::xml_node node, std::string& text) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (IsText(child)) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, text);
        }
    }
}

void Collect(pugi::xml_node node, std::string_view xml, Prose::File& file) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // The descent ends at the first element with words, so nested markup is not counted twice:
        // <p>One <b>two</b></p> gives the single text "One two".
        if (!HoldsWords(child)) {
            Collect(child, xml, file);
            continue;
        }
        std::string text;
        AppendText(child, text);
        if (ReadingLevel::Words(text) >= Prose::MIN_WORDS) {
            // Measuring comes first because the next line moves the text away.
            file.counts += ReadingLevel::Measure(text);
            file.texts.push_back({LineAt(xml, child.offset_debug()), std::move(text)});
        }
    }
}

} // namespace

Prose::File Prose::Read(std::string_view xml) {
    File file;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        file.problem = "line " + std::to_string(LineAt(xml, result.offset)) + ": " + result.description();
        return file;
    }
    Collect(document, xml, file);
    return file;
}
