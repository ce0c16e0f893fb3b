/*
 * Produces sound on request: the page calls ft_audio_render, which finds the current device and
 * has its mixer fill one reused block. Open chooses between this device and a silent one.
 */
#include "platform/web/WebAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/service/Log.h"
#include "platform/web/WebBindings.h"

#include <emscripten/emscripten.h>

namespace Platform {

namespace {

constexpr int FRAMES_PER_BLOCK = 2048;
WebAudioDevice* currentDevice = nullptr;

} // namespace

std::unique_ptr<AudioDevice> WebAudioDevice::Open() {
    // The page decides the sample rate and the mixer is built for it; 0 or less means no audio.
    const int rate = ft_audio_open(FRAMES_PER_BLOCK);
    if (rate <= 0) {
        Log::Info("Audio: the page has no Web Audio; the game plays silently.");
        return std::make_unique<NullAudioDevice>();
    }
    return std::unique_ptr<AudioDevice>(new WebAudioDevice(rate));
}

// Two floats a frame, for left and right: 2048 frames take 4096.
WebAudioDevice::WebAudioDevice(int sampleRate)
    : _mixer(sampleRate), _block(static_cast<std::size_t>(FRAMES_PER_BLOCK) * 2) {
    currentDevice = this;
}

WebAudioDevice::~WebAudioDevice() {
    if (currentDevice == this) {
        currentDevice = nullptr;
    }
}

WebAudioDevice* WebAudioDevice::current() {
    return currentDevice;
}

float* WebAudioDevice::Render(int frames) {
    if (frames <= 0 || frames > FRAMES_PER_BLOCK) {
        return nullptr;
    }
    _mixer.Render(_block.data(), static_cast<std::size_t>(frames));
    // The device keeps the buffer and the next call overwrites it, so the page must use the
    // samples before asking again.
    return _block.data();
}

} // namespace Platform

extern "C" EMSCRIPTEN_KEEPALIVE float* ft_audio_render(int frames) {
    auto* device = Platform::WebAudioDevice::current();
    return device != nullptr ? device->Render(frames) : nullptr;
}
