/*
 * Collects text from XML nodes and turns offsets and node kinds into wording for messages.
 */
#include "content/XmlText.h"

#include <algorithm>

namespace {

// Walks depth first, so "ab<b>cd</b>ef" gives "abcdef". Comments and processing instructions add
// nothing.
void AppendText(pugi::xml_node node, std::string& text) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const pugi::xml_node_type kind = child.type();
        if (kind == pugi::node_pcdata || kind == pugi::node_cdata) {
            text += child.value();
        } else if (kind == pugi::node_element) {
            AppendText(child, text);
        }
    }
}

} // namespace

std::string XmlText::InnerText(pugi::xml_node node) {
    std::string text;
    AppendText(node, text);
    return text;
}

int XmlText::LineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) {
        return 0;
    }
    // An offset past the end is clamped, giving the last line.
    const std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string_view XmlText::DescribeNodeKind(pugi::xml_node node) {
    switch (node.type()) {
    case pugi::node_element:
        return "an element";
    case pugi::node_comment:
        return "a comment";
    case pugi::node_pcdata:
    case pugi::node_cdata:
        return "text";
    case pugi::node_pi:
        return "a processing instruction";
    case pugi::node_declaration:
        return "a declaration";
    case pugi::node_doctype:
        return "a document type";
    case pugi::node_document:
    case pugi::node_null:
        break;
    }
    return "a node";
}
