#pragma once

#include "Sound.h"

namespace Synth {

// FM brass: the brightness grows with loudness, as with a real player's breath.
Samples Brass(float hz, float seconds, float brightness = 1.0f);

// Softer, darker brass with a slow swell (french horn, mournful trombone).
Samples Horn(float hz, float seconds, float vibrato = 0.004f);

} // namespace Synth
