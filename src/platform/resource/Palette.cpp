/*
 * Turns an XML text into a table of colours by name, all or nothing: the first bad entry drops the
 * whole table and fills `error`. After that the table is only read, through Find.
 */
#include "platform/resource/Palette.h"

#include "platform/resource/LayoutFields.h"

#include <pugixml.hpp>

namespace Platform {

std::optional<Palette> Palette::Parse(const std::string& text, const std::string& file, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = file + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("Palette");
    if (!root) {
        error = file + ": the root element is not <Palette>";
        return std::nullopt;
    }
    Palette palette;
    for (const pugi::xml_node entry : root.children("Color")) {
        const std::string name = entry.attribute("name").value();
        const std::string value = entry.attribute("value").value();
        Color color;
        // A missing attribute reads as an empty string, so it fails here like a blank one. A
        // leading '#' is kept for literal colour values.
        if (name.empty() || name[0] == '#' || !LayoutFields::ParseColor(value, color)) {
            error = file + ": colour '" + name + "' needs a name and a value #RRGGBB or #RRGGBBAA, found '" +
                    value + "'";
            return std::nullopt;
        }
        if (!palette._colors.emplace(name, color).second) {
            error = file + ": colour '" + name + "' is named twice";
            return std::nullopt;
        }
    }
    return palette;
}

const Color* Palette::Find(std::string_view name) const {
    // The map compares with std::less<>, so the view is looked up without building a string.
    const auto it = _colors.find(name);
    return it != _colors.end() ? &it->second : nullptr;
}

} // namespace Platform
