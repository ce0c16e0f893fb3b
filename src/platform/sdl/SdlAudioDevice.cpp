/*
 * Opens an SDL sound device whose callback fills each buffer from a Mixer, or hands back a
 * NullAudioDevice when that fails. Start does the steps that can fail and records how far it got,
 * so the destructor of a half-started device undoes just those steps.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/service/Log.h"

#include <string>

namespace Platform {

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(const char* driver) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    std::string error;
    if (device->Start(driver, error)) {
        return device;
    }
    Log::Info("Audio: no sound device (" + error + "); the game plays silently.");
    return std::make_unique<NullAudioDevice>();
}

bool SdlAudioDevice::Start(const char* driver, std::string& error) {
    if (driver != nullptr) {
        // An explicit driver wins over SDL_AUDIODRIVER from the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _subsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the frequency may differ from the request, so Pull can count on stereo floats. If the
    // card gives 44100, the mixer is built for 44100.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        error = SDL_GetError();
        return false;
    }
    // The device opens paused, so the mixer exists before the first pull.
    _mixer = std::make_unique<Mixer>(obtained.freq);
    // The lock is in place before unpausing, since the audio thread may pull from then on.
    _mixer->SetLock(this);
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) {
        // Closing ends the callbacks before the mixer they use is destroyed.
        SDL_CloseAudioDevice(_device);
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Pull(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A frame is two floats of 4 bytes, so 8192 bytes make 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    device->_mixer->Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace Platform
