#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Numbers of data files: layouts, animator controllers, settings, the map. They measure screens and
// games, so a value that is infinite, not a number or beyond MAX_MAGNITUDE is a mistake in the file.
// Refusing it where it is read keeps the arithmetic on it, and its conversions to int, defined.
class NumberText {
public:
    static constexpr double MAX_MAGNITUDE = 1e6;

    // The whole text (after leading white space) as a decimal number within the limit.
    static std::optional<float> ParseFloat(std::string_view text);
    // The whole text as a whole number within the range of int.
    static std::optional<int> ParseInt(std::string_view text);
    // A number read by another reader (a JSON value), if it lies within the limit.
    static std::optional<float> Limit(double value);

    // What a refused text should have been, for error messages: "a number" for text that is no
    // number at all, "a number from -1000000 to 1000000" for one that is out of bounds.
    static std::string Wanted(std::string_view text);
    // "a number from -1000000 to 1000000".
    static std::string Bounded();
};

} // namespace Platform
