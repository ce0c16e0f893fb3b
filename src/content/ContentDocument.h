#pragma once

#include <pugixml.hpp>

#include <string>

// One parsed content file. Keeps its text so that problems can name a line.
class ContentDocument {
public:
    // An unreadable file: `problem()` says so.
    static ContentDocument Unreadable();
    static ContentDocument Parse(std::string text);

    ContentDocument(ContentDocument&&) = default;
    ContentDocument& operator=(ContentDocument&&) = default;

    // The record container, or an empty node when the document has none or did not parse.
    pugi::xml_node data() const;
    // Empty when `data()` can be read.
    const std::string& problem() const { return _problem; }
    // Line of the problem, 0 when unknown.
    int problemLine() const { return _problemLine; }
    // Line of a node of this document, 0 when unknown.
    int LineOf(pugi::xml_node node) const;

private:
    ContentDocument() = default;

    std::string _text;
    pugi::xml_document _document;
    std::string _problem;
    int _problemLine = 0;
};
