/*
 * Turns the text attributes of one layout element into numbers, flags, vectors and colours. The
 * typed getters go through Raw, which looks at the element first and its text style second, and
 * notes what was asked for. A missing attribute quietly gives the fallback, and a malformed one is
 * reported through Error as well, except that ColorList drops just the bad entries. Unread
 * compares the notes with the element, so it is meaningful only after the getters have run.
 */
#include "platform/resource/LayoutFields.h"

#include "platform/resource/StyleSheet.h"
#include "platform/service/NumberText.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

namespace Platform {

LayoutFields::LayoutFields(pugi::xml_node element, std::string file, std::string where, Report report,
                           const StyleSheet* style)
    : _element(element), _file(std::move(file)), _where(std::move(where)), _report(std::move(report)),
      _style(style) {
    // The style is looked up once, and "style" is marked as read so that Unread does not list it.
    // Without a style sheet, every style name is reported as missing.
    if (const pugi::xml_attribute named = _element.attribute("style")) {
        _read.insert("style");
        _styleAttributes = _style != nullptr ? _style->FindStyle(named.value()) : nullptr;
        if (_styleAttributes == nullptr) {
            Error("style", "no text style '" + std::string(named.value()) + "' in the style sheet");
        }
    }
}

// The element's own attribute wins over the style's, even when it is empty. Only the element's own
// names go into _read, since those are all that Unread walks through. Null means that neither
// place has the attribute.
const char* LayoutFields::Raw(const char* name) const {
    const pugi::xml_attribute attribute = _element.attribute(name);
    if (attribute) {
        _read.insert(name);
        return attribute.value();
    }
    if (_styleAttributes != nullptr) {
        if (const auto it = _styleAttributes->find(std::string_view(name)); it != _styleAttributes->end()) {
            return it->second.c_str();
        }
    }
    return nullptr;
}

// Asking does not count as reading: an attribute that is only tested here is still listed by
// Unread.
bool LayoutFields::Has(const char* name) const {
    return _element.attribute(name) ||
           (_styleAttributes != nullptr &&
            _styleAttributes->find(std::string_view(name)) != _styleAttributes->end());
}

std::string LayoutFields::String(const char* name, const std::string& fallback) const {
    const char* raw = Raw(name);
    return raw != nullptr ? std::string(raw) : fallback;
}

float LayoutFields::Float(const char* name, float fallback) const {
    const char* raw = Raw(name);
    if (raw == nullptr) {
        return fallback;
    }
    const std::optional<float> value = NumberText::ParseFloat(raw);
    if (!value) {
        Error(name, "expected " + NumberText::Wanted(raw) + ", found '" + std::string(raw) + "'");
        return fallback;
    }
    return *value;
}

int LayoutFields::Int(const char* name, int fallback) const {
    const char* raw = Raw(name);
    if (raw == nullptr) {
        return fallback;
    }
    const std::optional<int> value = NumberText::ParseInt(raw);
    if (!value) {
        Error(name, "expected a whole number, found '" + std::string(raw) + "'");
        return fallback;
    }
    return *value;
}

bool LayoutFields::Bool(const char* name, bool fallback) const {
    const char* raw = Raw(name);
    if (raw == nullptr) {
        return fallback;
    }
    const std::string value = raw;
    if (value == "true" || value == "1") {
        return true;
    }
    if (value == "false" || value == "0") {
        return false;
    }
    Error(name, "expected true or false, found '" + value + "'");
    return fallback;
}

Vec2 LayoutFields::Vector(const char* name, Vec2 fallback) const {
    const char* raw = Raw(name);
    if (raw == nullptr) {
        return fallback;
    }
    const std::string_view text(raw);
    const std::size_t first = text.find_first_not_of(' ');
    // For "10 20" gap is 2 and second is 3, giving x 10 and y 20. For "5" both are npos, so the
    // whole text is x, and y copies it.
    const std::size_t gap = text.find(' ', first);
    const std::size_t second = text.find_first_not_of(' ', gap);
    const std::optional<float> x = NumberText::ParseFloat(text.substr(0, gap));
    const std::optional<float> y =
        second == std::string_view::npos ? x : NumberText::ParseFloat(text.substr(second));
    if (!x || !y) {
        // Without a second part y is a copy of x, so a failure always shows as !x and substr is
        // never called with npos, which would throw.
        const std::string_view wrong = !x ? text.substr(0, gap) : text.substr(second);
        Error(name,
              "expected 'x y', each " + NumberText::Wanted(wrong) + ", found '" + std::string(raw) + "'");
        return fallback;
    }
    return {*x, *y};
}

bool LayoutFields::ParseColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    // Seven characters make three pairs and leave alpha at 1; nine make a fourth pair for alpha.
    // "#FF8000" gives 255/255, 128/255 and 0/255, or about 1, 0.5 and 0.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string pair = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character that is no hex digit, so "1G" ends one short and is
        // refused. The caller's colour is written only after all pairs pass.
        if (end != pair.c_str() + 2) {
            return false;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Color LayoutFields::ColorValue(const char* name, Color fallback) const {
    const char* raw = Raw(name);
    if (raw == nullptr) {
        return fallback;
    }
    Color color;
    if (ParseColor(raw, color)) {
        return color;
    }
    if (const Color* named = _style != nullptr ? _style->FindColor(raw) : nullptr) {
        return *named;
    }
    Error(name, "expected #RRGGBB, #RRGGBBAA or a palette colour, found '" + std::string(raw) + "'");
    return fallback;
}

std::vector<Color> LayoutFields::ColorList(const char* name, std::vector<Color> fallback) const {
    const char* raw = Raw(name);
    if (raw == nullptr) {
        return fallback;
    }
    // An attribute that is present replaces the fallback altogether, so an empty one, or one
    // without a single valid colour, gives an empty list.
    std::vector<Color> colors;
    std::istringstream words(raw);
    for (std::string text; words >> text;) {
        Color color;
        if (ParseColor(text, color)) {
            colors.push_back(color);
        } else if (const Color* named = _style != nullptr ? _style->FindColor(text) : nullptr) {
            colors.push_back(*named);
        } else {
            Error(name, "'" + text + "' is not a colour");
        }
    }
    return colors;
}

void LayoutFields::Error(const char* name, const std::string& message) const {
    if (_report) {
        _report("Layout " + _file + ": " + _where + " <" + _element.name() + "> " + name + ": " + message);
    }
}

std::vector<std::string> LayoutFields::Unread(const std::set<std::string>& ignored) const {
    std::vector<std::string> unread;
    for (const pugi::xml_attribute attribute : _element.attributes()) {
        const std::string name = attribute.name();
        if (_read.count(name) == 0 && ignored.count(name) == 0) {
            unread.push_back(name);
        }
    }
    return unread;
}

} // namespace Platform
