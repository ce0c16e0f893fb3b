/*
 * Finds the user's data and pictures folders from environment variables, falling back on HOME and,
 * for pictures, on the desktop's user-dirs.dirs file. A variable counts only when it holds an
 * absolute path. Neither method creates a folder, and callers must handle an empty result.
 */
#include "platform/sdl/DesktopFolders.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace Platform {

std::optional<std::filesystem::path> DesktopFolders::UserDataFolder() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "first-term";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "first-term";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> DesktopFolders::PicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures != nullptr && pictures[0] == '/') {
        return std::filesystem::path(pictures);
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        return std::nullopt;
    }
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path config = configHome != nullptr && configHome[0] == '/'
                                             ? std::filesystem::path(configHome)
                                             : std::filesystem::path(home) / ".config";
    // If the file cannot be opened, the loop does not run and the result is empty.
    std::ifstream dirs(config / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        if (line.rfind(key, 0) != 0 || line.back() != '"') {
            continue;
        }
        // With HOME as /home/me, the line XDG_PICTURES_DIR="$HOME/Pictures" yields $HOME/Pictures
        // here and /home/me/Pictures after the replacement.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            value = std::string(home) + value.substr(5);
        }
        std::error_code error;
        // The error argument keeps a failed check from throwing; a folder that does not exist is
        // passed over and the search goes on.
        if (!value.empty() && value[0] == '/' && std::filesystem::is_directory(value, error)) {
            return std::filesystem::path(value);
        }
    }
    return std::nullopt;
}

} // namespace Platform
