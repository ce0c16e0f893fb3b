#pragma once

#include <pugixml.hpp>

#include <string>

namespace Platform {

// The XML data files (content, localization, layouts, animator controllers) nest their elements a
// few levels deep. A file nesting them deeper than MAX_DEPTH is refused where it is parsed, so the
// readers that walk elements recursively stay far from the end of the stack.
class XmlDepth {
public:
    static constexpr int MAX_DEPTH = 64;

    // The first element, in document order, with MAX_DEPTH or more elements above it; an empty node
    // when there is none.
    static pugi::xml_node FirstTooDeep(const pugi::xml_document& document);
    // "elements nest deeper than 64 levels"
    static std::string Problem();
};

} // namespace Platform
