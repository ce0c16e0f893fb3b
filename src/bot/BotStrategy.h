#pragma once

#include "core/Enumerations.h"

#include <cstdint>
#include <optional>
#include <string_view>

// How the player bot decides: like a well-informed student, at random, or not at all.
enum class BotStrategy { Good, Careless, Idle };

std::optional<BotStrategy> ParseBotStrategy(std::string_view name);
std::string_view BotStrategyName(BotStrategy strategy);

struct BotOptions {
    BotStrategy strategy = BotStrategy::Good;
    std::uint32_t seed = 1;
    // The difficulty it picks on the title menu.
    GameDifficultyType difficulty = GameDifficultyType::Normal;
    // Presses keys instead of clicking.
    bool keys = false;
    // Times it presses Print on the certificate before the run ends.
    int prints = 0;
    // Game time between two actions: a demo leaves time to watch, a headless run hurries.
    float thinkSeconds = 0.25f;
};
