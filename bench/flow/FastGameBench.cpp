/*
 * Plays a complete short game without a window and measures how much faster than real time it
 * runs. For each iteration a new engine, game, content and console are built while the timer is
 * paused. Then the script is started and game and engine are ticked in turn until it has finished.
 * Simulated time is read from the engine's clock, and the game is released before the sound
 * manager and the engine.
 */
#include "audio/SoundManager.h"
#include "console/CommandParserUtility.h"
#include "console/ConsoleCommands.h"
#include "console/ConsoleScript.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "flow/Game.h"
#include "flow/MessageManager.h"
#include "flow/SettingsLoader.h"
#include "platform/scene/Engine.h"
#include "platform/service/Log.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Runs one command per line: wait for turn 0, choose an issue, end that turn, wait for turn 5,
// then end the game and wait once more. The loop below has no other end than the end of this
// script.
const char* const FAST_GAME = R"(waitturn 0
setissue Health
endturn
waitturn 5
endgame
wait 1
)";

std::optional<std::string> ReadAsset(const std::string& path) {
    std::ifstream stream(std::string(FT_ASSET_DIR) + "/" + path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// One whole Fast game from the avatar choice to the end screen, driven by a console script with a
// 60 Hz frame and no rendering; reports game seconds simulated per real second.
void BM_HeadlessFastGame(benchmark::State& state) {
    Platform::Log::SetPrintToStandardError(false);
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    double simulated = 0;
    for (auto _ : state) {
        // Building the world takes place with the clock stopped, so that the result speaks of
        // playing and not of loading.
        state.PauseTiming();
        // The engine is created first and released last, so it is there for the whole life of the
        // game.
        auto engine =
            std::make_unique<Platform::Engine>(Platform::EngineOptions{nullptr, FT_ASSET_DIR, FRAME});
        auto game = std::make_unique<Game>();
        ContentManager content(ReadAsset);
        content.LoadAll();
        Lanthorn::Localization::LocalizationManager localization(ReadAsset);
        std::string error;
        auto settings = SettingsLoader::Load(FT_ASSET_DIR, error);
        game->session().Reset();
        // A first save adds the id-list keys to the document; reloading binds the states to the final shape.
        game->session().Load(game->session().Save());
        game->session().setDifficulty(GameDifficultyType::Fast);
        MessageManager messages(*game);
        Lanthorn::Console::CommandParserUtility parser(20, true);
        ConsoleCommands commands(parser, *game, {});
        ConsoleScript script(parser, *game, {});
        script.LoadText(FAST_GAME, "fast-game");
        // Subtracted after the game, so that only time that passes during play is counted.
        const double start = engine->time().time();
        state.ResumeTiming();

        game->StartNewGame(AvatarType::Avatar8);
        script.Start();
        while (!script.finished()) {
            // Game and engine advance by the same fixed step of 1/60 s, so one simulated second
            // takes 60 passes however fast the machine is.
            game->Tick(FRAME);
            engine->Tick(FRAME);
        }

        state.PauseTiming();
        simulated += engine->time().time() - start;
        // Game, sound manager and engine go in this order by hand; left to the end of the scope,
        // the sound manager's static state would not be cleared for the next iteration.
        game.reset();
        Lanthorn::Audio::SoundManager::Destroy();
        engine.reset();
        state.ResumeTiming();
    }
    // As a rate the sum is divided by the measured time: 600 simulated seconds in 2 measured ones
    // show as 300.
    state.counters["sim_s_per_real_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_game"] = simulated / static_cast<double>(state.iterations());
    Platform::Log::SetPrintToStandardError(true);
}

// One iteration is a whole game, so a minimum time of 2 seconds is asked for to get more of them
// into the average.
BENCHMARK(BM_HeadlessFastGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
