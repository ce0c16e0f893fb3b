#pragma once

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerLock.h"
#include "platform/service/AudioDevice.h"

#include <SDL.h>

#include <memory>

namespace Platform {

// The sound card through SDL: its audio thread pulls stereo floats from the mixer, and every
// change the game makes to a voice holds the device lock.
class SdlAudioDevice final : public AudioDevice, private MixerLock {
public:
    // The sound card, or — when none can be opened — a silent NullAudioDevice, with one info line
    // in the log. Never fails. `driver` picks an SDL audio driver by name (tests use "dummy").
    static std::unique_ptr<AudioDevice> Open(const char* driver = nullptr);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    Mixer& mixer() override { return *_mixer; }
    void Update(float) override {}
    bool audible() const override { return true; }

private:
    SdlAudioDevice() = default;
    bool Start(const char* driver, std::string& error);
    void Lock() override { SDL_LockAudioDevice(_device); }
    void Unlock() override { SDL_UnlockAudioDevice(_device); }
    static void Pull(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID _device = 0;
    std::unique_ptr<Mixer> _mixer;
    bool _subsystem = false;
};

} // namespace Platform
