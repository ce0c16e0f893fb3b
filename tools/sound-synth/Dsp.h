#pragma once

#include "Sound.h"

#include <cstdint>

namespace Synth {

constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 2.0f * PI;

// Our own generator so that every build writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    float Next(); // [-1, 1]
    float Unit(); // [0, 1)
    float Range(float min, float max) { return min + (max - min) * Unit(); }

private:
    std::uint32_t _state;
};

class OnePole {
public:
    void SetLowPass(float hz);
    float LowPass(float x) { return _z += _a * (x - _z); }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float _a = 1.0f;
    float _z = 0.0f;
};

class Biquad {
public:
    void SetBandPass(float hz, float q);
    void SetLowPass(float hz, float q);
    void SetHighPass(float hz, float q);
    float Process(float x);

private:
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

float MidiToHz(float note);

// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
float Adsr(float t, float held, float attack, float decay, float sustain, float release);

// Rises over `attack`, then falls exponentially with the given time constant.
float Percussive(float t, float attack, float decayTime);

// Scales to the given peak and rounds off the first and last samples.
void Finish(Samples& samples, float peak, double fadeIn = 0.002, double fadeOut = 0.01);

void Add(Samples& into, const Samples& sound, std::size_t at, float gain = 1.0f);

// Adds with wrap-around, so that a tail past the end sounds at the start of a loop.
void AddLooped(Samples& into, const Samples& sound, std::size_t at, float gain = 1.0f);

// Gentle saturation that keeps loud mixes from clipping.
void SoftClip(Samples& samples, float drive);

} // namespace Synth
