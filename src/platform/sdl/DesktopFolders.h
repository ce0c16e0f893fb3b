#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// Where a desktop install keeps the player's own files.
class DesktopFolders {
public:
    // $XDG_DATA_HOME/first-term, or ~/.local/share/first-term; none when neither can be found.
    static std::optional<std::filesystem::path> UserDataFolder();
};

} // namespace Platform
