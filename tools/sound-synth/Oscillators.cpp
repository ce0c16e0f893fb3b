/*
 * Generates saw and sine samples one at a time, each object carrying its phase from call to call
 * in cycles, so a changing frequency causes no jump.
 */
#include "Oscillators.h"

#include "Dsp.h"

#include <cmath>

namespace Synth {

namespace {

float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

} // namespace

float Saw::Next(float hz) {
    const float dt = hz / RATE;
    // The correction rounds off the wrap: at phase 0 PolyBlep gives -1, so the output is 0 instead
    // of -1.
    const float value = 2.0f * _phase - 1.0f - PolyBlep(_phase, dt);
    _phase += dt;
    // One subtraction is enough while hz stays below RATE.
    if (_phase >= 1.0f) {
        _phase -= 1.0f;
    }
    return value;
}

float Sine::Next(float hz) {
    const float value = std::sin(TWO_PI * _phase);
    _phase += hz / RATE;
    if (_phase >= 1.0f) {
        _phase -= 1.0f;
    }
    return value;
}

} // namespace Synth
