#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/Mixer.h"

#include <memory>

namespace Platform {

// Where mixed sound goes: a sound card, or nowhere (the null device). Both mix the same voices
// with the same timing; only the output differs.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual Mixer& mixer() = 0;
    // Moves playback on by a frame's time where no sound card pulls it (the null device);
    // the sound manager calls it once per frame.
    virtual void Update(float deltaSeconds) = 0;
    // False for the null device.
    virtual bool audible() const = 0;

    std::unique_ptr<AudioVoice> CreateVoice() { return std::make_unique<AudioVoice>(mixer()); }
    // Fire and forget: the voice frees itself when the clip ends.
    void PlayOneShot(AudioClipPtr clip, float volume) {
        MixerGuard guard(mixer());
        mixer().PlayOneShot(std::move(clip), volume);
    }
    void SetOneShotsPaused(bool paused) {
        MixerGuard guard(mixer());
        mixer().SetOneShotsPaused(paused);
    }
    void SetListener(Vec2 location) {
        MixerGuard guard(mixer());
        mixer().SetListener(location);
    }
};

} // namespace Platform
