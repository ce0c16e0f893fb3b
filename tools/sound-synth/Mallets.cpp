/*
 * Synthesises three pitched, decaying instruments, each returning a fresh buffer of the requested
 * length. Bell and Mallet compute every sample directly from its time, while Pluck feeds a short
 * noise loop back into itself.
 */
#include "Mallets.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace Synth {

Samples Bell(float hz, float seconds) {
    Samples out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        const float env = Percussive(t, 0.002f, seconds * 0.3f);
        // The modulation fades from 2.2 to about 0.8 after 0.25 s, so the strike is bright and the
        // ring purer.
        const float index = 2.2f * std::exp(-t / 0.25f);
        const float mod = std::sin(TWO_PI * hz * 1.4f * t);
        out[i] = env * (std::sin(TWO_PI * hz * t + index * mod) + 0.25f * std::sin(TWO_PI * hz * 2.76f * t));
    }
    return out;
}

Samples Mallet(float hz, float seconds) {
    Samples out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        // Only the fundamental's decay scales with the length; the two upper partials keep their
        // short fixed decays at any duration.
        out[i] = std::sin(TWO_PI * hz * t) * Percussive(t, 0.002f, seconds * 0.3f) +
                 0.35f * std::sin(TWO_PI * hz * 3.93f * t) * Percussive(t, 0.001f, 0.03f) +
                 0.15f * std::sin(TWO_PI * hz * 10.0f * t) * Percussive(t, 0.0005f, 0.008f);
    }
    return out;
}

Samples Pluck(float hz, float seconds, std::uint32_t seed) {
    Samples out(Frames(seconds));
    // One loop pass is one cycle of the note. At least two samples are needed for the averaging to
    // have a neighbour.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(RATE / hz));
    Samples line(period);
    Noise noise(seed);
    OnePole soften;
    soften.SetLowPass(hz * 6.0f);
    for (float& s : line) {
        s = soften.LowPass(noise.Next());
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t k = i % period;
        const float next = line[(k + 1) % period];
        out[i] = line[k];
        // Averaging neighbours dulls the tone on each pass, and 0.498 instead of 0.5 makes it
        // fade. The last slot's neighbour is slot 0, already updated in this pass.
        line[k] = 0.498f * (line[k] + next);
    }
    return out;
}

} // namespace Synth
