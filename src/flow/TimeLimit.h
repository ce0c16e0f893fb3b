#pragma once

#include <optional>
#include <string_view>

// How long the year's clock gives the player. The extended limits slow the clock, so the year's
// events still come in the same order and at the same points of the year; untimed runs the clock
// up to the year's end and then waits for the player to end the year.
enum class TimeLimit { Standard, Double, Tenfold, Untimed };

// The clock's pace: game seconds of the year per second of play.
constexpr float ClockRate(TimeLimit limit) {
    switch (limit) {
    case TimeLimit::Double:
        return 0.5f;
    case TimeLimit::Tenfold:
        return 0.1f;
    case TimeLimit::Standard:
    case TimeLimit::Untimed:
        break;
    }
    return 1.0f;
}

// "standard", "x2", "x10", "untimed": the words of the command line and the preference store.
std::string_view TimeLimitName(TimeLimit limit);
std::optional<TimeLimit> ParseTimeLimit(std::string_view name);
