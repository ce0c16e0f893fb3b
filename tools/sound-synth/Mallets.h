#pragma once

#include "Sound.h"

#include <cstdint>

namespace Synth {

// Inharmonic FM bell with a long ring.
Samples Bell(float hz, float seconds = 1.6f);

// Marimba-like bar: a woody fundamental and a quickly dying overtone.
Samples Mallet(float hz, float seconds = 0.6f);

// Plucked string (Karplus-Strong).
Samples Pluck(float hz, float seconds, std::uint32_t seed = 7);

} // namespace Synth
