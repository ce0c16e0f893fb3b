#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// What a clip track writes on its node.
// Offset moves a node by an amount from its layout position, so a layout can move without its clips.
enum class AnimatedProperty { Position, Offset, Size, Scale, Rotation, Alpha, Color, Active, Fill, Sprite };

// The property's name in controller files ("position", "color", ...), or none.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
const char* AnimatedPropertyName(AnimatedProperty property);

// How many numbers a key of this property carries (0 for the sprite, which is a path).
int AnimatedPropertyWidth(AnimatedProperty property);

// Active flags and sprites jump from key to key; they never blend.
inline bool IsDiscrete(AnimatedProperty property) {
    return property == AnimatedProperty::Active || property == AnimatedProperty::Sprite;
}

} // namespace Platform
