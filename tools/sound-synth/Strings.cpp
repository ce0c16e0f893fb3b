/*
 * Renders two sustained voices one sample at a time. Each buffer holds the note plus its release,
 * and an envelope shapes the filtered oscillators over that span. Oscillators and filters carry
 * state from sample to sample, so they are local to a call and must be advanced in order.
 */
#include "Strings.h"

#include "Dsp.h"
#include "Oscillators.h"

#include <algorithm>
#include <cmath>

namespace Synth {

Samples Strings(float hz, float seconds, float attack, float release) {
    Samples out(Frames(seconds + release));
    Saw a(0.0f), b(0.31f), c(0.67f);
    Sine vibrato;
    Biquad tone;
    // The cutoff follows the pitch, 1400 Hz for a 200 Hz note, until it stops at 2600 Hz from
    // about 371 Hz up.
    tone.SetLowPass(std::min(2600.0f, hz * 7.0f), 0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        const float env = Adsr(t, seconds, attack, 0.2f, 0.85f, release);
        const float f = hz * (1.0f + 0.0025f * vibrato.Next(4.7f));
        // At 440 Hz the outer saws run near 441.5 and 438.6 Hz, so they drift against the middle
        // one.
        const float mix = a.Next(f) + b.Next(f * 1.0035f) + c.Next(f * 0.9968f);
        out[i] = tone.Process(mix / 3.0f) * env;
    }
    return out;
}

Samples Bass(float hz, float seconds) {
    // The extra 0.08 s matches the release given to Adsr below; change both together.
    Samples out(Frames(seconds + 0.08));
    Sine body;
    Saw edge;
    OnePole tone;
    tone.SetLowPass(hz * 4.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        const float env = Adsr(t, seconds, 0.01f, 0.25f, 0.6f, 0.08f);
        out[i] = (body.Next(hz) + 0.35f * tone.LowPass(edge.Next(hz))) * env;
    }
    return out;
}

} // namespace Synth
