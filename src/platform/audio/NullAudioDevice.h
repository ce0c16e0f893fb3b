#pragma once

#include "platform/service/AudioDevice.h"

#include <vector>

namespace Platform {

// Silent output for headless runs, CI and machines without sound: it mixes every frame's worth
// of sound into a scratch buffer, so voices advance and end exactly as they would when heard.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000);

    Mixer& mixer() override { return _mixer; }
    void Update(float deltaSeconds) override;
    bool audible() const override { return false; }

private:
    Mixer _mixer;
    double _pendingFrames = 0.0;
    std::vector<float> _scratch;
};

} // namespace Platform
