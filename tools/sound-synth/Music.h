#pragma once

#include "Sound.h"

namespace Synth {

// Each returns a whole number of bars that loops seamlessly.
Samples StatelyIntro();   // title menu
Samples BrassMenuLoop();  // avatar choice
Samples PeacetimeTheme(); // the map at peace
Samples NewsJingle();     // intermissions
Samples WartimeTheme();   // the map at war

} // namespace Synth
