#pragma once

#include "platform/render/Geometry.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Platform {

class StyleSheet;

// The attributes of one element of a layout file, read as typed fields. A value that does not
// parse is reported with the file and element and the fallback is kept.
class LayoutFields {
public:
    using Report = std::function<void(const std::string&)>;

    // `style` (may be null) names the colours a colour field may give by name, and the text styles
    // an element's `style` attribute may name: a style's attributes are the element's defaults.
    LayoutFields(pugi::xml_node element, std::string file, std::string where, Report report,
                 const StyleSheet* style = nullptr);

    bool Has(const char* name) const;
    std::string String(const char* name, const std::string& fallback) const;
    float Float(const char* name, float fallback) const;
    int Int(const char* name, int fallback) const;
    bool Bool(const char* name, bool fallback) const;
    // "x y"; a single number sets both.
    Vec2 Vector(const char* name, Vec2 fallback) const;
    // "#RRGGBB", "#RRGGBBAA" or a colour of the style sheet.
    Color ColorValue(const char* name, Color fallback) const;
    // Colours separated by spaces, each as ColorValue reads one; one that does not parse is reported
    // and left out.
    std::vector<Color> ColorList(const char* name, std::vector<Color> fallback) const;

    void Error(const char* name, const std::string& message) const;
    // Attributes that no one has read, apart from those listed.
    std::vector<std::string> Unread(const std::set<std::string>& ignored) const;

    const std::string& file() const { return _file; }
    const std::string& where() const { return _where; }

    static bool ParseColor(const std::string& text, Color& out);

private:
    const char* Raw(const char* name) const;

    pugi::xml_node _element;
    std::string _file;
    std::string _where;
    Report _report;
    const StyleSheet* _style;
    const std::map<std::string, std::string, std::less<>>* _styleAttributes = nullptr;
    mutable std::set<std::string> _read;
};

} // namespace Platform
