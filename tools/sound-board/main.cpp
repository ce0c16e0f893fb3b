// Plays every synthesized clip in a window, to hear them side by side.
// Usage: ft-sound-board [asset folder]

#include "SoundBoard.h"

#include "audio/SoundManager.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/service/Services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ClipNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // With an error code, a folder that can't be opened gives an empty range instead of an
    // exception, and main then reports that there are no clips.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".ogg") {
            names.push_back(entry.path().stem().string());
        }
    }
    // A directory is listed in no particular order; sorting gives the board the same order on each
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : FT_ASSET_DIR;
    const std::vector<std::string> names = ClipNames(std::filesystem::path(assets) / "Sounds");
    if (names.empty()) {
        std::fprintf(stderr, "sound-board: no clips in %s/Sounds\n", assets.c_str());
        return 1;
    }
    Platform::SdlWindow::Options options;
    options.title = "First Term - sound board";
    options.assetFolder = assets;
    std::string error;
    std::unique_ptr<Platform::SdlWindow> window = Platform::SdlWindow::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "sound-board: %s\n", error.c_str());
        return 1;
    }
    // The device outlives the engine, whose scene holds the sound manager's voices.
    std::unique_ptr<Platform::AudioDevice> device = Platform::SdlAudioDevice::Open();
    // A plain pointer, so the device stays owned here. It is set before the engine is built and
    // cleared only after the engine is gone, while the device still exists.
    Platform::Services::current().audio = device.get();
    {
        Platform::Engine engine{Platform::EngineOptions{window.get(), assets, 1.0f / 60.0f}};
        Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
        SoundBoard board(names);
        // The callbacks hold references to the board and the engine, so both are declared first:
        // locals are destroyed in reverse order, which ends the subscription objects before what
        // they refer to. When Handle returns false, quitting is requested and the loop below stops
        // at its next check.
        auto input = engine.onInputEvent.Subscribe([&](const Platform::InputEvent& event) {
            if (!board.Handle(event)) {
                engine.RequestQuit();
            }
        });
        auto draw =
            engine.onRendered.Subscribe([&board](Platform::Renderer& renderer) { board.Draw(renderer); });
        auto last = std::chrono::steady_clock::now();
        while (!engine.quitRequested()) {
            const auto now = std::chrono::steady_clock::now();
            // Caps the step after a stall, such as a dragged window: a pause of 2 seconds advances
            // the engine by only 0.1.
            const float delta = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
            engine.Tick(delta);
        }
        // Done inside the block, while the engine and the audio device are both still alive.
        Lanthorn::Audio::SoundManager::Destroy();
    }
    Platform::Services::current().audio = nullptr;
    return 0;
}
