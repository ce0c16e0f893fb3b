/*
 * Voice playback is checked as plain arithmetic on flat clips, without a sound card. Some tests
 * move time through NullAudioDevice::Update and look at voice positions; others pull blocks from a
 * Mixer through Render and read the samples. Gains ramp over the block that follows a change, so
 * tests of a settled level render one block, throw it away and measure the next.
 */
#include "platform/audio/AudioVoice.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Platform;

namespace {

// A flat clip makes the expected level independent of position and resampling. Its length is rate
// times seconds, rounded down: 11025 Hz for 0.01 s gives 110 samples.
AudioClipPtr Constant(float value, int rate, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples.assign(static_cast<std::size_t>(rate * seconds), value);
    return clip;
}

// Output is interleaved stereo: frame n has its left sample at 2n and its right at 2n + 1.
std::vector<float> Render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(2 * frames);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(MixerTest, VoiceAdvancesInClipSamplesAndEndsUnlessLooping) {
    NullAudioDevice device(44100);
    auto voice = device.CreateVoice();
    voice->setClip(Constant(0.5f, 22050, 1.0));
    voice->Play();
    device.Update(0.5f);
    EXPECT_NEAR(static_cast<double>(voice->samplePosition()), 11025.0, 1.0);
    EXPECT_TRUE(voice->isPlaying());
    device.Update(0.6f);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->samplePosition(), 0);

    voice->setLooping(true);
    voice->Play();
    // 1.25 s wraps the 1 s clip once and leaves 0.25 s, or 0.25 * 22050 = 5512.5 clip samples.
    device.Update(1.25f);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(static_cast<double>(voice->samplePosition()), 5512.0, 2.0);
}

TEST(MixerTest, LoopOfAClipShorterThanOneStepStaysInsideIt) {
    Mixer mixer(8000);
    const Mixer::VoiceId id = mixer.Allocate();
    // At 48000 Hz into 8000 Hz each output frame steps 6 clip samples, three times the 2-sample
    // clip, so subtracting the length once would not bring the position back inside.
    mixer.State(id).clip = Constant(0.5f, 48000, 2.0 / 48000);
    mixer.State(id).looping = true;
    mixer.State(id).playing = true;
    const std::vector<float> out = Render(mixer, 64);
    EXPECT_FLOAT_EQ(out[126], 0.5f);
    EXPECT_LT(mixer.State(id).position, 2.0);
}

// An output nobody hears advances voices as mixing does: the same places (to rounding), the same
// ends, the same recycling.
TEST(MixerTest, AdvanceLeavesVoicesWhereRenderDoes) {
    struct Case {
        int clipRate;
        double seconds;
        bool looping;
        bool oneShot;
        std::size_t frames;
    };
    // In order: still playing after all three blocks (3072 of 24000 frames); ending inside the
    // first block (960 of 4096 frames); a 1440-sample loop that wraps several times per block; a
    // loop of two samples; and a one-shot that ends within the first block.
    const Case cases[] = {
        {22050, 0.5, false, false, 1024}, {44100, 0.02, false, false, 4096},
        {48000, 0.03, true, false, 5000}, {48000, 2.0 / 48000, true, false, 64},
        {11025, 0.01, false, true, 2048},
    };
    for (const Case& c : cases) {
        Mixer mixed(48000);
        Mixer advanced(48000);
        for (Mixer* mixer : {&mixed, &advanced}) {
            const Mixer::VoiceId id = mixer->Allocate();
            VoiceState& voice = mixer->State(id);
            voice.clip = Constant(0.25f, c.clipRate, c.seconds);
            voice.looping = c.looping;
            voice.oneShot = c.oneShot;
            voice.playing = true;
            voice.spatialBlend = 0.5f;
            voice.location = {300, 0};
        }
        for (int block = 0; block < 3; ++block) {
            Render(mixed, c.frames);
            advanced.Advance(c.frames);
            // Voice 0 is read directly, which relies on a fresh mixer giving that id to its first
            // allocation.
            const VoiceState& a = mixed.State(0);
            const VoiceState& b = advanced.State(0);
            EXPECT_NEAR(a.position, b.position, 1e-6) << c.clipRate << " block " << block;
            EXPECT_EQ(a.playing, b.playing) << c.clipRate << " block " << block;
            EXPECT_EQ(a.inUse, b.inUse) << c.clipRate << " block " << block;
            EXPECT_EQ(a.appliedLeft, b.appliedLeft) << c.clipRate << " block " << block;
            EXPECT_EQ(mixed.activeVoiceCount(), advanced.activeVoiceCount()) << c.clipRate;
        }
    }
}

TEST(MixerTest, PositionIsWrittenAndReadInClipSamples) {
    NullAudioDevice device;
    auto voice = device.CreateVoice();
    voice->setClip(Constant(0.1f, 22050, 2.0));
    voice->setSamplePosition(30000);
    EXPECT_EQ(voice->samplePosition(), 30000);
    // 2 s at 22050 Hz is 44100 samples, so too high a position clamps to the last index, 44099,
    // and a negative one to 0.
    voice->setSamplePosition(1000000);
    EXPECT_EQ(voice->samplePosition(), 44099);
    voice->setSamplePosition(-5);
    EXPECT_EQ(voice->samplePosition(), 0);
}

TEST(MixerTest, PausedVoiceKeepsItsPlace) {
    NullAudioDevice device;
    auto voice = device.CreateVoice();
    voice->setClip(Constant(0.1f, 48000, 2.0));
    voice->Play();
    device.Update(0.5f);
    voice->Pause();
    device.Update(1.0f);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->samplePosition(), 24000);
    voice->UnPause();
    device.Update(0.25f);
    EXPECT_EQ(voice->samplePosition(), 36000);
}

TEST(MixerTest, VoicesOfOneClipSumAndCrossFade) {
    Mixer mixer(48000);
    const AudioClipPtr clip = Constant(0.25f, 48000, 1.0);
    AudioVoice a(mixer), b(mixer);
    for (AudioVoice* v : {&a, &b}) {
        v->setClip(clip);
        v->Play();
    }
    std::vector<float> out = Render(mixer, 256);
    EXPECT_FLOAT_EQ(out[100], 0.5f);

    // Equal-gain cross-fade of the same material stays level.
    a.setVolume(0.3f);
    b.setVolume(0.7f);
    // This block carries the ramp to the new volumes. After it the sum is 0.3 * 0.25 + 0.7 * 0.25
    // = 0.25.
    Render(mixer, 256);
    out = Render(mixer, 256);
    EXPECT_NEAR(out[10], 0.25f, 1e-5);
    EXPECT_NEAR(out[11], 0.25f, 1e-5);
}

TEST(MixerTest, LevelChangesRampOverOneBlock) {
    Mixer mixer(48000);
    AudioVoice voice(mixer);
    voice.setClip(Constant(1.0f, 48000, 1.0));
    voice.Play();
    // Settles the level at 1, so the ramp to 0 starts from there: frame 50 of 100 stands at 0.5
    // and frame 99 near 0.01.
    Render(mixer, 100);
    voice.setVolume(0.0f);
    const std::vector<float> out = Render(mixer, 100);
    EXPECT_NEAR(out[0], 1.0f, 1e-5);
    EXPECT_NEAR(out[2 * 50], 0.5f, 1e-5);
    EXPECT_LT(out[2 * 99], 0.02f);
}

TEST(MixerTest, PositionalVoicePansTowardsItsSide) {
    Mixer mixer(48000);
    mixer.SetListener({0, 0});
    AudioVoice voice(mixer);
    voice.setClip(Constant(0.5f, 48000, 1.0));
    voice.setLocation({mixer.panDistance, 0});
    voice.Play();
    // The spatial blend is still at its default, so the location has no effect and both sides are
    // equal.
    std::vector<float> out = Render(mixer, 64);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);

    voice.setSpatialBlend(1.0f);
    Render(mixer, 64);
    out = Render(mixer, 64);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_GT(out[1], 0.3f);
}

TEST(MixerTest, OneShotsOverlapAndFreeThemselves) {
    NullAudioDevice device;
    const AudioClipPtr clip = Constant(0.2f, 48000, 0.1);
    device.PlayOneShot(clip, 1.0f);
    device.PlayOneShot(clip, 1.0f);
    EXPECT_EQ(device.mixer().activeVoiceCount(), 2u);
    device.SetOneShotsPaused(true);
    // Longer than the 0.1 s clip, yet both voices come back on resume: paused one-shots leave the
    // active count and do not advance.
    device.Update(0.5f);
    EXPECT_EQ(device.mixer().activeVoiceCount(), 0u);
    device.SetOneShotsPaused(false);
    EXPECT_EQ(device.mixer().activeVoiceCount(), 2u);
    device.Update(0.2f);
    EXPECT_EQ(device.mixer().activeVoiceCount(), 0u);
}

} // namespace
