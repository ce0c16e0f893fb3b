/*
 * Checks the sound files in the asset folder as data: that the named ones decode and are audible,
 * that music loops join smoothly, that running the synthesis program again gives identical bytes,
 * and that the whole folder stays small. Names come from a fixture list plus the interface sounds
 * below, and clips are read through LoadAudioClip.
 */
#include "platform/audio/AudioClipLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string SOUNDS = std::string(FT_ASSET_DIR) + "/Sounds/";

// Reads one name per line, skipping blank lines and those starting with '#'. A file that cannot be
// opened gives an empty list, not an error.
std::vector<std::string> CatalogueNames() {
    std::ifstream in(std::string(FT_FIXTURE_DIR) + "/catalogue/sound_names.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            names.push_back(line);
        }
    }
    return names;
}

// The clips that layouts attach to buttons and toggles.
const std::vector<std::string> INTERFACE_SOUNDS = {"ui_click", "ui_click_disabled", "ui_toggle_on",
                                                   "ui_toggle_off", "ui_hover"};

TEST(ShippedSoundsTest, EveryCatalogueAndInterfaceSoundDecodes) {
    std::vector<std::string> names = CatalogueNames();
    // Without this, an unreadable list would go unnoticed and only the interface sounds would be
    // tested.
    ASSERT_FALSE(names.empty());
    names.insert(names.end(), INTERFACE_SOUNDS.begin(), INTERFACE_SOUNDS.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Platform::AudioClipPtr clip = Platform::LoadAudioClip(SOUNDS + name, name);
        // An assertion that ends the test, because the checks below dereference the clip; the
        // first bad sound therefore hides those after it.
        ASSERT_NE(clip, nullptr) << "missing or broken: " << Platform::AudioClipFile(SOUNDS + name);
        EXPECT_GT(clip->seconds(), 0.04);
        float peak = 0.0f;
        for (float s : clip->samples) {
            peak = std::max(peak, std::abs(s));
        }
        // Decoding alone would accept a file of zeros, so the loudest sample must rise above 0.05
        // while staying within full scale.
        EXPECT_GT(peak, 0.05f) << "silent";
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(ShippedSoundsTest, MusicLoopsLastLongAndJoinWithoutAJump) {
    for (const char* name : {"Marble Desk Intro", "Marble Desk Brass Loop", "Marble Desk Level",
                             "news_jingle", "Marble Desk War"}) {
        SCOPED_TRACE(name);
        const Platform::AudioClipPtr clip = Platform::LoadAudioClip(SOUNDS + name, name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->seconds(), 40.0);
        EXPECT_LE(clip->seconds(), 90.0);
        // The step from the last sample back to the first is no larger than the music's own steps.
        const std::vector<float>& s = clip->samples;
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        // The limit is half the largest step: if the music moves by at most 0.2 between
        // neighbouring samples, the join may move by at most 0.1.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 0.5f);
    }
}

// Opened in binary mode so that no newline translation can hide or cause a difference. A file that
// cannot be opened reads as empty.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedSoundsTest, SynthesisWritesTheSameBytesEveryTime) {
    // Inside this build tree, so that other trees testing at the same time keep out of the way.
    const std::filesystem::path again = std::filesystem::path(FT_ASSET_DIR).parent_path() / "sounds-again";
    // Clears what an interrupted earlier run may have left, so that only freshly written files are
    // compared.
    std::filesystem::remove_all(again);
    const std::string command =
        std::string("\"") + FT_SOUND_SYNTH + "\" \"" + again.string() + "\" > /dev/null";
    // The paths are quoted for the shell because they may contain spaces; a non-zero status means
    // the synthesis failed and there is nothing to compare.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(again)) {
        SCOPED_TRACE(entry.path().filename().string());
        // Files are paired by name. The walk goes over the new output, so a file synthesised but
        // absent from the asset folder compares with an empty string and fails.
        EXPECT_EQ(Bytes(entry.path()), Bytes(SOUNDS + entry.path().filename().string()));
        ++compared;
    }
    // Guards against passing with an empty output folder, where the loop body would never run.
    EXPECT_GT(compared, 0u);
    std::filesystem::remove_all(again);
}

TEST(ShippedSoundsTest, AllSoundsTogetherStayUnderThreeMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SOUNDS)) {
        total += entry.file_size();
    }
    EXPECT_LT(total, 3u * 1024u * 1024u);
}

} // namespace
