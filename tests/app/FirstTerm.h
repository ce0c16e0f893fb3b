#pragma once

#include "ChildProcess.h"
#include "platform_sdl/TempFolder.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Runs the built game in a private folder: its home and data folders point inside it, and SDL
// draws off screen and plays to a silent device, so a test never touches the user's files or screen.
class FirstTerm {
public:
    FirstTerm() {
        std::filesystem::create_directories(home());
        std::filesystem::create_directories(output());
    }

    ChildProcess::Result Run(const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeout = std::chrono::seconds(60)) const {
        return ChildProcess::Run(FT_APP_BINARY, arguments, environment(), output(), timeout);
    }

    std::map<std::string, std::string> environment() const {
        return {{"SDL_VIDEODRIVER", "offscreen"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"HOME", home().string()},
                {"XDG_DATA_HOME", (home() / "data").string()}};
    }

    std::filesystem::path path(const std::string& name) const { return _folder.path() / name; }
    std::filesystem::path home() const { return path("home"); }
    std::filesystem::path output() const { return path("output"); }

private:
    TempFolder _folder;
};

// How many times `part` occurs in what a run printed.
inline std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}
