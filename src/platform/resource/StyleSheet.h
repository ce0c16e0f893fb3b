#pragma once

#include "platform/render/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The style's colours and text styles by name (Style.xml at the asset root), so a layout says
// `color="Navy"` or `<Text style="ButtonLabel"/>` and each value lives in one place.
class StyleSheet {
public:
    // A style's attributes, the defaults of any element that names it.
    using Attributes = std::map<std::string, std::string, std::less<>>;

    // `<Style><Color name="Navy" value="#1F3A5F"/><TextStyle name="Body" font=".." …/></Style>`; on
    // failure `error` says what and where.
    static std::optional<StyleSheet> Parse(const std::string& text, const std::string& file,
                                           std::string& error);

    const Color* FindColor(std::string_view name) const;
    const Attributes* FindStyle(std::string_view name) const;

private:
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, Attributes, std::less<>> _styles;
};

} // namespace Platform
