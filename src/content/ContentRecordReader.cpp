/*
 * Reads typed fields from one XML element and throws a Problem, carrying a node and a message,
 * when a field does not fit. Element, Flag and Integer build on ElementNode, so a missing element
 * fails the same way in all three. Entries and IdOf work on a node directly, without a reader.
 */
#include "content/ContentRecordReader.h"

#include "content/XmlText.h"

#include <charconv>
#include <utility>

ContentRecordReader::ContentRecordReader(pugi::xml_node element, std::string context)
    : _element(element), _context(std::move(context)) {}

std::string ContentRecordReader::Attribute(const char* name) const {
    const pugi::xml_attribute attribute = _element.attribute(name);
    if (!attribute) {
        // Fail throws, so the return below is reached only with an attribute present. One that is
        // present but empty passes as an empty string.
        Fail(std::string("missing attribute '") + name + "'");
    }
    return attribute.value();
}

pugi::xml_node ContentRecordReader::ElementNode(const char* name) const {
    const pugi::xml_node child = _element.child(name);
    if (!child) {
        Fail(std::string("missing element '") + name + "'");
    }
    return child;
}

std::string ContentRecordReader::Element(const char* name) const {
    return XmlText::InnerText(ElementNode(name));
}

std::string ContentRecordReader::OptionalElement(const char* name) const {
    const pugi::xml_node child = _element.child(name);
    if (!child) {
        return {};
    }
    if (child.next_sibling(name)) {
        // Thrown directly, not through Fail, so the reported line is that of the second
        // occurrence, not of the enclosing element.
        throw Problem(child.next_sibling(name),
                      Context() + "element '" + name + "' is written more than once");
    }
    std::string text = XmlText::InnerText(child);
    // Also true for text of nothing but spaces, tabs and line breaks, so a non-empty result has
    // visible content.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw Problem(child, Context() + "element '" + name + "' is empty (leave it out instead)");
    }
    return text;
}

bool ContentRecordReader::Flag(const char* name) const {
    // The comparison is exact: "Yes" gives true and other text, "yes" included, gives false.
    return Element(name) == "Yes";
}

std::int32_t ContentRecordReader::Integer(const char* name) const {
    const std::string text = Element(name);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12" gives 12, "12a" stops before its end, and
    // "99999999999" is out of range for 32 bits.
    if (text.empty() || error != std::errc() || last != end) {
        Fail(std::string("element '") + name + "' is not a whole number: '" + text + "'");
    }
    return value;
}

std::vector<pugi::xml_node> ContentRecordReader::Entries(pugi::xml_node container, std::string_view entryName,
                                                         const std::string& context) {
    std::vector<pugi::xml_node> entries;
    int position = 0;
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        // Counts from 1, so stray text after two policies is reported as standing where policy 3
        // is expected.
        ++position;
        if (child.type() != pugi::node_element) {
            std::string problem = std::string(XmlText::DescribeNodeKind(child)) + " where " +
                                  std::string(entryName) + " " + std::to_string(position) +
                                  " is expected (only elements may stand here)";
            throw Problem(child, context.empty() ? problem : context + ": " + problem);
        }
        entries.push_back(child);
    }
    return entries;
}

std::string ContentRecordReader::IdOf(pugi::xml_node element) {
    // The attribute wins over a child element. With neither, the result is empty and nothing is
    // reported, since this id only labels errors and the loader does its own check.
    if (const pugi::xml_attribute attribute = element.attribute("id")) {
        return attribute.value();
    }
    if (const pugi::xml_node child = element.child("id")) {
        return XmlText::InnerText(child);
    }
    return {};
}

void ContentRecordReader::Fail(const std::string& problem) const {
    // Blames the reader's whole element, so the line is that of the record or entry, as a missing
    // field has no node of its own.
    throw Problem(_element, Context() + problem);
}

std::string ContentRecordReader::Context() const {
    return _context.empty() ? std::string() : _context + ": ";
}
