#pragma once

#include "bot/BotStrategy.h"
#include "flow/PlayerPreferences.h"

#include <cstdint>
#include <optional>
#include <string>

// What the player or a script asked for on the command line.
struct CommandLine {
    enum class Mode { Play, Help, Version, Headless, Screenshot, Gallery, ConsoleScript, SoundBoard };

    Mode mode = Mode::Play;
    std::optional<bool> fullscreen; // none: the window's default
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;
    std::string dataDir;
    std::string screenshotFile;
    std::string galleryDir;
    std::string consoleScript;
    // Where the game's data lives; empty uses the folder the game was built with.
    std::string assetDir;
    int frames = 60;
    // --text-size: the player's text size as a factor (1, 1.25, 1.5); none keeps the preference.
    std::optional<float> textScale;
    bool console = false;
    // The player bot plays a term instead of a person; with --headless, as fast as it can.
    std::optional<BotStrategy> autoplay;
    std::uint32_t seed = 1;
    GameDifficultyType difficulty = GameDifficultyType::Normal;
    bool autoplayKeys = false;
    // Times the bot presses Print on the certificate.
    int autoplayPrints = 0;
    std::string reportFile;
    // Settings for this run alone (reduced motion, time limit); full screen is `fullscreen`, the text
    // size `textScale`.
    PreferenceOverrides preferences;
    // The bot's term drawn off screen at the fixed step, its pictures saved here.
    std::string screenshotsDir;

    // Parses the arguments; on a mistake returns none and sets `error`.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
    // The developer console shows raw logs and cheats, so a player's build has it only on request.
    bool WantsConsole(bool debugBuild) const { return console || debugBuild || mode == Mode::ConsoleScript; }
};
