/*
 * Translates time limits to their stored names and back through one table, so a written name reads
 * back as the same limit.
 */
#include "flow/TimeLimit.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<TimeLimit, std::string_view>, 4> NAMES = {{
    {TimeLimit::Standard, "standard"},
    {TimeLimit::Double, "x2"},
    {TimeLimit::Tenfold, "x10"},
    {TimeLimit::Untimed, "untimed"},
}};

} // namespace

std::string_view TimeLimitName(TimeLimit limit) {
    for (const auto& [value, name] : NAMES) {
        if (value == limit) {
            return name;
        }
    }
    // A limit missing from the table is named "standard".
    return NAMES[0].second;
}

std::optional<TimeLimit> ParseTimeLimit(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        if (text == name) {
            return value;
        }
    }
    // Matching is exact, so "X2" finds nothing.
    return std::nullopt;
}
