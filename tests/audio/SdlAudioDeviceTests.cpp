/*
 * Opens the SDL audio device twice: with a driver that works without hardware, to see a voice
 * advance on SDL's thread, and with a driver name that does not exist, to see Open fall back to a
 * NullAudioDevice and log one line.
 */
#include "platform/audio/NullAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

AudioClipPtr Hum() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.assign(22050 * 4, 0.01f);
    return clip;
}

// SDL's "dummy" driver pulls sound on its own thread at the real rate, without a sound card.
TEST(SdlAudioDeviceTest, SoundCardPullsVoicesOnItsOwnThread) {
    std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open("dummy");
    ASSERT_TRUE(device->audible());
    auto voice = device->CreateVoice();
    voice->setClip(Hum());
    voice->setLooping(true);
    voice->Play();
    // Waits only as long as needed, up to about one second (100 rounds of 10 ms), since the other
    // thread starts pulling at a time the test cannot know.
    for (int i = 0; i < 100 && voice->samplePosition() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device->Update(0.01f);
    }
    EXPECT_GT(voice->samplePosition(), 0);
    // Releases the voice while the device that made it still exists.
    voice.reset();
}

TEST(SdlAudioDeviceTest, WithoutASoundCardTheGamePlaysSilentlyAfterOneInfoLine) {
    Log::SetPrintToStandardError(false);
    std::vector<std::pair<LogLevel, std::string>> lines;
    Subscription recording = Log::onMessage().Subscribe(
        [&lines](LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
    std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open("no-such-driver");
    Log::SetPrintToStandardError(true);
    EXPECT_FALSE(device->audible());
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    // rfind starting at 0 can only match at the beginning, so this tests the prefix and leaves the
    // driver's own reason open.
    EXPECT_EQ(lines[0].second.rfind("Audio: no sound device (", 0), 0u);
}

} // namespace
