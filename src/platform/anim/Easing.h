#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// The curve from one key to the next. Step holds the earlier key's value until the next key.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, Step };

std::optional<Easing> ParseEasing(std::string_view name);

// Maps the segment's linear progress t in [0, 1] onto the curve.
float ApplyEasing(Easing easing, float t);

} // namespace Platform
