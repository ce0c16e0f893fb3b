/*
 * Makes brass notes by frequency modulation: one sine shifts the phase of another at the same
 * pitch, a single envelope drives both the loudness and the depth of that shift, and a low-pass
 * filter darkens the result.
 */
#include "Brass.h"

#include "Dsp.h"
#include "Oscillators.h"

#include <cmath>

namespace Synth {

namespace {

Samples FmBrass(float hz, float seconds, float brightness, float attack, float vibratoDepth, float cutoff) {
    const float release = 0.12f;
    // The result is longer than the note by the release, so the envelope can reach zero.
    Samples out(Frames(seconds + release));
    Sine modulator;
    Sine vibrato;
    float carrierPhase = 0.0f;
    Biquad tone;
    tone.SetLowPass(cutoff, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        const float env = Adsr(t, seconds, attack, 0.12f, 0.78f, release);
        // Vibrato sets in only after a quarter of a second.
        const float wobble = t > 0.25f ? vibratoDepth * vibrato.Next(5.2f) : 0.0f;
        const float f = hz * (1.0f + wobble);
        // At brightness 1 the depth runs from 0.6 in silence to 3.4 at the top of the attack, then
        // settles near 2.8.
        const float index = brightness * (0.6f + 2.8f * env);
        const float mod = modulator.Next(f);
        carrierPhase += f / RATE;
        // Wrapping to 0..1 keeps the phase precise on long notes.
        carrierPhase -= std::floor(carrierPhase);
        out[i] = tone.Process(std::sin(TWO_PI * carrierPhase + index * mod) * env);
    }
    return out;
}

} // namespace

Samples Brass(float hz, float seconds, float brightness) {
    return FmBrass(hz, seconds, brightness, 0.035f, 0.003f, 4200.0f);
}

Samples Horn(float hz, float seconds, float vibrato) {
    return FmBrass(hz, seconds, 0.55f, 0.09f, vibrato, 1800.0f);
}

} // namespace Synth
