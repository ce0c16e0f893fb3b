/*
 * Checks where DesktopFolders looks for the user's data and pictures folders, given the
 * environment and the desktop's user-dirs.dirs file. Each test sets or unsets the variables
 * through ScopedVariable locals and then asks for the folder. The pictures cases are rows of a
 * table, and one parameterised test builds a temporary home for each row before it asks.
 */
#include "ScopedVariable.h"
#include "TempFolder.h"

#include "platform/sdl/DesktopFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(DesktopFolders, UserDataFollowsXdgDataHomeOrHome) {
    {
        const ScopedVariable home("HOME", "/home/player");
        const ScopedVariable data("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(Platform::DesktopFolders::UserDataFolder(), fs::path("/data/home/first-term"));
    }
    {
        const ScopedVariable home("HOME", "/home/player");
        // XDG paths must be absolute; a relative one counts as unset, and the answer falls back to
        // .local/share under the home folder.
        const ScopedVariable data("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(Platform::DesktopFolders::UserDataFolder(),
                  fs::path("/home/player/.local/share/first-term"));
    }
    const ScopedVariable home("HOME", std::nullopt);
    const ScopedVariable data("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(Platform::DesktopFolders::UserDataFolder(), std::nullopt);
}

struct PicturesCase {
    // Also becomes the test's name, so it must be unique in the table and hold only characters
    // GoogleTest allows there.
    const char* name;
    // XDG_PICTURES_DIR; nullptr leaves it unset.
    const char* variable;
    // XDG_CONFIG_HOME under the home folder; nullptr leaves it unset (~/.config).
    const char* configHome;
    // The line of user-dirs.dirs in the config folder; nullptr writes no file.
    const char* userDirsLine;
    // A folder made under the home folder.
    const char* existing;
    // The answer under the home folder, or an absolute path; nullptr for none.
    const char* expected;
};

class DesktopPictures : public ::testing::TestWithParam<PicturesCase> {};

TEST_P(DesktopPictures, FollowTheVariableThenTheUsersDirectoriesFile) {
    const PicturesCase& c = GetParam();
    // Declared before the variables that point into it, so the folder outlives them.
    const TempFolder home;
    const fs::path config = home.path() / (c.configHome != nullptr ? c.configHome : ".config");
    if (c.userDirsLine != nullptr) {
        fs::create_directories(config);
        // The comment and the desktop entry come first, so the reader has to pass over lines that
        // are not about pictures.
        std::ofstream(config / "user-dirs.dirs")
            << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            << c.userDirsLine << "\n";
    }
    if (c.existing != nullptr) {
        fs::create_directories(home.path() / c.existing);
    }
    const ScopedVariable homeVariable("HOME", home.path().string());
    const ScopedVariable configVariable("XDG_CONFIG_HOME", c.configHome != nullptr
                                                               ? std::optional<std::string>(config.string())
                                                               : std::nullopt);
    const ScopedVariable pictures(
        "XDG_PICTURES_DIR", c.variable != nullptr ? std::optional<std::string>(c.variable) : std::nullopt);

    std::optional<fs::path> expected;
    if (c.expected != nullptr) {
        // A leading slash marks an absolute answer; "Bilder" becomes that folder under the
        // temporary home, whose path the table cannot know.
        expected = c.expected[0] == '/' ? fs::path(c.expected) : home.path() / c.expected;
    }
    EXPECT_EQ(Platform::DesktopFolders::PicturesFolder(), expected);
}

// Rows that expect no folder fail for one reason each. The unquoted line names a folder that does
// exist, so only the missing quotes rule it out; and with no file, an existing Pictures folder is
// not guessed at.
const PicturesCase PICTURES[] = {
    {"TheVariableWins", "/srv/pictures", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "Bilder",
     "/srv/pictures"},
    {"ARelativeVariableIsIgnored", "pictures", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "Bilder",
     "Bilder"},
    {"TheFileNamesAFolderInTheHome", nullptr, nullptr, "XDG_PICTURES_DIR=\"$HOME/Images\"", "Images",
     "Images"},
    {"TheFileInTheConfigHome", nullptr, "settings", "XDG_PICTURES_DIR=\"$HOME/Fotos\"", "Fotos", "Fotos"},
    {"AMissingFolderIsNone", nullptr, nullptr, "XDG_PICTURES_DIR=\"$HOME/Gone\"", nullptr, nullptr},
    {"AnUnquotedLineIsNone", nullptr, nullptr, "XDG_PICTURES_DIR=$HOME/Images", "Images", nullptr},
    {"NoFileIsNone", nullptr, nullptr, nullptr, "Pictures", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Folders, DesktopPictures, ::testing::ValuesIn(PICTURES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopFolders, NoPicturesFolderWithoutAHome) {
    const ScopedVariable home("HOME", std::nullopt);
    const ScopedVariable pictures("XDG_PICTURES_DIR", std::nullopt);
    // With no variable to name the folder and no home to look under, the answer is empty rather
    // than a relative path.
    EXPECT_EQ(Platform::DesktopFolders::PicturesFolder(), std::nullopt);
}

} // namespace
