/*
 * Renders swept noise and gliding tones into new buffers, moving the pitch by equal ratios in
 * equal times, so that a glide from 400 to 1600 Hz passes 800 half-way.
 */
#include "Effects.h"

#include "Dsp.h"
#include "Oscillators.h"

#include <cmath>

namespace Synth {

Samples SweptNoise(std::uint32_t seed, double seconds, float fromHz, float toHz, float q, float peakAt) {
    Samples out(Frames(seconds));
    Noise noise(seed);
    Biquad band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(out.size());
        // Retuning every 32 samples saves most of the trigonometry, and the steps stay small.
        if (i % 32 == 0) {
            band.SetBandPass(fromHz * std::pow(toHz / fromHz, x), q);
        }
        // Rises to 1 at peakAt and falls to 0 at the end; squaring softens both slopes.
        const float shape = x < peakAt ? x / peakAt : (1.0f - x) / (1.0f - peakAt);
        out[i] = band.Process(noise.Next()) * shape * shape;
    }
    return out;
}

Samples Glide(float fromHz, float toHz, double seconds, float decay, float harmonics) {
    Samples out(Frames(seconds));
    Sine fundamental;
    Sine overtone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(out.size());
        const float hz = fromHz * std::pow(toHz / fromHz, x);
        const float t = static_cast<float>(Seconds(i));
        // The overtone lies an octave above and shares the envelope.
        out[i] = (fundamental.Next(hz) + harmonics * overtone.Next(hz * 2.0f)) * Percussive(t, 0.004f, decay);
    }
    return out;
}

Samples Silence(double seconds) {
    return Samples(Frames(seconds));
}

} // namespace Synth
