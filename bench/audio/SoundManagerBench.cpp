/*
 * Measures what the sound manager adds to an engine frame: an engine frame with no sounds started
 * is the baseline, one benchmark keeps 32 looping voices alive, and one starts and stops a short
 * effect each frame. The two sound benchmarks install a quiet audio device and a clip loader in
 * shared static state before the engine is built. They undo this in reverse: the manager is
 * destroyed while the engine still lives, then the loader and the device are cleared.
 */
#include "audio/SoundManager.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/AudioDevice.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace Lanthorn::Audio;

namespace {

// A device whose sound card mixes elsewhere: the frame pays for the manager's work only.
class QuietCard : public Platform::AudioDevice {
public:
    // Voices still get a real mixer to attach to, but nothing in this class calls Render on it.
    Platform::Mixer& mixer() override { return _mixer; }
    void Update(float) override {}
    // Reports sound as audible although nothing is played, so code that asks is not told the
    // device is silent.
    bool audible() const override { return true; }

private:
    Platform::Mixer _mixer{48000};
};

// One minute of a constant 0.1, which is 1,323,000 mono samples. The benchmarks build it once and
// hand out the same shared pointer for each load, so no decoding or file access enters the timing.
Platform::AudioClipPtr Clip() {
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.assign(22050 * 60, 0.1f);
    return clip;
}

void BM_EngineFrameWithoutSound(benchmark::State& state) {
    Platform::Engine engine{Platform::EngineOptions{nullptr, FT_ASSET_DIR, 1.0f / 60.0f}};
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EngineFrameWithoutSound);

// One frame with the sound manager's update over 32 voices: some fading, some following a node.
void BM_SoundManagerFrame32Voices(benchmark::State& state) {
    Platform::Log::SetPrintToStandardError(false);
    QuietCard card;
    // The service table holds a plain pointer to this local object, so it has to be set back to
    // null before the function returns.
    Platform::Services::current().audio = &card;
    const Platform::AudioClipPtr clip = Clip();
    SoundManager::SetClipLoader([clip](const std::string&, const std::string&) { return clip; });
    {
        Platform::Engine engine{Platform::EngineOptions{nullptr, FT_ASSET_DIR, 1.0f / 60.0f}};
        Platform::Node& mover = engine.scene().root().AddChild("Mover");
        for (int i = 0; i < 32; ++i) {
            // Of the 32 voices, 8 follow the mover node (i = 0, 4, 8 and so on), 8 fade in (i = 1,
            // 5, 9 and so on) and 16 simply loop.
            SoundInterface sound = i % 4 == 0 ? SoundManager::PlaySFXLoop("loop", &mover)
                                              : SoundManager::PlaySFXLoop("loop" + std::to_string(i % 3));
            if (i % 4 == 1) {
                // The duration is so long that the fade is still running when the measurement
                // ends, which keeps its per-frame work in the timing.
                sound.FadeIn(1e6f);
            }
        }
        for (auto _ : state) {
            engine.Tick(1.0f / 60.0f);
        }
        // Has to be read before Destroy, while the voices still exist.
        state.counters["voices"] = static_cast<double>(SoundManager::activeCount());
        SoundManager::Destroy();
    }
    SoundManager::SetClipLoader(nullptr);
    Platform::Services::current().audio = nullptr;
}
BENCHMARK(BM_SoundManagerFrame32Voices);

// Frequent short effects: start one and let the pool recycle it, every frame.
void BM_SoundManagerPlayAndRecycle(benchmark::State& state) {
    QuietCard card;
    Platform::Services::current().audio = &card;
    const Platform::AudioClipPtr clip = Clip();
    SoundManager::SetClipLoader([clip](const std::string&, const std::string&) { return clip; });
    {
        Platform::Engine engine{Platform::EngineOptions{nullptr, FT_ASSET_DIR, 1.0f / 60.0f}};
        for (auto _ : state) {
            // Stop comes straight after the start, and the Tick that follows gives the manager a
            // frame in which to take the voice back.
            SoundManager::PlaySFX("swish").Stop();
            engine.Tick(1.0f / 60.0f);
        }
        state.counters["pooled"] = static_cast<double>(SoundManager::inactiveCount());
        SoundManager::Destroy();
    }
    SoundManager::SetClipLoader(nullptr);
    Platform::Services::current().audio = nullptr;
}
BENCHMARK(BM_SoundManagerPlayAndRecycle);

} // namespace

BENCHMARK_MAIN();
