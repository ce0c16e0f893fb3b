/*
 * Turns the program's arguments into one CommandLine value, or into an error message for the first
 * mistake found. Parse walks the arguments from left to right, checks each value as it reads it
 * and stores it over the struct's defaults. Rules that span several options wait until the walk is
 * over, so the order in which they were typed does not matter. The size for off-screen runs is
 * settled last, once the final mode is known. Usage holds the help text, which repeats limits and
 * defaults that Parse and the struct apply.
 */
#include "CommandLine.h"

#include "util/Util.h"

#include <cstdlib>
#include <string_view>

namespace {

// Splits at the first 'x' and reads both halves as whole decimal numbers: '1920x1080' gives 1920
// and 1080, while '1280x720x2' fails because the second half stops at another 'x'. The outputs are
// written only on success, so a refused size leaves the caller's values as they were.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    // strtol needs a terminated string, which a slice of a string_view does not promise, so each
    // half gets its own copy. endW and endH point into these copies.
    const std::string w(text.substr(0, x));
    const std::string h(text.substr(x + 1));
    char* endW = nullptr;
    char* endH = nullptr;
    const long pw = std::strtol(w.c_str(), &endW, 10);
    const long ph = std::strtol(h.c_str(), &endH, 10);
    // A number too big for long comes back as the largest long, so the upper limit refuses it too.
    // The limits also make the casts to int below lossless.
    if (w.empty() || h.empty() || *endW != '\0' || *endH != '\0' || pw < 320 || ph < 240 || pw > 16384 ||
        ph > 16384) {
        return false;
    }
    width = static_cast<int>(pw);
    height = static_cast<int>(ph);
    return true;
}

} // namespace

// The text is one string literal, so the pointer stays valid for the whole run and the caller
// frees nothing. A changed limit or default in Parse or in the struct, such as the 60 frames, has
// to be changed here as well.
const char* CommandLine::Usage() {
    return "Usage: first-term [options]\n"
           "\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "  --windowed          play in a window\n"
           "  --fullscreen        play full screen (F11 or Alt+Enter switches while playing)\n"
           "  --size WxH          window or picture size in pixels, e.g. 1920x1080\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "  --headless          run without a window for --frames frames (default 60)\n"
           "  --screenshot FILE   draw --frames frames (default 60) off screen and save the last as PNG\n"
           "  --frames N          frames to run for --headless and --screenshot\n"
           "  --gallery DIR       draw every view to DIR/<View>.png and exit\n"
           "  --text-size PERCENT text size, for this run only: 100, 125 or 150\n"
           "  --console-script FILE\n"
           "                      run without a window, play the console commands of FILE one per\n"
           "                      frame once the game has started ('wait N' waits N seconds of game\n"
           "                      time), print every reply and log line, and exit\n"
           "  --autoplay STRATEGY let the player bot play a whole term through the screens: good,\n"
           "                      careless or idle; in a window at normal speed, with --headless as\n"
           "                      fast as it can; prints a one-line summary at the end\n"
           "  --seed N            the careless bot's choices, its avatar and agenda (default 1)\n"
           "  --difficulty D      the difficulty the bot picks: Normal (default) or Fast\n"
           "  --autoplay-keys     the bot plays with the keyboard alone: Tab, Enter\n"
           "  --autoplay-prints N the bot presses Print N times on the certificate (0 to 9, default\n"
           "                      0); it needs a picture: in a window or with --screenshots\n"
           "  --screenshots DIR   the bot plays as fast as --headless but off screen, and saves\n"
           "                      DIR/turnT-P.png as each year's clock passes P = 25, 50 and 75\n"
           "                      per cent, and DIR/end.png on the certificate\n"
           "  --report FILE       write the bot's term as JSON to FILE\n"
           "  --reduced-motion    long animations jump to their end, for this run only\n"
           "  --time-limit T      the year's clock, for this run only: standard, x2, x10 or untimed\n"
           "                      (the year then ends with the map's End the Year button)\n"
           "  --assets DIR        read the game's data from DIR\n"
           "  --sound-board       open a window that plays every sound of the game\n"
           "  --console           open the developer console with the back-quote key (always on in\n"
           "                      debug builds and console scripts)\n";
}

// `error` is left untouched on success, so callers must test the returned optional and not the
// text.
std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    CommandLine line;
    // These record that an option was typed, not its value: '--seed 1' equals the default seed, so
    // comparing values after the loop could not tell that it was given.
    bool botOptionGiven = false;
    bool pictureOptionGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the current option's value and moves i onto it, so the loop
        // does not read it again as an option. Whatever follows is taken, even if it looks like an
        // option: '--data-dir --headless' names a folder '--headless'. When nothing follows, it
        // sets the error, such as '--size needs a size such as 1280x720', and returns null, on
        // which each branch gives up.
        const auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        // Help and version return at once, so later arguments are not read and the checks after
        // the loop do not run. '--help --bogus' succeeds, but '--bogus --help' fails on its first
        // argument.
        if (arg == "--help" || arg == "-h") {
            line.mode = Mode::Help;
            return line;
        } else if (arg == "--version") {
            line.mode = Mode::Version;
            return line;
        } else if (arg == "--windowed") {
            line.fullscreen = false;
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (arg == "--console") {
            line.console = true;
        } else if (arg == "--sound-board") {
            line.mode = Mode::SoundBoard;
        } else if (arg == "--headless") {
            // Options that pick a mode overwrite the one before, so the last wins: '--headless
            // --screenshot a.png' ends in Screenshot mode.
            line.mode = Mode::Headless;
        } else if (arg == "--size") {
            const char* size = value("a size such as 1280x720");
            if (size == nullptr) {
                return std::nullopt;
            }
            if (!ParseSize(size, line.width, line.height)) {
                error = "--size expects WxH between 320x240 and 16384x16384, not '" + std::string(size) + "'";
                return std::nullopt;
            }
            line.sizeGiven = true;
        } else if (arg == "--data-dir") {
            const char* dir = value("a folder");
            if (dir == nullptr) {
                return std::nullopt;
            }
            line.dataDir = dir;
        } else if (arg == "--screenshot") {
            const char* file = value("a file name");
            if (file == nullptr) {
                return std::nullopt;
            }
            line.mode = Mode::Screenshot;
            line.screenshotFile = file;
        } else if (arg == "--gallery") {
            const char* dir = value("a folder");
            if (dir == nullptr) {
                return std::nullopt;
            }
            line.mode = Mode::Gallery;
            line.galleryDir = dir;
        } else if (arg == "--text-size") {
            const char* size = value("100, 125 or 150");
            if (size == nullptr) {
                return std::nullopt;
            }
            const std::string_view percent = size;
            // Comparing the exact text lets the conversion below go without checks of its own:
            // '125' becomes 125 / 100 = 1.25, while '0125' is refused here.
            if (percent != "100" && percent != "125" && percent != "150") {
                error = "--text-size expects 100, 125 or 150, not '" + std::string(size) + "'";
                return std::nullopt;
            }
            line.textScale = static_cast<float>(std::strtol(size, nullptr, 10)) / 100.0f;
        } else if (arg == "--console-script") {
            const char* file = value("a file name");
            if (file == nullptr) {
                return std::nullopt;
            }
            line.mode = Mode::ConsoleScript;
            line.consoleScript = file;
        } else if (arg == "--assets") {
            const char* dir = value("a folder");
            if (dir == nullptr) {
                return std::nullopt;
            }
            line.assetDir = dir;
        } else if (arg == "--autoplay") {
            const char* name = value("a strategy: good, careless or idle");
            if (name == nullptr) {
                return std::nullopt;
            }
            line.autoplay = ParseBotStrategy(name);
            if (!line.autoplay) {
                error = "--autoplay expects good, careless or idle, not '" + std::string(name) + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            botOptionGiven = true;
            const char* seed = value("a number");
            if (seed == nullptr) {
                return std::nullopt;
            }
            char* end = nullptr;
            const unsigned long n = std::strtoul(seed, &end, 10);
            // strtoul accepts a minus sign and wraps the number round, so '-1' is refused by its
            // first character. An empty value would otherwise read as 0, because the end pointer
            // then sits on the terminator. Where long is wider than 32 bits, the upper limit keeps
            // the cast below from losing digits: 4294967296 would become 0.
            if (*seed == '\0' || *seed == '-' || *end != '\0' || n > 0xFFFFFFFFUL) {
                error = "--seed expects a number from 0 to 4294967295, not '" + std::string(seed) + "'";
                return std::nullopt;
            }
            line.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--difficulty") {
            botOptionGiven = true;
            const char* name = value("Normal or Fast");
            if (name == nullptr) {
                return std::nullopt;
            }
            const auto difficulty = Utils::Util::TryParseEnum<GameDifficultyType>(name);
            if (!difficulty) {
                error = "--difficulty expects Normal or Fast, not '" + std::string(name) + "'";
                return std::nullopt;
            }
            line.difficulty = *difficulty;
        } else if (arg == "--autoplay-keys") {
            botOptionGiven = true;
            line.autoplayKeys = true;
        } else if (arg == "--autoplay-prints") {
            pictureOptionGiven = true;
            const char* prints = value("a number");
            if (prints == nullptr) {
                return std::nullopt;
            }
            // The length is tested first, so '10' is refused although it starts with a digit, and
            // an empty value never reaches the digit test. One digit then converts by subtraction:
            // '7' - '0' is 7.
            if (std::string_view(prints).size() != 1 || prints[0] < '0' || prints[0] > '9') {
                error = "--autoplay-prints expects a number from 0 to 9, not '" + std::string(prints) + "'";
                return std::nullopt;
            }
            line.autoplayPrints = prints[0] - '0';
        } else if (arg == "--screenshots") {
            pictureOptionGiven = true;
            const char* dir = value("a folder");
            if (dir == nullptr) {
                return std::nullopt;
            }
            line.screenshotsDir = dir;
        } else if (arg == "--report") {
            botOptionGiven = true;
            const char* file = value("a file name");
            if (file == nullptr) {
                return std::nullopt;
            }
            line.reportFile = file;
        } else if (arg == "--reduced-motion") {
            line.preferences.reducedMotion = true;
        } else if (arg == "--time-limit") {
            const char* name = value("standard, x2, x10 or untimed");
            if (name == nullptr) {
                return std::nullopt;
            }
            line.preferences.timeLimit = ParseTimeLimit(name);
            if (!line.preferences.timeLimit) {
                error = "--time-limit expects standard, x2, x10 or untimed, not '" + std::string(name) + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            const char* frames = value("a number of frames");
            if (frames == nullptr) {
                return std::nullopt;
            }
            char* end = nullptr;
            const long n = std::strtol(frames, &end, 10);
            if (*frames == '\0' || *end != '\0' || n < 1 || n > 1000000) {
                error = "--frames expects a number from 1 to 1000000, not '" + std::string(frames) + "'";
                return std::nullopt;
            }
            line.frames = static_cast<int>(n);
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // From here on the checks need the whole command line: '--seed 5 --autoplay good' is valid
    // although the seed comes first.
    if (!line.autoplay && botOptionGiven) {
        error = "--seed, --difficulty, --autoplay-keys and --report go with --autoplay";
        return std::nullopt;
    }
    if (!line.autoplay && pictureOptionGiven) {
        error = "--autoplay-prints and --screenshots go with --autoplay";
        return std::nullopt;
    }
    // Refuses SoundBoard, Screenshot, Gallery and ConsoleScript, so with the bot on, the checks
    // below only have to tell Headless from Play.
    if (line.autoplay && line.mode != Mode::Play && line.mode != Mode::Headless) {
        error = "--autoplay plays in a window or with --headless";
        return std::nullopt;
    }
    if (!line.screenshotsDir.empty() && line.mode == Mode::Headless) {
        error = "--screenshots draws the term, --headless does not: choose one";
        return std::nullopt;
    }
    // The headless renderer draws nothing, so there would be no certificate to save.
    if (line.autoplayPrints > 0 && line.mode == Mode::Headless) {
        error = "--autoplay-prints needs a picture: play in a window or with --screenshots";
        return std::nullopt;
    }
    // These runs get 1920x1080 instead of the struct's 1280x720 unless --size was given:
    // '--gallery out' draws at 1920x1080, '--gallery out --size 1280x720' keeps 1280x720.
    // sizeGiven is needed because that explicit size equals the default.
    if ((line.mode == Mode::Screenshot || line.mode == Mode::Gallery || line.mode == Mode::Headless ||
         line.mode == Mode::ConsoleScript || !line.screenshotsDir.empty()) &&
        !line.sizeGiven) {
        line.width = 1920;
        line.height = 1080;
    }
    return line;
}
