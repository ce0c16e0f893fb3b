#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The outcome of one term the bot played: what the certificate says and how the run went.
struct AutoPlayReport {
    std::string strategy;
    // The term ended on the certificate.
    bool finished = false;
    int score = 0;
    // Every field of the certificate, as it reads there.
    std::vector<std::pair<std::string, std::string>> counters;
    int turns = 0;
    // Each view the term showed, in the order first seen.
    std::vector<std::string> views;
    std::int64_t frames = 0;
    double wallSeconds = 0;
    double gameSeconds = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    // When the term did not finish: each shown view and what could be pressed in it at the end.
    std::vector<std::string> lastScreens;

    // One line: strategy, outcome, score, turns, frames, times, warnings and errors.
    std::string Summary() const;
    // The JSON document of --report; counters that read as whole numbers are numbers.
    std::string Json() const;
};
