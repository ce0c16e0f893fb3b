#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A signed length of time in ticks of 100 nanoseconds, with the text form [-][d.]hh:mm:ss[.fffffff]
// (the fraction only when it is not zero).
class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    static TimeSpan FromSeconds(double seconds);

    std::int64_t ticks() const { return _ticks; }
    double totalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }

    std::string ToString() const;
    // Accepts [-][d.]hh:mm[:ss[.f…]] with one to seven fraction digits, or a whole number of days.
    static std::optional<TimeSpan> Parse(std::string_view text);

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks + b._ticks); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks - b._ticks); }
    friend auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    std::int64_t _ticks = 0;
};

} // namespace Platform
