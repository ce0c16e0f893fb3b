#pragma once

#include "platform/render/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The style's colours by name, so layouts say `color="Navy"` and the shade lives in one place
// (Palette.xml at the asset root).
class Palette {
public:
    // `<Palette><Color name="Navy" value="#1F3A5F"/>…</Palette>`; on failure `error` says what and where.
    static std::optional<Palette> Parse(const std::string& text, const std::string& file, std::string& error);

    const Color* Find(std::string_view name) const;

private:
    std::map<std::string, Color, std::less<>> _colors;
};

} // namespace Platform
