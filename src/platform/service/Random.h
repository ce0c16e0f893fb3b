#pragma once

#include <cstdint>

namespace Platform {

// The global uniform source behind every random draw of the game. Only tests seed it.
class Random {
public:
    // A uniform integer in [minInclusive, maxExclusive); equal bounds give minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform float in [0, 1], both ends included.
    static float Value();
    static void Seed(std::uint32_t seed);
};

} // namespace Platform
