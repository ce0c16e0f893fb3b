#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A wall-clock local date and time to the second, with the text form "yyyy-MM-dd HH:mm:ss", which
// parses back and sorts in time order.
class LocalDateTime {
public:
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalDateTime Now();

    std::string ToString() const;
    static std::optional<LocalDateTime> Parse(std::string_view text);

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

} // namespace Platform
