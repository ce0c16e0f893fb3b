/*
 * Turns bot strategies into lower-case names and back through one table, matching the spelling
 * exactly.
 */
#include "bot/BotStrategy.h"

#include <array>
#include <utility>

namespace {

// A strategy added to the enum needs a row here, or it cannot be parsed and is named "good".
constexpr std::array<std::pair<BotStrategy, std::string_view>, 3> NAMES = {
    {{BotStrategy::Good, "good"}, {BotStrategy::Careless, "careless"}, {BotStrategy::Idle, "idle"}}};

} // namespace

std::optional<BotStrategy> ParseBotStrategy(std::string_view name) {
    for (const auto& [strategy, text] : NAMES) {
        if (text == name) {
            return strategy;
        }
    }
    return std::nullopt;
}

std::string_view BotStrategyName(BotStrategy strategy) {
    for (const auto& [value, text] : NAMES) {
        if (value == strategy) {
            return text;
        }
    }
    return "good";
}
