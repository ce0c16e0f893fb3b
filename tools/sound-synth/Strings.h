#pragma once

#include "Sound.h"

namespace Synth {

// Three detuned saws through a soft filter: an ensemble of strings.
Samples Strings(float hz, float seconds, float attack = 0.35f, float release = 0.6f);

// Round bass: sine body with a little saw edge.
Samples Bass(float hz, float seconds);

} // namespace Synth
