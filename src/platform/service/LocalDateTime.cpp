/*
 * Reads the local clock and converts date-times to and from fixed-width text. Parse consumes its
 * view from the left with ReadField and Take, then checks the ranges, so a value it returns is a
 * real calendar date.
 */
#include "platform/service/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Platform {

namespace {

// Reads exactly the given number of digits and drops them from the view. On failure the view stays
// put, but value may already be overwritten.
bool ReadField(std::string_view& text, std::size_t digits, int& value) {
    if (text.size() < digits) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(digits);
    return true;
}

bool Take(std::string_view& text, char c) {
    if (!text.empty() && text.front() == c) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400: 2000 has a 29 February, 1900 does
    // not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

} // namespace

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm* local = std::localtime(&now);
    if (!local) {
        return {};
    }
    // The C library counts years from 1900 and months from 0.
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
            local->tm_hour,        local->tm_min,     local->tm_sec};
}

std::string LocalDateTime::ToString() const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    LocalDateTime value;
    // The order matters, as each step starts where the previous one stopped and the first failure
    // ends the chain. Text left over after the seconds is refused too.
    if (!ReadField(text, 4, value.year) || !Take(text, '-') || !ReadField(text, 2, value.month) ||
        !Take(text, '-') || !ReadField(text, 2, value.day) || !Take(text, ' ') ||
        !ReadField(text, 2, value.hour) || !Take(text, ':') || !ReadField(text, 2, value.minute) ||
        !Take(text, ':') || !ReadField(text, 2, value.second) || !text.empty()) {
        return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it as an array index. Hour, minute and second
    // need no lower bound because ReadField accepts no sign.
    if (value.year < 1 || value.month < 1 || value.month > 12 || value.day < 1 ||
        value.day > DaysInMonth(value.year, value.month) || value.hour > 23 || value.minute > 59 ||
        value.second > 59) {
        return std::nullopt;
    }
    return value;
}

} // namespace Platform
