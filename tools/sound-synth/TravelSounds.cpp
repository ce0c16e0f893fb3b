/*
 * Renders the travel clips: jets, a seatbelt chime, a propeller plane and a walking loop. The jet
 * and the plane are computed sample by sample from x, the progress through the clip from 0 to 1,
 * which drives loudness, pitch and, for the jet, the filter. The chime and the steps instead mix
 * ready-made sounds at set times. Each function passes its buffer to Finish before returning it.
 */
#include "Dsp.h"
#include "Effects.h"
#include "Mallets.h"
#include "Oscillators.h"
#include "Percussion.h"
#include "Recipes.h"

#include <cmath>

namespace Synth {

namespace {

// A jet on the apron: roar (low-passed noise) and turbine whine. `arriving` swaps the
// direction: it approaches and spools down instead of spooling up and leaving.
Samples Jet(bool arriving, std::uint32_t seed) {
    const double seconds = 4.5;
    Samples out(Frames(seconds));
    Noise noise(seed);
    Biquad roar;
    Sine whine;
    Sine overtone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(out.size());
        const float travel = arriving ? 1.0f - x : x;
        // Arriving, this climbs in a straight line to 1 at 55% of the clip and stays there.
        // Departing, it starts at 1 and falls along a bell curve, to about 0.37 at x = 0.45.
        const float nearness =
            arriving ? std::min(1.0f, x / 0.55f) : std::exp(-std::pow(travel / 0.45f, 2.0f));
        // The cutoff moves slowly, so updating it every 64 frames, about 3 ms, is enough. Frame 0
        // is included, so the filter is set before its first use.
        if (i % 64 == 0) {
            roar.SetLowPass(400.0f + 2400.0f * nearness, 0.8f);
        }
        // Arriving, the turbine keeps full speed until 60% of the clip, then drops to half, 2200
        // to 1100 Hz. Departing, it rises from 0.6 to full speed at x = 0.4.
        const float spool =
            arriving ? 1.0f - 0.5f * std::max(0.0f, (x - 0.6f) / 0.4f) : std::min(1.0f, 0.6f + x);
        // Departing fades in over the first tenth and then stays above 0.3; arriving falls to 0.4
        // by the end.
        const float level = arriving ? nearness * (1.0f - 0.6f * std::max(0.0f, (x - 0.6f) / 0.4f))
                                     : std::min(1.0f, x / 0.1f) * (0.3f + 0.7f * nearness);
        const float turbine = 0.2f * whine.Next(2200.0f * spool) + 0.08f * overtone.Next(3350.0f * spool);
        out[i] = level * (roar.Process(noise.Next()) + turbine * nearness);
    }
    Finish(out, 0.7f, 0.1, 0.4);
    return out;
}

Samples SeatbeltTone() {
    Samples out(Frames(1.8));
    Add(out, Bell(1318.5f, 1.2f), 0, 0.8f);
    // The lower bell enters at 0.5 s, leaving 1.3 s of the buffer for it.
    Add(out, Bell(1046.5f, 1.3f), Frames(0.5), 0.8f);
    Finish(out, 0.6f);
    return out;
}

// A small propeller plane passing over, its pitch falling as it goes by.
Samples PropellerFlyby() {
    const double seconds = 3.2;
    Samples out(Frames(seconds));
    Saw engine;
    Sine blade;
    Biquad tone;
    tone.SetLowPass(1400.0f, 0.9f);
    Noise noise(601);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(out.size());
        // An S-curve from about 1.06 down to 0.94, passing 1 at the midpoint, so the 92 Hz engine
        // slides from roughly 97.5 to 86.5 Hz.
        const float doppler = 1.06f - 0.12f / (1.0f + std::exp(-(x - 0.5f) * 12.0f));
        // Loudest at the midpoint and down to about 4% at either end.
        const float near = std::exp(-std::pow((x - 0.5f) / 0.28f, 2.0f));
        const float buzz = engine.Next(92.0f * doppler) * (0.6f + 0.4f * blade.Next(31.0f * doppler));
        out[i] = tone.Process(buzz + 0.2f * noise.Next()) * near;
    }
    Finish(out, 0.65f, 0.05, 0.2);
    return out;
}

// Two steps per loop, both well inside it, so the loop joins on silence.
Samples Footsteps() {
    Samples out(Frames(0.84));
    for (int step = 0; step < 2; ++step) {
        // The steps start at 0.02 and 0.44 s. Their 0.42 s spacing is half the loop, so the gap
        // across the seam equals the one inside it; change the loop length and the spacing
        // together.
        const std::size_t at = Frames(0.02 + 0.42 * step);
        const auto seed = static_cast<std::uint32_t>(701 + 10 * step);
        Add(out, NoiseTap(seed, 260.0f, 0.9f, 0.028f), at, 1.0f);
        Add(out, NoiseTap(seed + 1, 1800.0f, 1.1f, 0.018f), at + Frames(0.035), 0.35f);
    }
    Finish(out, 0.5f, 0.0, 0.0);
    return out;
}

} // namespace

void AddTravelSounds(Recipes& recipes) {
    // make takes no arguments, so lambdas bind the direction and seed.
    recipes.push_back({"air_force_two_departing_us", [] { return Jet(false, 611); }, 0.1f});
    recipes.push_back({"air_force_two_arriving_us", [] { return Jet(true, 613); }, 0.1f});
    recipes.push_back({"fasten_seatbelt_tone01", SeatbeltTone, 0.3f});
    recipes.push_back({"newspaper_plane", PropellerFlyby, 0.2f});
    recipes.push_back({"walk", Footsteps, 0.3f});
}

} // namespace Synth
