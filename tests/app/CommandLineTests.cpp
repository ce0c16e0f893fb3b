/*
 * Tests the command line from two sides. Some tests run the game as a child process and check its
 * exit status and what it writes to each stream; the others call CommandLine::Parse directly and
 * look at the values it returns. Both kinds walk tables of cases, and a failure carries an
 * argument or message that identifies the row.
 */
#include "FirstTerm.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct InformationCase {
    std::vector<std::string> arguments;
    // Fragments that must all occur somewhere in standard output; the text around them is free to
    // change.
    std::vector<std::string> printed;
};

TEST(FirstTermCommandLine, InformationFlagsPrintAndSucceed) {
    const std::vector<InformationCase> cases = {
        {{"--version"}, {"first-term "}},
        {{"--help"},
         {"Usage: first-term", "--headless", "--screenshot FILE", "--gallery DIR", "--data-dir DIR"}},
        {{"-h"}, {"Usage: first-term"}},
        {{"--headless", "--help"}, {"Usage: first-term"}},
    };
    const FirstTerm game;
    for (const InformationCase& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // The short deadline also proves that these flags end the program by themselves: a run
        // that went on to play would time out.
        const auto result = game.Run(c.arguments, std::chrono::seconds(10));
        ASSERT_TRUE(result.started);
        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        for (const std::string& text : c.printed) {
            EXPECT_NE(result.out.find(text), std::string::npos) << "missing '" << text << "' in:\n"
                                                                << result.out;
        }
        EXPECT_EQ(result.err, "");
    }
}

TEST(FirstTermCommandLine, VersionIsANumber) {
    const auto result = FirstTerm().Run({"--version"}, std::chrono::seconds(10));
    ASSERT_EQ(result.exitCode, 0);
    // "first-term " fills indexes 0 to 10, so the first digit must stand at 11: "first-term 1" and
    // a newline passes with 13 characters. The size is tested first because back() on an empty
    // string is undefined.
    EXPECT_TRUE(result.out.size() > 11 && result.out.back() == '\n' &&
                result.out.find_first_of("0123456789") == 11)
        << result.out;
}

struct MistakeCase {
    std::vector<std::string> arguments;
    // Looked for as a part of standard error, so a row may give just the telling piece of the
    // line.
    std::string message;
};

TEST(FirstTermCommandLine, MistakesExitWithUsageErrorAndSayWhatIsWrong) {
    // The rows cover unknown options, missing values, malformed or out-of-range values and options
    // that do not go together. For example, "12x" lacks a height, while "100x100" is well formed
    // but below the 320x240 minimum. "-3" after --seed must be reported as a bad value, not as an
    // unknown option.
    const std::vector<MistakeCase> cases = {
        {{"--bogus"}, "first-term: unknown option --bogus"},
        {{"--size", "12x"}, "first-term: --size expects WxH between 320x240 and 16384x16384, not '12x'"},
        {{"--size", "x720"}, "--size expects WxH"},
        {{"--size", "100x100"}, "--size expects WxH"},
        {{"--size"}, "first-term: --size needs a size such as 1280x720"},
        {{"--frames", "0"}, "first-term: --frames expects a number from 1 to 1000000, not '0'"},
        {{"--frames", "ten"}, "--frames expects a number"},
        {{"--headless", "--frames"}, "first-term: --frames needs a number of frames"},
        {{"--screenshot"}, "first-term: --screenshot needs a file name"},
        {{"--gallery"}, "first-term: --gallery needs a folder"},
        {{"--text-size", "140"}, "first-term: --text-size expects 100, 125 or 150, not '140'"},
        {{"--text-size"}, "first-term: --text-size needs 100, 125 or 150"},
        {{"--time-limit", "forever"},
         "first-term: --time-limit expects standard, x2, x10 or untimed, not 'forever'"},
        {{"--time-limit"}, "first-term: --time-limit needs standard, x2, x10 or untimed"},
        {{"--data-dir"}, "first-term: --data-dir needs a folder"},
        {{"--autoplay", "clever"}, "first-term: --autoplay expects good, careless or idle, not 'clever'"},
        {{"--autoplay"}, "first-term: --autoplay needs a strategy"},
        {{"--autoplay", "good", "--seed", "-3"}, "--seed expects a number from 0 to 4294967295, not '-3'"},
        {{"--autoplay", "good", "--difficulty", "Hard"}, "--difficulty expects Normal or Fast, not 'Hard'"},
        {{"--seed", "4"},
         "first-term: --seed, --difficulty, --autoplay-keys and --report go with --autoplay"},
        {{"--autoplay", "idle", "--gallery", "out"},
         "first-term: --autoplay plays in a window or with --headless"},
        {{"--screenshots", "out"}, "first-term: --autoplay-prints and --screenshots go with --autoplay"},
        {{"--autoplay", "good", "--autoplay-prints", "10"},
         "first-term: --autoplay-prints expects a number from 0 to 9, not '10'"},
        {{"--autoplay", "good", "--headless", "--autoplay-prints", "2"},
         "first-term: --autoplay-prints needs a picture: play in a window or with --screenshots"},
        {{"--autoplay", "good", "--screenshots", "out", "--headless"},
         "first-term: --screenshots draws the term, --headless does not: choose one"},
        {{"--autoplay", "good", "--screenshots"}, "first-term: --screenshots needs a folder"},
    };
    const FirstTerm game;
    for (const MistakeCase& c : cases) {
        // Traced by message, since many rows share their first argument.
        SCOPED_TRACE(c.message);
        const auto result = game.Run(c.arguments, std::chrono::seconds(10));
        ASSERT_TRUE(result.started);
        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 64);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Usage: first-term"), std::string::npos) << result.err;
        // The usage text belongs on standard error here, whereas --help prints it on standard
        // output, so a mistake must leave standard output empty.
        EXPECT_EQ(result.out, "");
    }
}

struct ConsoleCase {
    // Includes the program's name at index 0, as argv does; the argument lists given to
    // FirstTerm::Run leave it out.
    std::vector<const char*> arguments;
    // Passed to WantsConsole as an argument, so both answers can be checked whichever way the
    // tests themselves are built.
    bool debugBuild;
    bool console;
};

TEST(FirstTermCommandLine, TheDeveloperConsoleIsOnOnlyWhenAskedForInDebugBuildsAndInScripts) {
    const std::vector<ConsoleCase> cases = {
        {{"first-term"}, false, false},
        {{"first-term", "--windowed"}, false, false},
        {{"first-term", "--console"}, false, true},
        {{"first-term"}, true, true},
        {{"first-term", "--console-script", "play.txt"}, false, true},
    };
    for (const ConsoleCase& c : cases) {
        std::string error;
        // The vector has no null pointer after its last entry as a real argv does, so the count
        // alone marks the end.
        const auto line = CommandLine::Parse(static_cast<int>(c.arguments.size()), c.arguments.data(), error);
        // Has to stop the test on a failed parse, because the next line dereferences the result.
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->WantsConsole(c.debugBuild), c.console)
            << c.arguments.back() << (c.debugBuild ? " (debug)" : " (release)");
    }
}

TEST(FirstTermCommandLine, TextSizeIsAFactorAndAbsentWhenNotGiven) {
    // An absent size is distinct from 100 percent: no option gives nullopt, while "100" gives 1.0.
    // The percentage is divided by 100, and 1, 1.25 and 1.5 are exact in binary, so comparing
    // floats for equality works.
    const std::vector<std::pair<std::vector<const char*>, std::optional<float>>> cases = {
        {{"first-term"}, std::nullopt},
        {{"first-term", "--text-size", "100"}, 1.0f},
        {{"first-term", "--text-size", "125"}, 1.25f},
        {{"first-term", "--gallery", "out", "--text-size", "150"}, 1.5f},
    };
    for (const auto& [arguments, scale] : cases) {
        std::string error;
        const auto line = CommandLine::Parse(static_cast<int>(arguments.size()), arguments.data(), error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->textScale, scale) << arguments.back();
    }
}

TEST(FirstTermCommandLine, RunSettingsAreSetOnlyWhenGiven) {
    struct Case {
        std::vector<const char*> arguments;
        // Empty means the command line said nothing about the setting, which is not the same as
        // false.
        std::optional<bool> reducedMotion;
        std::optional<TimeLimit> timeLimit;
    };
    const std::vector<Case> cases = {
        {{"first-term"}, std::nullopt, std::nullopt},
        {{"first-term", "--reduced-motion"}, true, std::nullopt},
        {{"first-term", "--time-limit", "x10"}, std::nullopt, TimeLimit::Tenfold},
        {{"first-term", "--autoplay", "good", "--headless", "--time-limit", "untimed", "--reduced-motion"},
         true,
         TimeLimit::Untimed},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = CommandLine::Parse(static_cast<int>(c.arguments.size()), c.arguments.data(), error);
        ASSERT_TRUE(line) << error;
        // Both settings are checked in every row, so a flag that also changed the other one would
        // fail: "--time-limit x10" must leave reducedMotion empty.
        EXPECT_EQ(line->preferences.reducedMotion, c.reducedMotion) << c.arguments.back();
        EXPECT_EQ(line->preferences.timeLimit, c.timeLimit) << c.arguments.back();
    }
}

} // namespace
