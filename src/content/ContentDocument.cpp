/*
 * Turns the text of one content file into an XML tree or, on failure, a problem sentence with a
 * line where one is known. The text is kept because LineOf converts a node's offset in it to a
 * line.
 */
#include "content/ContentDocument.h"

#include "content/XmlText.h"
#include "platform/resource/XmlDepth.h"

#include <utility>

ContentDocument ContentDocument::Unreadable() {
    ContentDocument document;
    document._problem = "the file cannot be read";
    return document;
}

ContentDocument ContentDocument::Parse(std::string text) {
    ContentDocument document;
    document._text = std::move(text);
    // load_buffer parses a copy of its own, so `_text` stays unchanged and offsets still match it.
    const pugi::xml_parse_result result =
        document._document.load_buffer(document._text.data(), document._text.size(), XmlText::PARSE_OPTIONS);
    if (!result) {
        document._problem = std::string("not well-formed XML: ") + result.description();
        document._problemLine = XmlText::LineAt(document._text, result.offset);
    } else if (const pugi::xml_node deep = Platform::XmlDepth::FirstTooDeep(document._document)) {
        document._problem = Platform::XmlDepth::Problem();
        // Must come before reset(), which destroys the node `deep` refers to.
        document._problemLine = document.LineOf(deep);
        document._document.reset();
    } else if (!document.data()) {
        document._problem = "the document has no 'data' element";
    }
    return document;
}

pugi::xml_node ContentDocument::data() const {
    const pugi::xml_node root = _document.document_element();
    return std::string_view(root.name()) == "data" ? root : pugi::xml_node();
}

int ContentDocument::LineOf(pugi::xml_node node) const {
    return node ? XmlText::LineAt(_text, node.offset_debug()) : 0;
}
