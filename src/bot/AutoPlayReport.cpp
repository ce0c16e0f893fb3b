/*
 * Renders the figures of one bot run as text, either as a single summary line or as an indented
 * JSON document. Both methods only read the report, so they can be called in either order.
 */
#include "bot/AutoPlayReport.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

// Accepts digits with an optional leading minus, at most 9 characters, so that std::stoi in Json
// cannot overflow a 32-bit int: 999999999 fits, while 9999999999 would throw. "-", "+5" and
// "1,200" are refused and stay strings.
bool IsWholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && text.size() > 1)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string AutoPlayReport::Summary() const {
    char line[512];
    // snprintf cuts the line at 511 characters if the strategy is very long. The speed is game
    // time over wall time, so 600 s played in 20 s prints 30x, and a wall time of zero prints 0x
    // instead of dividing.
    std::snprintf(line, sizeof line,
                  "autoplay %s: %s, score %d, %d turns, %lld frames, %.1f s game time in %.1f s (%.0fx), "
                  "%zu warnings, %zu errors",
                  strategy.c_str(), finished ? "certificate reached" : "did not finish", score, turns,
                  static_cast<long long>(frames), gameSeconds, wallSeconds,
                  wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, warnings.size(), errors.size());
    return line;
}

std::string AutoPlayReport::Json() const {
    nlohmann::ordered_json counterValues = nlohmann::ordered_json::object();
    for (const auto& [name, text] : counters) {
        if (IsWholeNumber(text)) {
            counterValues[name] = std::stoi(text);
        } else {
            counterValues[name] = text;
        }
    }
    nlohmann::ordered_json document = {{"strategy", strategy},
                                       {"finished", finished},
                                       {"score", score},
                                       {"counters", counterValues},
                                       {"turns", turns},
                                       {"views", views},
                                       {"frames", frames},
                                       {"wallSeconds", wallSeconds},
                                       {"gameSeconds", gameSeconds},
                                       {"warnings", warnings},
                                       {"errors", errors}};
    // A finished run has no lastScreens key at all, rather than an empty list.
    if (!finished) {
        document["lastScreens"] = lastScreens;
    }
    return document.dump(2) + "\n";
}
