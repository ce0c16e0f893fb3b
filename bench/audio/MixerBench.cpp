/*
 * Measures how long the mixer takes to render a second of sound as the number of playing voices
 * grows from 1 to 8 to 32. The voices share one looping clip and register with the mixer they are
 * built on, and the timed loop then pulls blocks from that mixer into a reused buffer.
 */
#include "platform/audio/AudioVoice.h"
#include "platform/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Mixing one second of 48 kHz stereo from N voices of 22 050 Hz mono clips (resampled, panned).
void BM_MixOneSecond(benchmark::State& state) {
    Platform::Mixer mixer(48000);
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.resize(22050 * 3);
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        // A ramp from 0 to 99/400 = 0.2475 that repeats every 100 samples.
        clip->samples[i] = static_cast<float>(i % 100) / 400.0f;
    }
    std::vector<std::unique_ptr<Platform::AudioVoice>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        auto voice = std::make_unique<Platform::AudioVoice>(mixer);
        voice->setClip(clip);
        voice->setLooping(true);
        voice->setVolume(0.03f);
        // Even voices are fully spatial and odd ones not at all, so a run with several voices
        // takes both settings.
        voice->setSpatialBlend(i % 2 == 0 ? 1.0f : 0.0f);
        voice->setLocation({static_cast<float>(i * 40), 0});
        voice->Play();
        voices.push_back(std::move(voice));
    }
    constexpr std::size_t BLOCK = 1024;
    std::vector<float> out(2 * BLOCK);
    for (auto _ : state) {
        // 48000 is not a multiple of 1024, so 47 blocks are rendered, 48128 frames in place of
        // 48000.
        for (std::size_t done = 0; done < 48000; done += BLOCK) {
            mixer.Render(out.data(), BLOCK);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
