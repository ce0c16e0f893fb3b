/*
 * The building blocks of the synthesizer: random numbers, filters, envelopes and mixing. Noise and
 * the filters carry state from one sample to the next, so each independent stream needs its own
 * object and its samples must be fed in order. Setting a filter's frequency changes only the
 * coefficients, which lets callers sweep it while it runs. The envelopes are pure functions of
 * time.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace Synth {

float Noise::Next() {
    return Unit() * 2.0f - 1.0f;
}

float Noise::Unit() {
    // A xorshift step. Zero would stay zero for good, which is why the constructor replaces a zero
    // seed.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(_state >> 8) / 16777216.0f;
}

void OnePole::SetLowPass(float hz) {
    _a = 1.0f - std::exp(-TWO_PI * std::clamp(hz, 1.0f, RATE * 0.49f) / RATE);
}

namespace {

struct Coefficients {
    float cosW, alpha;
};

Coefficients Prepare(float hz, float q) {
    // Staying below half the sample rate keeps the sine, and so alpha, positive; the floor on q
    // prevents a division by zero.
    const float w = TWO_PI * std::clamp(hz, 10.0f, RATE * 0.45f) / RATE;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

} // namespace

// Dividing by a0 here spares Process that step. The gain is 1 at the centre frequency, whatever q
// is.
void Biquad::SetBandPass(float hz, float q) {
    const auto c = Prepare(hz, q);
    const float a0 = 1.0f + c.alpha;
    _b0 = c.alpha / a0;
    _b1 = 0.0f;
    _b2 = -c.alpha / a0;
    _a1 = -2.0f * c.cosW / a0;
    _a2 = (1.0f - c.alpha) / a0;
}

// Gain is 1 at 0 Hz.
void Biquad::SetLowPass(float hz, float q) {
    const auto c = Prepare(hz, q);
    const float a0 = 1.0f + c.alpha;
    _b0 = (1.0f - c.cosW) / 2.0f / a0;
    _b1 = (1.0f - c.cosW) / a0;
    _b2 = _b0;
    _a1 = -2.0f * c.cosW / a0;
    _a2 = (1.0f - c.alpha) / a0;
}

// Gain is 1 at half the sample rate.
void Biquad::SetHighPass(float hz, float q) {
    const auto c = Prepare(hz, q);
    const float a0 = 1.0f + c.alpha;
    _b0 = (1.0f + c.cosW) / 2.0f / a0;
    _b1 = -(1.0f + c.cosW) / a0;
    _b2 = _b0;
    _a1 = -2.0f * c.cosW / a0;
    _a2 = (1.0f - c.alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older value must be shifted first, or it would be overwritten.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

float MidiToHz(float note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Adsr(float t, float held, float attack, float decay, float sustain, float release) {
    auto level = [&](float at) {
        if (at < attack) {
            return at / attack;
        }
        if (at < attack + decay) {
            return 1.0f - (1.0f - sustain) * (at - attack) / decay;
        }
        return sustain;
    };
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < held) {
        return level(t);
    }
    const float after = (t - held) / release;
    // The release starts from the level reached when the note ends. A note held 0.05 seconds with
    // an attack of 0.1 falls from 0.5, without a jump to the sustain level.
    return after >= 1.0f ? 0.0f : level(held) * (1.0f - after);
}

float Percussive(float t, float attack, float decayTime) {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decayTime);
}

void Finish(Samples& samples, float peak, double fadeIn, double fadeOut) {
    float max = 0.0f;
    for (float s : samples) {
        max = std::max(max, std::abs(s));
    }
    // A silent buffer is left alone, as there is no peak to divide by.
    if (max > 0.0f) {
        for (float& s : samples) {
            s *= peak / max;
        }
    }
    // The fades follow the scaling, so a peak that lies inside a fade ends up lower than asked.
    const std::size_t in = std::min(Frames(fadeIn), samples.size());
    for (std::size_t i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    const std::size_t out = std::min(Frames(fadeOut), samples.size());
    for (std::size_t i = 0; i < out; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void Add(Samples& into, const Samples& sound, std::size_t at, float gain) {
    // What runs past the end is cut off; the buffer never grows.
    for (std::size_t i = 0; i < sound.size() && at + i < into.size(); ++i) {
        into[at + i] += sound[i] * gain;
    }
}

void AddLooped(Samples& into, const Samples& sound, std::size_t at, float gain) {
    // An empty buffer would make the modulo below divide by zero.
    if (into.empty()) {
        return;
    }
    for (std::size_t i = 0; i < sound.size(); ++i) {
        into[(at + i) % into.size()] += sound[i] * gain;
    }
}

void SoftClip(Samples& samples, float drive) {
    // Dividing by this maps 1 back to 1. The drive must not be zero.
    const float norm = std::tanh(drive);
    for (float& s : samples) {
        s = std::tanh(s * drive) / norm;
    }
}

} // namespace Synth
