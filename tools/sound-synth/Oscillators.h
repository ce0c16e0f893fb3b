#pragma once

namespace Synth {

// Band-limited sawtooth (polyBLEP) with its own phase, so pads stay clean at low sample rates.
class Saw {
public:
    explicit Saw(float phase = 0.0f) : _phase(phase) {}
    float Next(float hz);

private:
    float _phase;
};

// Sine oscillator whose frequency may change every sample (vibrato, pitch bends).
class Sine {
public:
    explicit Sine(float phase = 0.0f) : _phase(phase) {}
    float Next(float hz);

private:
    float _phase;
};

} // namespace Synth
