/*
 * Synthesises drums and noise taps, each call filling a new buffer. Most voices add a decaying
 * tone to filtered noise; Kick is tone alone, and HiHat and NoiseTap are noise alone. Oscillators,
 * filters and noise generators are local to the call, so voices don't affect each other.
 */
#include "Percussion.h"

#include "Dsp.h"
#include "Oscillators.h"

#include <cmath>

namespace Synth {

Samples Kick() {
    Samples out(Frames(0.45));
    Sine body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        // The pitch drops from 130 Hz at the strike to about 76 after 0.04 s and settles near 45.
        // Sine keeps its own phase, so the drop is smooth.
        const float hz = 45.0f + 85.0f * std::exp(-t / 0.04f);
        out[i] = body.Next(hz) * Percussive(t, 0.002f, 0.16f);
    }
    return out;
}

Samples Snare(std::uint32_t seed, float decay) {
    // The length follows the noise decay: 0.14 gives 0.56 s. The tone's decay stays at 0.05
    // however long the rattle is.
    Samples out(Frames(decay * 4.0f));
    Noise noise(seed);
    Biquad rattle;
    rattle.SetHighPass(1800.0f, 0.7f);
    Sine tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        out[i] = 0.5f * tone.Next(185.0f) * Percussive(t, 0.001f, 0.05f) +
                 rattle.Process(noise.Next()) * Percussive(t, 0.001f, decay);
    }
    return out;
}

Samples HiHat(std::uint32_t seed, float decay) {
    Samples out(Frames(decay * 5.0f));
    Noise noise(seed);
    Biquad air;
    air.SetHighPass(6500.0f, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = air.Process(noise.Next()) * Percussive(static_cast<float>(Seconds(i)), 0.0005f, decay);
    }
    return out;
}

Samples Timpani(float hz, float seconds) {
    Samples out(Frames(seconds));
    Noise noise(17);
    Biquad skin;
    skin.SetBandPass(hz * 2.0f, 1.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        // The strike starts 4% sharp and relaxes, so 73.4 Hz begins near 76.3.
        const float f = hz * (1.0f + 0.04f * std::exp(-t / 0.05f));
        // The partial at 1.505 times the pitch has an extra decay of its own, so the fundamental
        // outlasts it.
        out[i] = (std::sin(TWO_PI * f * t) + 0.5f * std::sin(TWO_PI * f * 1.505f * t) * std::exp(-t / 0.3f)) *
                     Percussive(t, 0.003f, seconds * 0.35f) +
                 0.6f * skin.Process(noise.Next()) * Percussive(t, 0.001f, 0.04f);
    }
    return out;
}

Samples WarDrum(float hz, std::uint32_t seed) {
    Samples out(Frames(1.2));
    Noise noise(seed);
    Biquad skin;
    skin.SetBandPass(420.0f, 1.2f);
    Sine body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        // A much deeper drop than the timpani's: a 62 Hz drum starts at 99.2 Hz and falls back
        // within a few hundredths of a second.
        const float f = hz * (1.0f + 0.6f * std::exp(-t / 0.03f));
        out[i] = body.Next(f) * Percussive(t, 0.003f, 0.32f) +
                 0.5f * skin.Process(noise.Next()) * Percussive(t, 0.001f, 0.06f);
    }
    return out;
}

Samples NoiseTap(std::uint32_t seed, float centerHz, float q, float decay) {
    // The buffer is six decays long, so a decay of 0.004 gives 0.024 s. Callers that fit taps into
    // a larger sound depend on this length.
    Samples out(Frames(decay * 6.0f));
    Noise noise(seed);
    Biquad band;
    band.SetBandPass(centerHz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = band.Process(noise.Next()) * Percussive(static_cast<float>(Seconds(i)), 0.0015f, decay);
    }
    return out;
}

} // namespace Synth
