#include "AppServices.h"
#include "CommandLine.h"
#include "ErrorPanel.h"
#include "Gallery.h"
#include "GameStartup.h"
#include "SoundBoard.h"
#include "TermPictures.h"

#include "audio/SoundManager.h"
#include "bot/AutoPlayer.h"
#include "console/ConsoleScript.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "flow/Game.h"
#include "flow/PlayerPreferences.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/GraphicsProbe.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/service/FramePacer.h"
#include "platform/service/Log.h"
#include "platform/service/Random.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;
#ifdef NDEBUG
constexpr bool DEBUG_BUILD = false;
#else
constexpr bool DEBUG_BUILD = true;
#endif
// A frame that took longer (a breakpoint, a suspended laptop) counts as this much game time.
constexpr float LONGEST_FRAME = 0.1f;
// A bot's term that has not reached the certificate after this much game time hangs.
constexpr double LONGEST_BOT_TERM_SECONDS = 3 * 3600;

// F11 or Alt+Enter. Repeats are ignored, otherwise holding the key down would flip the window back
// and forth.
bool IsFullscreenKey(const Platform::InputEvent& event) {
    const auto* key = std::get_if<Platform::KeyEvent>(&event);
    return key != nullptr && key->down && !key->repeat &&
           (key->key == Platform::Key::F11 || (key->key == Platform::Key::Enter && key->modifiers.alt));
}

// Reads the picture back from the renderer, so a frame must have been drawn before.
bool SaveScreen(Platform::Engine& engine, const std::string& file) {
    Platform::SdlImageCodec codec;
    const auto png = codec.EncodePng(engine.renderer()->ReadScreen());
    if (!png) {
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Covers a file that could not be opened as well: writing to it leaves the stream failed.
    return static_cast<bool>(out);
}

std::vector<std::string> ClipNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing folder does not throw but gives an empty list, which the
    // caller reports.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".ogg") {
            // "Click.ogg" becomes "Click", the name without its folder or extension. The
            // comparison is case-sensitive.
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified; sorting keeps the grid the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Frames at the display's pace until the player quits; `beforeFrame` runs before each (the bot).
void RunInRealTime(Platform::Engine& engine, AppServices& services,
                   const std::function<bool()>& beforeFrame = {}) {
    Platform::Window* window = engine.window();
    Platform::FramePacer pacer(window != nullptr ? window->refreshRate() : 0,
                               window != nullptr && window->vsync());
    auto last = std::chrono::steady_clock::now();
    while (!engine.quitRequested()) {
        services.Poll();
        // Returning false ends the loop before another frame is played.
        if (beforeFrame && !beforeFrame()) {
            return;
        }
        // Taken before the tick, so the measured time spans the whole previous round, its tick and
        // the pacer's wait included. A stall of 0.5 seconds advances the game by 0.1.
        const auto now = std::chrono::steady_clock::now();
        engine.Tick(std::min(std::chrono::duration<float>(now - last).count(), LONGEST_FRAME));
        last = now;
        pacer.WaitAfterFrame();
    }
}

// Every clip of the game in a grid, to hear them side by side.
int RunSoundBoard(Platform::Engine& engine, AppServices& services, const std::string& assetDir) {
    const std::vector<std::string> names = ClipNames(std::filesystem::path(assetDir) / "Sounds");
    if (names.empty()) {
        std::fprintf(stderr, "first-term: no sounds in %s/Sounds\n", assetDir.c_str());
        return 1;
    }
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    SoundBoard board(names);
    // The two subscriptions are kept in locals declared after the board. They are therefore
    // destroyed before it, and their callbacks do not outlive what they refer to.
    auto input = engine.onInputEvent.Subscribe([&](const Platform::InputEvent& event) {
        if (!board.Handle(event)) {
            engine.RequestQuit();
        }
    });
    auto draw = engine.onRendered.Subscribe([&board](Platform::Renderer& renderer) { board.Draw(renderer); });
    RunInRealTime(engine, services);
    // Done while the engine, which belongs to the caller, still exists.
    Lanthorn::Audio::SoundManager::Destroy();
    return 0;
}

// Plays the console commands of a file once start-up has finished; 0 when every line ran.
int RunConsoleScript(Platform::Engine& engine, AppServices& services, GameStartup& game,
                     const std::string& file) {
    // Keeps the log off standard error while the script's replies go to standard output. Each line
    // is flushed, so a program reading the output sees it at once.
    Platform::Log::SetPrintToStandardError(false);
    ConsoleScript script(game.commands(), game.game(), [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    std::string error;
    // The file is read before the start-up is played, so a wrong path ends the run straight away.
    // Its status 2 sets it apart from a failed start-up or failed lines, which give 1.
    if (!script.LoadFile(file, error)) {
        std::fprintf(stderr, "first-term: %s\n", error.c_str());
        return 2;
    }
    // finished() also turns true when the start-up fails, so the failure is tested after the loop.
    while (!game.finished() && !engine.quitRequested()) {
        services.Poll();
        engine.Tick(FIXED_STEP);
    }
    if (game.failed()) {
        return 1;
    }
    // Both hooks are in place before the script starts, so its first line already runs under them.
    game.setScriptedPlayer(true);
    game.setLaterReplies([&script](const std::string& line) { script.Print(line); });
    script.Start();
    while (!script.finished() && !engine.quitRequested()) {
        services.Poll();
        engine.Tick(FIXED_STEP);
    }
    // The callback refers to the local script while the game outlives this function, so it is
    // taken out before returning.
    game.setLaterReplies({});
    game.setScriptedPlayer(false);
    return script.failedLines() == 0 ? 0 : 1;
}

// The player bot plays one term; 0 when it reached the certificate and nothing was logged as an error.
// At the fixed step (headless, or off screen for pictures) it plays as fast as it can.
int RunAutoPlay(Platform::Engine& engine, AppServices& services, const CommandLine& line, bool fixedStep) {
    BotOptions options;
    options.strategy = *line.autoplay;
    options.seed = line.seed;
    options.difficulty = line.difficulty;
    options.keys = line.autoplayKeys;
    options.prints = line.autoplayPrints;
    // A teacher watching the demo follows each click; a run at the fixed step only waits for the screens.
    options.thinkSeconds = fixedStep ? 0.25f : 0.9f;
    // The game's own draws follow the seed too, so that a seeded headless term plays the same again.
    Platform::Random::Seed(line.seed);
    AutoPlayer bot(engine, options);
    std::optional<TermPictures> pictures;
    if (!line.screenshotsDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(line.screenshotsDir, error);
        pictures.emplace(line.screenshotsDir);
    }
    // Nobody looks at a term at the fixed step: only its update half runs, but for its pictures.
    engine.setDrawing(!fixedStep);
    const auto start = std::chrono::steady_clock::now();
    const auto playing = [&] {
        return !bot.finished() && !engine.fatalError() && engine.time().time() < LONGEST_BOT_TERM_SECONDS;
    };
    const auto picture = [&](const std::filesystem::path& file) {
        engine.setDrawing(true);
        engine.Tick(FIXED_STEP);
        engine.setDrawing(false);
        if (!SaveScreen(engine, file.string())) {
            std::fprintf(stderr, "first-term: cannot write %s\n", file.string().c_str());
            return false;
        }
        return true;
    };
    if (fixedStep) {
        while (playing() && !engine.quitRequested()) {
            services.Poll();
            bot.BeforeFrame();
            const auto due =
                pictures && Game::instance != nullptr ? pictures->Due(*Game::instance) : std::nullopt;
            if (due && !picture(*due)) {
                return 1;
            }
            if (!due) {
                engine.Tick(FIXED_STEP);
            }
        }
        if (pictures && bot.finished() && !picture(pictures->End())) {
            return 1;
        }
    } else {
        RunInRealTime(engine, services, [&] {
            if (!playing()) {
                return false;
            }
            bot.BeforeFrame();
            return true;
        });
    }
    const AutoPlayReport report =
        bot.Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::printf("%s\n", report.Summary().c_str());
    if (!line.reportFile.empty()) {
        std::ofstream out(line.reportFile, std::ios::binary);
        out << report.Json();
        if (!out) {
            std::fprintf(stderr, "first-term: cannot write %s\n", line.reportFile.c_str());
            return 1;
        }
    }
    if (engine.fatalError()) {
        return 2;
    }
    return report.finished && report.errors.empty() ? 0 : 1;
}

int Run(const CommandLine& line) {
    using Mode = CommandLine::Mode;
    const std::string assetDir = line.assetDir.empty() ? std::string(FT_ASSET_DIR) : line.assetDir;
    const bool headless = line.mode == Mode::Headless || line.mode == Mode::ConsoleScript;
    const bool offscreen =
        line.mode == Mode::Screenshot || line.mode == Mode::Gallery || !line.screenshotsDir.empty();

    std::unique_ptr<Platform::SdlWindow> sdlWindow;
    std::unique_ptr<Platform::HeadlessWindow> headlessWindow;
    Platform::Window* window = nullptr;
    if (headless) {
        headlessWindow = std::make_unique<Platform::HeadlessWindow>(
            assetDir, Platform::Vec2{static_cast<float>(line.width), static_cast<float>(line.height)});
        window = headlessWindow.get();
    } else {
        Platform::SdlWindow::Options options;
        options.width = line.width;
        options.height = line.height;
        options.fullscreen = line.fullscreen.value_or(false);
        options.offscreen = offscreen;
        options.assetFolder = assetDir;
        // The game itself, started again as the probe.
        options.graphicsProbe = "/proc/self/exe";
        std::string error;
        sdlWindow = Platform::SdlWindow::Open(options, error);
        if (!sdlWindow) {
            std::fprintf(stderr, "first-term: %s\n", error.c_str());
            return 1;
        }
        window = sdlWindow.get();
    }

    AppServices services({assetDir, line.dataDir, headless || offscreen, sdlWindow.get()});
    Platform::Engine engine({window, assetDir, FIXED_STEP});
    Platform::Canvas::CreateLayers(engine.scene());
    if (line.textScale) {
        engine.setTextScale(*line.textScale);
    }

    if (line.mode == Mode::SoundBoard) {
        return RunSoundBoard(engine, services, assetDir);
    }
    if (line.mode == Mode::Gallery) {
        // The views' classes must be known for their layouts to come alive, and their texts and
        // content looked up.
        GameStartup::RegisterComponents(engine);
        Lanthorn::Localization::LocalizationManager localization(GameStartup::AssetReader(engine));
        ContentManager content(GameStartup::AssetReader(engine));
        if (const auto problem = content.LoadAll()) {
            std::fprintf(stderr, "first-term: %s\n", problem->Message().c_str());
            return 1;
        }
        Platform::SdlImageCodec codec;
        return Gallery::Render(engine, codec, line.galleryDir) == 0 ? 0 : 1;
    }

    auto fatal = engine.onFatalError.Subscribe([&engine](const std::string& message) {
        engine.RunAtEndOfFrame([&engine, message] { ErrorPanel::Show(engine, message); });
    });
    GameStartup game(engine, assetDir, line.WantsConsole(DEBUG_BUILD));
    if (!game.failedToCompose()) {
        PreferenceOverrides overrides = line.preferences;
        // A window the player cannot see stays as it was made.
        overrides.fullscreen =
            headless || line.mode == Mode::Screenshot ? std::optional<bool>(false) : line.fullscreen;
        if (line.textScale) {
            overrides.textSize = static_cast<int>(std::lround(*line.textScale * 100));
        }
        game.preferences().Override(overrides);
        game.preferences().Apply();
    }
    auto windowKeys = engine.onInputEvent.Subscribe([window](const Platform::InputEvent& event) {
        if (!IsFullscreenKey(event)) {
            return;
        }
        if (PlayerPreferences::instance != nullptr) {
            PlayerPreferences::instance->SetFullscreen(!window->fullscreen());
        } else {
            window->SetFullscreen(!window->fullscreen());
        }
    });
    if (line.mode == Mode::ConsoleScript) {
        return RunConsoleScript(engine, services, game, line.consoleScript);
    }

    if (line.autoplay) {
        return RunAutoPlay(engine, services, line, headless || offscreen);
    }

    if (headless || line.mode == Mode::Screenshot) {
        for (int i = 0; i < line.frames && !engine.quitRequested(); ++i) {
            services.Poll();
            engine.Tick(FIXED_STEP);
            if (headless && engine.fatalError()) {
                return 2;
            }
        }
        if (line.mode == Mode::Screenshot) {
            engine.Tick(FIXED_STEP); // draws the error panel too, if one was raised
            if (!SaveScreen(engine, line.screenshotFile)) {
                std::fprintf(stderr, "first-term: cannot write %s\n", line.screenshotFile.c_str());
                return 1;
            }
        }
        return engine.fatalError() ? 2 : 0;
    }

    RunInRealTime(engine, services);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Pictures of a megabyte and more come and go with the views. Given pages of their own, they go
    // back to the system when freed; otherwise glibc soon serves them from the heap, whose holes keep
    // it at its largest size for the rest of the term. The heap's top is left a few megabytes of
    // room, or each frame would give its scratch memory back and ask for it again.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
    if (argc == 2 && argv[1] == Platform::GraphicsProbe::ARGUMENT) {
        return Platform::GraphicsProbe::Run();
    }
    std::string error;
    const auto line = CommandLine::Parse(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "first-term: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 64;
    }
    if (line->mode == CommandLine::Mode::Help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (line->mode == CommandLine::Mode::Version) {
        std::printf("first-term %s\n", FT_VERSION);
        return 0;
    }
    return Run(*line);
}
