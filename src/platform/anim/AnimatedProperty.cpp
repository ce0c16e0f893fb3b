/*
 * Maps animated properties to and from their text names and tells how many numbers each carries.
 * Both name lookups scan one shared table, so reading and writing use the same spelling.
 */
#include "platform/anim/AnimatedProperty.h"

#include <array>
#include <utility>

namespace Platform {

namespace {

// The count must match the rows: raised without a new row, it would leave an entry that maps the
// empty name to Position.
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 10> kNames = {{
    {AnimatedProperty::Position, "position"},
    {AnimatedProperty::Offset, "offset"},
    {AnimatedProperty::Size, "size"},
    {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Alpha, "alpha"},
    {AnimatedProperty::Color, "color"},
    {AnimatedProperty::Active, "active"},
    {AnimatedProperty::Fill, "fill"},
    {AnimatedProperty::Sprite, "sprite"},
}};

} // namespace

// The match is exact and case-sensitive, so "Position" gives none.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
    for (const auto& [property, text] : kNames) {
        if (text == name) {
            return property;
        }
    }
    return std::nullopt;
}

const char* AnimatedPropertyName(AnimatedProperty property) {
    for (const auto& [candidate, text] : kNames) {
        if (candidate == property) {
            // data() is null-terminated here because each view covers a whole string literal.
            return text.data();
        }
    }
    return "";
}

int AnimatedPropertyWidth(AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Offset:
    case AnimatedProperty::Size:
    case AnimatedProperty::Scale:
        return 2;
    case AnimatedProperty::Color:
        return 4;
    case AnimatedProperty::Sprite:
        return 0;
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
    case AnimatedProperty::Active:
    case AnimatedProperty::Fill:
        return 1;
    }
    // Reached only by a value outside the enum.
    return 1;
}

} // namespace Platform
