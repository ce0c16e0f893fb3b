#pragma once

#include "Sound.h"

#include <cstdint>

namespace Synth {

// Band-passed noise whose centre glides from one frequency to another; the level rises to its
// peak at `peakAt` (0..1 of the length) and falls away: swishes, whooshes, wind.
Samples SweptNoise(std::uint32_t seed, double seconds, float fromHz, float toHz, float q, float peakAt);

// A sine that glides in pitch, with a short attack and an exponential fall.
Samples Glide(float fromHz, float toHz, double seconds, float decay, float harmonics = 0.0f);

Samples Silence(double seconds);

} // namespace Synth
