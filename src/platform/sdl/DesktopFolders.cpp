#include "platform/sdl/DesktopFolders.h"

#include <cstdlib>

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

} // namespace Platform
