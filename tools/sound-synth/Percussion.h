#pragma once

#include "Sound.h"

#include <cstdint>

namespace Synth {

Samples Kick();
Samples Snare(std::uint32_t seed = 3, float decay = 0.14f);
Samples HiHat(std::uint32_t seed = 5, float decay = 0.035f);
Samples Timpani(float hz, float seconds = 1.4f);
// Large low drum, the kind beaten by a marching army.
Samples WarDrum(float hz, std::uint32_t seed = 11);
// A soft filtered-noise tap: brushes, claps, footsteps share it.
Samples NoiseTap(std::uint32_t seed, float centerHz, float q, float decay);

} // namespace Synth
