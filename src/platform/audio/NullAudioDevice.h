#pragma once

#include "platform/service/AudioDevice.h"

namespace Platform {

// Silent output for headless runs, CI and machines without sound: every frame's worth of sound
// advances the voices as mixing would, so they end exactly as they would when heard, without
// mixing what nobody hears.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000);

    Mixer& mixer() override { return _mixer; }
    void Update(float deltaSeconds) override;
    bool audible() const override { return false; }

private:
    Mixer _mixer;
    double _pendingFrames = 0.0;
};

} // namespace Platform
