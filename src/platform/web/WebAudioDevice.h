#pragma once

#include "platform/audio/Mixer.h"
#include "platform/service/AudioDevice.h"

#include <memory>
#include <vector>

namespace Platform {

// The page's Web Audio output: the browser asks for each block of sound on the game's own thread,
// so the mixer needs no lock. Silent until the player's first click or key (browsers require it).
class WebAudioDevice final : public AudioDevice {
public:
    // Web Audio, or — where the page has none — a silent NullAudioDevice, with one info line in the log.
    static std::unique_ptr<AudioDevice> Open();

    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    Mixer& mixer() override { return _mixer; }
    void Update(float) override {}
    bool audible() const override { return true; }

    // Mixes the next block for the page; null when the page asks for more than a block.
    float* Render(int frames);
    static WebAudioDevice* current();

private:
    explicit WebAudioDevice(int sampleRate);

    Mixer _mixer;
    std::vector<float> _block;
};

} // namespace Platform
