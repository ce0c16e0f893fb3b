/*
 * Builds AppServices inside a temporary home with chosen environment variables, then compares the
 * pictures folder in Platform::Services::current() with the one its table row expects. The
 * environment has to be in place before AppServices is constructed.
 */
#include "app/AppServices.h"
#include "platform/service/Services.h"
#include "platform_sdl/ScopedVariable.h"
#include "platform_sdl/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

enum class Kept { DataDir, Pictures, UserData, Nowhere };

struct FolderCase {
    const char* name;
    bool dataDir;
    bool headless;
    bool picturesVariable;
    Kept kept;
};

class AppPicturesFolder : public ::testing::TestWithParam<FolderCase> {};

// A printed certificate goes to the player's pictures folder, or to the data folder when the desktop
// names none; a run given a data folder keeps it there, and a scripted run without one keeps nothing.
TEST_P(AppPicturesFolder, FollowsTheRunAndTheDesktop) {
    const FolderCase& c = GetParam();
    // Locals are destroyed in reverse order, so the services go first, then the variables, and the
    // home folder they point into goes last.
    const TempFolder home;
    const ScopedVariable homeVariable("HOME", home.path().string());
    const ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    const ScopedVariable data("XDG_DATA_HOME", (home.path() / "data").string());
    const ScopedVariable pictures(
        "XDG_PICTURES_DIR",
        c.picturesVariable ? std::optional<std::string>((home.path() / "pictures").string()) : std::nullopt);
    const fs::path given = home.path() / "given";
    AppServices services({FT_ASSET_DIR, c.dataDir ? given.string() : std::string(), c.headless, nullptr});

    // Stays empty for Kept::Nowhere, so that case demands an empty picturesFolder rather than
    // skipping the check.
    fs::path expected;
    switch (c.kept) {
    case Kept::DataDir:
        expected = given;
        break;
    case Kept::Pictures:
        expected = home.path() / "pictures";
        break;
    case Kept::UserData:
        expected = home.path() / "data" / "first-term";
        break;
    case Kept::Nowhere:
        break;
    }
    EXPECT_EQ(fs::path(Platform::Services::current().picturesFolder), expected);
}

// The flags are dataDir, headless and picturesVariable, in that order. The third row sets the
// first and the last, and expects the given folder: it wins over the desktop's pictures folder.
const FolderCase FOLDERS[] = {
    {"APlayedGameUsesThePicturesFolder", false, false, true, Kept::Pictures},
    {"WithoutOneTheDataFolder", false, false, false, Kept::UserData},
    {"AGivenDataFolderKeepsEverything", true, false, true, Kept::DataDir},
    {"AScriptedRunWithADataFolderKeepsItThere", true, true, true, Kept::DataDir},
    {"AScriptedRunWithoutOneKeepsNothing", false, true, true, Kept::Nowhere},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Runs, AppPicturesFolder, ::testing::ValuesIn(FOLDERS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
