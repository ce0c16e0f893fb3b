/*
 * Draws all come from one Mersenne Twister, built on first use from random_device, so Seed
 * restarts the sequence that Range and Value share.
 */
#include "platform/service/Random.h"

#include <random>

namespace Platform {

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends; the check above keeps maxExclusive - 1 from overflowing
    // or falling below the minimum.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Engine());
}

float Random::Value() {
    const std::uint32_t draw = Engine()();
    return static_cast<float>(static_cast<double>(draw) / static_cast<double>(std::mt19937::max()));
}

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

} // namespace Platform
