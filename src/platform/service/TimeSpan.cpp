/*
 * Converts time spans between seconds, text and 100-nanosecond ticks. ToString splits the
 * magnitude into days, hours, minutes, seconds and fraction by remainder and division. Parse goes
 * the other way with two small helpers that eat the front of a string_view, so each step sees just
 * what is left; the ranges are checked once at the end, before the parts are summed.
 */
#include "platform/service/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace Platform {

namespace {

constexpr std::int64_t TICKS_PER_MINUTE = TimeSpan::TICKS_PER_SECOND * 60;
constexpr std::int64_t TICKS_PER_HOUR = TICKS_PER_MINUTE * 60;
constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_HOUR * 24;
constexpr std::int64_t MAX_DAYS = 10'000'000;

// Reads the digits at the front of `text` into `value`; false when there are none or too many.
bool ReadNumber(std::string_view& text, std::int64_t& value, std::size_t maxDigits) {
    std::size_t count = 0;
    value = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        // One digit past the limit fails the read rather than leaving the digit for the next step.
        // The limits used here, at most eight digits, also keep value far from overflow.
        if (count == maxDigits) {
            return false;
        }
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    text.remove_prefix(count);
    return count > 0;
}

bool Take(std::string_view& text, char c) {
    if (!text.empty() && text.front() == c) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Rounds to the nearest tick, halves away from zero: 1.5 seconds gives 15,000,000 ticks.
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * TICKS_PER_SECOND)));
}

std::string TimeSpan::ToString() const {
    const bool negative = _ticks < 0;
    // Magnitude in unsigned arithmetic so that the most negative span prints too.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(_ticks + 1)) + 1 : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = magnitude / TICKS_PER_DAY;
    const std::uint64_t hours = magnitude % TICKS_PER_DAY / TICKS_PER_HOUR;
    const std::uint64_t minutes = magnitude % TICKS_PER_HOUR / TICKS_PER_MINUTE;
    const std::uint64_t seconds = magnitude % TICKS_PER_MINUTE / TICKS_PER_SECOND;
    const std::uint64_t fraction = magnitude % TICKS_PER_SECOND;
    char text[64];
    int length = 0;
    if (negative) {
        text[length++] = '-';
    }
    if (days > 0) {
        length += std::snprintf(text + length, sizeof text - length, "%llu.",
                                static_cast<unsigned long long>(days));
    }
    length += std::snprintf(text + length, sizeof text - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                            static_cast<unsigned long long>(seconds));
    if (fraction > 0) {
        // The fraction is a count of ticks, so it needs its leading zeros: one tick prints as
        // .0000001, half a second as .5000000.
        std::snprintf(text + length, sizeof text - length, ".%07llu",
                      static_cast<unsigned long long>(fraction));
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // The sign is set aside and applied to the finished sum, so "-1.12:00" means minus 36 hours,
    // not minus one day plus twelve hours.
    const bool negative = Take(text, '-');
    std::int64_t first = 0;
    if (!ReadNumber(text, first, 8)) {
        return std::nullopt;
    }
    // A lone number is days, not hours or seconds: "2" is 48 hours.
    if (text.empty()) {
        if (first > MAX_DAYS) {
            return std::nullopt;
        }
        return TimeSpan(negative ? -first * TICKS_PER_DAY : first * TICKS_PER_DAY);
    }
    std::int64_t days = 0;
    // The first number is taken as hours until a dot after it shows that it was days: "5:30" is
    // five and a half hours, "5.03:30" is five days and three and a half hours.
    std::int64_t hours = first;
    if (Take(text, '.')) {
        days = first;
        if (!ReadNumber(text, hours, 2)) {
            return std::nullopt;
        }
    }
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    if (!Take(text, ':') || !ReadNumber(text, minutes, 2)) {
        return std::nullopt;
    }
    if (Take(text, ':')) {
        if (!ReadNumber(text, seconds, 2)) {
            return std::nullopt;
        }
        if (Take(text, '.')) {
            const std::size_t before = text.size();
            if (!ReadNumber(text, fraction, 7)) {
                return std::nullopt;
            }
            // Scales a short fraction up to ticks: ".25" reads as 25 from two digits, and five
            // more factors of ten make 2,500,000.
            for (std::size_t digits = before - text.size(); digits < 7; ++digits) {
                fraction *= 10;
            }
        }
    }
    // Hours stop at 23 even without a day part, so "24:00" is refused and must be written
    // "1.00:00". MAX_DAYS keeps the sum within 64 bits: ten million days are 8.64e18 ticks, below
    // the limit of about 9.22e18.
    if (!text.empty() || days > MAX_DAYS || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    const std::int64_t ticks = days * TICKS_PER_DAY + hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE +
                               seconds * TICKS_PER_SECOND + fraction;
    return TimeSpan(negative ? -ticks : ticks);
}

} // namespace Platform
