/*
 * Parses one XML text into two separate tables, colours and text styles, and stops at the first
 * wrong entry, so a caller gets a complete sheet or none. The Find methods return pointers into
 * those tables, which must not be used after the sheet is gone.
 */
#include "platform/resource/StyleSheet.h"

#include "platform/resource/LayoutFields.h"

#include <pugixml.hpp>

#include <cstring>

namespace Platform {

std::optional<StyleSheet> StyleSheet::Parse(const std::string& text, const std::string& file,
                                            std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = file + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("Style");
    if (!root) {
        error = file + ": the root element is not <Style>";
        return std::nullopt;
    }
    StyleSheet sheet;
    for (const pugi::xml_node entry : root.children()) {
        // Character data between the entries is a node too and must not reach the unknown-element
        // error below.
        if (entry.type() != pugi::node_element) {
            continue;
        }
        const std::string name = entry.attribute("name").value();
        if (std::strcmp(entry.name(), "Color") == 0) {
            const std::string value = entry.attribute("value").value();
            Color color;
            if (name.empty() || name[0] == '#' || !LayoutFields::ParseColor(value, color)) {
                error = file + ": colour '" + name +
                        "' needs a name and a value #RRGGBB or #RRGGBBAA, found '" + value + "'";
                return std::nullopt;
            }
            // emplace leaves an existing entry alone and reports false, so a repeated name is an
            // error, not a silent override. A text style may still share a colour's name, as it
            // goes into the other table.
            if (!sheet._colors.emplace(name, color).second) {
                error = file + ": colour '" + name + "' is named twice";
                return std::nullopt;
            }
        } else if (std::strcmp(entry.name(), "TextStyle") == 0) {
            Attributes attributes;
            for (const pugi::xml_attribute attribute : entry.attributes()) {
                // `name` is the table's key, not a default to pass on: name="Body" size="20"
                // stores only size under Body.
                if (std::strcmp(attribute.name(), "name") != 0) {
                    attributes.emplace(attribute.name(), attribute.value());
                }
            }
            // The empty name is tested first, so nothing is ever stored under it.
            if (name.empty() || !sheet._styles.emplace(name, std::move(attributes)).second) {
                error = file + ": text style '" + name + "' needs a name of its own";
                return std::nullopt;
            }
        } else {
            error = file + ": unknown element <" + entry.name() + "> (expected <Color> or <TextStyle>)";
            return std::nullopt;
        }
    }
    return sheet;
}

const Color* StyleSheet::FindColor(std::string_view name) const {
    const auto it = _colors.find(name);
    return it != _colors.end() ? &it->second : nullptr;
}

const StyleSheet::Attributes* StyleSheet::FindStyle(std::string_view name) const {
    const auto it = _styles.find(name);
    return it != _styles.end() ? &it->second : nullptr;
}

} // namespace Platform
