#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// Small pieces shared by the readers of the XML data files.
class XmlText {
public:
    // Parsing keeps comments so that misplaced ones can be reported, and normalises line ends.
    static constexpr unsigned int PARSE_OPTIONS = pugi::parse_default | pugi::parse_comments;

    // The concatenated text of every text and CDATA node below `node`, in document order.
    static std::string InnerText(pugi::xml_node node);

    // The 1-based line of a byte offset into `text`.
    static int LineAt(std::string_view text, std::ptrdiff_t offset);

    // "a comment", "text", ... for a node that is not an element.
    static std::string_view DescribeNodeKind(pugi::xml_node node);
};
