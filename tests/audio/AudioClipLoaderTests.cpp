/*
 * Three outcomes of LoadAudioClip are pinned down: a missing file gives null quietly, a damaged
 * one gives null and one logged error, and a shipped one decodes. The fixture subscribes to log
 * messages and gathers the error-level texts, which the first two tests then check.
 */
#include "platform/audio/AudioClipLoader.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Platform;

namespace {

class AudioClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetPrintToStandardError(false); }
    void TearDown() override {
        // The print switch is process-wide, so it goes back on for whatever runs next.
        Log::SetPrintToStandardError(true);
        std::filesystem::remove(AudioClipFile(broken));
    }

    // Each test process has its own file: ctest runs this suite's tests side by side, and one's
    // clean-up must not take away another's damaged clip.
    std::string broken =
        (std::filesystem::temp_directory_path() / ("ft-broken-clip-" + std::to_string(::getpid()))).string();
    std::vector<std::string> errors;
    Subscription recording = Log::onMessage().Subscribe([this](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) {
            errors.push_back(text);
        }
    });
};

TEST_F(AudioClipLoaderTest, MissingFileIsNullWithoutComplaint) {
    EXPECT_EQ(LoadAudioClip("/nonexistent/folder/clip", "clip"), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioClipLoaderTest, DamagedFileIsNullWithAnErrorNamingIt) {
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // load. They open with Ogg's page marker and then turn to junk.
    std::ofstream(AudioClipFile(broken), std::ios::binary) << "OggS but not really a stream";
    EXPECT_EQ(LoadAudioClip(broken, "broken"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(AudioClipFile(broken)), std::string::npos);
}

TEST_F(AudioClipLoaderTest, ShippedClipDecodesWithItsNameAndRate) {
    const AudioClipPtr clip = LoadAudioClip(std::string(FT_ASSET_DIR) + "/Sounds/diplo_stamp", "diplo_stamp");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "diplo_stamp");
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 1);
}

} // namespace
