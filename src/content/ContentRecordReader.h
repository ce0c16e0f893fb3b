#pragma once

#include "util/EnumNames.h"
#include "util/Util.h"

#include <pugixml.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reads the named values of one content record (or of one entry inside it). A value is an attribute
// of the element or the whole inner text of its first child element of that name. Anything missing
// or unreadable throws Problem, which the file loader turns into a ContentError.
class ContentRecordReader {
public:
    class Problem : public std::runtime_error {
    public:
        Problem(pugi::xml_node node, const std::string& what) : std::runtime_error(what), _node(node) {}
        // The element at fault, for its line.
        pugi::xml_node node() const { return _node; }

    private:
        pugi::xml_node _node;
    };

    // `context` prefixes every problem, e.g. "policy 2 (id 'p2')"; empty for a record itself.
    explicit ContentRecordReader(pugi::xml_node element, std::string context = {});

    std::string Attribute(const char* name) const;
    std::string Element(const char* name) const;
    // Empty when the element is left out. Written, it holds text and stands once: an empty or repeated
    // one is a slip of the writer, not a way to say "none".
    std::string OptionalElement(const char* name) const;
    pugi::xml_node ElementNode(const char* name) const;
    // True only for exactly "Yes".
    bool Flag(const char* name) const;
    std::int32_t Integer(const char* name) const;

    template <typename T>
    T EnumElement(const char* name) const {
        return ToEnum<T>(Element(name), "element", name);
    }
    template <typename T>
    T EnumAttribute(const char* name) const {
        return ToEnum<T>(Attribute(name), "attribute", name);
    }
    template <typename T>
    T ToEnum(const std::string& value, std::string_view kind, std::string_view name) const {
        if (auto parsed = Utils::Util::TryParseEnum<T>(value)) {
            return *parsed;
        }
        Fail(std::string(kind) + " '" + std::string(name) + "' has unknown " +
             std::string(Utils::EnumNames<T>::typeName) + " value '" + value + "'");
    }

    // The child nodes of `container`, each of which must be an element; `entryName` names one in
    // problems ("record", "policy", "line").
    static std::vector<pugi::xml_node> Entries(pugi::xml_node container, std::string_view entryName,
                                               const std::string& context = {});

    // The id of an element for messages: its attribute `id`, else the text of its element `id`.
    static std::string IdOf(pugi::xml_node element);

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    // "policies: policy 2: " before a problem, or nothing for a record itself.
    std::string Context() const;

    pugi::xml_node _element;
    std::string _context;
};
