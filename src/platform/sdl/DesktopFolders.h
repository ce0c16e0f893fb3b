#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// Where a desktop install keeps the player's own files.
class DesktopFolders {
public:
    // $XDG_DATA_HOME/first-term, or ~/.local/share/first-term; none when neither can be found.
    static std::optional<std::filesystem::path> UserDataFolder();
    // $XDG_PICTURES_DIR, or the pictures folder named in ~/.config/user-dirs.dirs when it exists;
    // none otherwise.
    static std::optional<std::filesystem::path> PicturesFolder();
};

} // namespace Platform
