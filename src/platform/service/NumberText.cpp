/*
 * Reads numbers strictly: strtod and strtol work on a null-terminated copy, and the text counts
 * only if the conversion ended at its last character. Floats are parsed as double first, so Limit
 * sees the true size before narrowing. Wanted parses a refused text again to choose its error
 * message.
 */
#include "platform/service/NumberText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Platform {

std::optional<float> NumberText::Limit(double value) {
    if (!std::isfinite(value) || std::fabs(value) > MAX_MAGNITUDE) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

namespace {

// The whole text as a double, whatever its size.
std::optional<double> ParseDouble(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // With empty text, end equals the end of the copy, so only the explicit check refuses it.
    if (copy.empty() || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    return value ? Limit(*value) : std::nullopt;
}

std::optional<int> NumberText::ParseInt(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long value = std::strtol(copy.c_str(), &end, 10);
    if (copy.empty() || end != copy.c_str() + copy.size() || errno == ERANGE || value < INT_MIN ||
        value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string NumberText::Wanted(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    // "abc" and "nan" give "a number", while "2e6" and "inf" give the bounds.
    return !value || std::isnan(*value) ? "a number" : Bounded();
}

std::string NumberText::Bounded() {
    const auto limit = static_cast<long>(MAX_MAGNITUDE);
    return "a number from " + std::to_string(-limit) + " to " + std::to_string(limit);
}

} // namespace Platform
