#include "FirstTerm.h"
#include "Pictures.h"

#include "platform/sdl/GraphicsDriver.h"
#include "platform/sdl/GraphicsProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Pictures::ReadPng;
using Pictures::ShareStandingOut;

// Lists the views from the asset folder itself, so a newly added view is expected in the gallery
// without a change here. The order is whatever the file system gives.
std::vector<std::string> ViewAssets() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(FT_ASSET_DIR) / "Views")) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            names.push_back(entry.path().stem().string());
        }
    }
    return names;
}

// Returns the lines that start with "[error] ", joined in order, so that a failed comparison with
// "" prints the errors themselves.
std::string ErrorLines(const std::string& log) {
    std::string errors;
    std::size_t start = 0;
    while (start < log.size()) {
        // A last line without a newline makes find return npos, which is cut to the log's size.
        // The substr below is clamped in the same way.
        const std::size_t end = std::min(log.find('\n', start), log.size());
        if (log.compare(start, 8, "[error] ") == 0) {
            errors += log.substr(start, end - start + 1);
        }
        start = end + 1;
    }
    return errors;
}

// The error code overload makes a missing folder return false instead of throwing.
bool HasFiles(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
}

TEST(FirstTermRun, HeadlessRunsItsFramesAndExits) {
    const auto result = FirstTerm().Run({"--headless", "--frames", "30"});
    ASSERT_TRUE(result.started);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(FirstTermRun, ScreenshotWritesAPictureOfTheScreen) {
    const FirstTerm game;
    const fs::path file = game.path("screen.png");
    const auto result = game.Run({"--screenshot", file.string(), "--frames", "30"});
    ASSERT_FALSE(result.timedOut);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(fs::exists(file));
    const auto image = ReadPng(file);
    ASSERT_TRUE(image.has_value()) << "not a PNG: " << file;
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);
    // At 1920x1080 this asks for more than 4147 pixels that differ clearly from the background.
    EXPECT_GT(ShareStandingOut(*image), 0.002) << "the screen shows nothing but its background";
}

TEST(FirstTermRun, ScreenshotTakesTheGivenSize) {
    const FirstTerm game;
    const fs::path file = game.path("small.png");
    const auto result = game.Run({"--screenshot", file.string(), "--frames", "2", "--size", "640x360"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto image = ReadPng(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 360);
}

TEST(FirstTermRun, ScreenshotIntoAMissingFolderFailsAndSaysSo) {
    const FirstTerm game;
    const fs::path file = game.path("no-such-folder") / "screen.png";
    const auto result = game.Run({"--screenshot", file.string(), "--frames", "1"});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 1);
    // The message must name the full path, and the exit code alone would not show why the run
    // failed.
    EXPECT_NE(result.err.find("cannot write " + file.string()), std::string::npos) << result.err;
}

// What the gallery warns of: texts that run over their boxes.
std::string OverflowLines(const std::string& log) {
    std::string overflows;
    std::size_t start = 0;
    while (start < log.size()) {
        const std::size_t end = std::min(log.find('\n', start), log.size());
        if (log.substr(start, end - start).find(" does not fit: ") != std::string::npos) {
            overflows += log.substr(start, end - start + 1);
        }
        start = end + 1;
    }
    return overflows;
}

void ExpectEveryPicture(const fs::path& folder, const ChildProcess::Result& result) {
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> views = ViewAssets();
    ASSERT_FALSE(views.empty());
    for (const std::string& view : views) {
        SCOPED_TRACE(view);
        const auto image = ReadPng(folder / (view + ".png"));
        ASSERT_TRUE(image.has_value());
        EXPECT_FALSE(image->empty());
    }
    // Then the map with the HUD over it in game situations, the White House in seven, and the
    // screens around the turns.
    const std::vector<std::string> situations = {"Situation_Turn1FullQueue",
                                                 "Situation_Wartime",
                                                 "Situation_LabelsAndFlight",
                                                 "Situation_BillInHand",
                                                 "Situation_BillInHandOpen",
                                                 "Situation_LetterInHandExpired",
                                                 "Situation_WhiteHouseMailbox",
                                                 "Situation_WhiteHouseBill",
                                                 "Situation_WhiteHouseFeedback",
                                                 "Situation_WhiteHouseShortBill",
                                                 "Situation_WhiteHouseTutorialThumbs",
                                                 "Situation_WhiteHouseTutorialSign",
                                                 "Situation_WhiteHouseLetter",
                                                 "Term_AgendaSpeech",
                                                 "Term_SpeechChoice",
                                                 "Term_Intermission_Opening",
                                                 "Term_Intermission_Welcome",
                                                 "Term_Intermission_Turn1",
                                                 "Term_Intermission_Turn2",
                                                 "Term_Intermission_Turn3",
                                                 "Term_Intermission_Turn4",
                                                 "Term_Farewell",
                                                 "Term_EndScreen",
                                                 "Term_Certificate"};
    for (const std::string& situation : situations) {
        SCOPED_TRACE(situation);
        const auto image = ReadPng(folder / (situation + ".png"));
        ASSERT_TRUE(image.has_value());
        EXPECT_FALSE(image->empty());
    }
    // And the departments with a task open, the force choice and the trip.
    std::size_t departments = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("Department_")) {
            SCOPED_TRACE(entry.path().filename().string());
            const auto image = ReadPng(entry.path());
            ASSERT_TRUE(image.has_value());
            EXPECT_FALSE(image->empty());
            ++departments;
        }
    }
    EXPECT_GE(departments, 10u);
    EXPECT_EQ(
        static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())),
        views.size() + situations.size() + departments);
    // Each view is drawn as the game shows it: with its components and its localized texts, each
    // text inside its box.
    EXPECT_EQ(ErrorLines(result.err), "");
    EXPECT_EQ(OverflowLines(result.err), "");
}

// The reference window at 100 % text and the smallest window at 150 %, drawn side by side so that
// the two runs take the time of one.
TEST(FirstTermRun, GalleryWritesOnePicturePerViewAndEveryTextFitsAtTheLargestSize) {
    const FirstTerm reference;
    const FirstTerm largest;
    const fs::path referenceFolder = reference.path("gallery");
    const fs::path largestFolder = largest.path("gallery");
    auto largestRun = std::async(std::launch::async, [&] {
        return largest.Run({"--gallery", largestFolder.string(), "--size", "1280x720", "--text-size", "150"},
                           std::chrono::seconds(540));
    });
    const auto referenceResult =
        reference.Run({"--gallery", referenceFolder.string()}, std::chrono::seconds(540));
    const auto largestResult = largestRun.get();
    {
        SCOPED_TRACE("1920x1080 at 100 %");
        ExpectEveryPicture(referenceFolder, referenceResult);
    }
    {
        SCOPED_TRACE("1280x720 at 150 %");
        ExpectEveryPicture(largestFolder, largestResult);
    }
}

// A real window tries the system's GL driver, which leaks when it is unloaded at exit.
std::map<std::string, std::string> WindowEnvironment(const FirstTerm& game) {
    auto environment = game.environment();
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    return environment;
}

// Waits until the game playing in `child` has written its preferences, so its window is open.
bool WaitForPreferences(ChildProcess& child, const fs::path& data) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!HasFiles(data) && child.running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return HasFiles(data);
}

// Play has no frame limit: it runs until the window is asked to close, which SDL turns a
// terminate signal into.
TEST(FirstTermRun, PlayKeepsPreferencesInTheDataFolder) {
    const FirstTerm game;
    const fs::path data = game.path("data");
    ChildProcess child(FT_APP_BINARY, {"--data-dir", data.string()}, WindowEnvironment(game), game.output());
    ASSERT_TRUE(child.started());
    EXPECT_TRUE(WaitForPreferences(child, data));
    child.Signal(SIGTERM);
    const auto result = child.Wait(std::chrono::seconds(30));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(HasFiles(game.home() / "data")) << "the user's own data folder was used";
}

// The graphics driver is tried in a process of its own; one that draws on the CPU is never loaded
// into the game, whose window then draws in software.
TEST(FirstTermRun, AWindowDrawnInSoftwareNeverLoadsTheGraphicsDriver) {
    const FirstTerm game;
    const auto environment = WindowEnvironment(game);
    const auto probe = ChildProcess::Run(FT_APP_BINARY, {std::string(Platform::GraphicsProbe::ARGUMENT)},
                                         environment, game.output(), std::chrono::seconds(30));
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    const auto answer = Platform::GraphicsProbe::ParseReply(probe.out);
    ASSERT_TRUE(answer.has_value()) << probe.out;
    if (answer->outcome == Platform::GraphicsProbe::Outcome::Renderer &&
        !Platform::DrawsOnTheCpu(answer->detail)) {
        GTEST_SKIP() << "this machine draws on its graphics card: " << answer->detail;
    }

    const fs::path data = game.path("data");
    ChildProcess child(FT_APP_BINARY, {"--data-dir", data.string()}, environment, game.output());
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(WaitForPreferences(child, data));
    std::ifstream mapsFile("/proc/" + std::to_string(child.pid()) + "/maps");
    const std::string maps{std::istreambuf_iterator<char>(mapsFile), std::istreambuf_iterator<char>()};
    child.Signal(SIGTERM);
    const auto result = child.Wait(std::chrono::seconds(30));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(maps.empty());
    for (const char* driver : {"_dri.so", "libLLVM", "libGLX_mesa", "libEGL_mesa"}) {
        EXPECT_EQ(maps.find(driver), std::string::npos) << driver << " is loaded";
    }
    EXPECT_NE(result.err.find("drawing in software."), std::string::npos) << result.err;
}

TEST(FirstTermRun, ScriptedRunsKeepPreferencesInAGivenDataFolder) {
    const FirstTerm game;
    const fs::path data = game.path("data");
    const auto result = game.Run({"--headless", "--frames", "5", "--data-dir", data.string()});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(HasFiles(data)) << "--data-dir was ignored by --headless";
}

TEST(FirstTermRun, ScriptedRunsLeaveTheUsersDataFolderAlone) {
    const FirstTerm game;
    const auto result = game.Run({"--headless", "--frames", "5"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Both places are checked, the "data" folder and the hidden ".local" one, as a run without
    // --data-dir must write to neither.
    EXPECT_FALSE(HasFiles(game.home() / "data"));
    EXPECT_FALSE(HasFiles(game.home() / ".local"));
}

// An asset folder that holds the fonts, a loading view cut short and nothing else.
fs::path BrokenAssets(const FirstTerm& game) {
    const fs::path assets = game.path("broken-assets");
    fs::create_directories(assets / "Views");
    // The real fonts are linked in so that the error panel can still draw its text, which the
    // screenshot test depends on.
    fs::create_directory_symlink(fs::path(FT_ASSET_DIR) / "Fonts", assets / "Fonts");
    // The view ends in the middle of a tag, so the file exists but cannot be parsed. The temporary
    // stream is closed at the end of the statement, before the game starts.
    std::ofstream(assets / "Views" / "LoadingView.xml") << "<Node name=\"LoadingView\"><Text";
    return assets;
}

// A broken asset folder must stop a headless run with the reason, not crash it or pass.
TEST(FirstTermRun, FatalStartupErrorEndsAHeadlessRunWithTheMessage) {
    const FirstTerm game;
    const fs::path assets = BrokenAssets(game);
    const auto result = game.Run({"--headless", "--frames", "30", "--assets", assets.string()});
    ASSERT_FALSE(result.timedOut);
    // Checked apart from the exit code, because a crash also fails to return 0 and could otherwise
    // pass for a reported error.
    EXPECT_EQ(result.signal, 0) << "crashed";
    EXPECT_NE(result.exitCode, 0);
    // The error has to begin with the asset folder's path, which ties it to the broken folder and
    // not to some other problem.
    EXPECT_NE(result.err.find("[error] " + assets.string()), std::string::npos) << result.err;
}

// The picture of a run that could not start shows the error panel, not an empty screen.
TEST(FirstTermRun, FatalStartupErrorIsShownOnTheScreenshot) {
    const FirstTerm game;
    const fs::path file = game.path("error.png");
    const auto result =
        game.Run({"--screenshot", file.string(), "--frames", "5", "--assets", BrokenAssets(game).string()});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, 0) << "crashed";
    // The picture is written even though the run fails, so a non-zero exit code and a readable
    // file are both expected.
    EXPECT_NE(result.exitCode, 0);
    const auto image = ReadPng(file);
    ASSERT_TRUE(image.has_value()) << result.err;
    EXPECT_GT(ShareStandingOut(*image), 0.002) << "the error panel shows no text";
}

// The whole game through the real start-up, offline: the start-up ends on the title menu, the script
// starts a new game and plays the term to its end.
TEST(FirstTermRun, ConsoleScriptPlaysAWholeTermOffline) {
    const FirstTerm game;
    const std::string script = std::string(FT_FIXTURE_DIR) + "/app/fast_term.ftc";
    // A whole term is played in one run, so it gets four minutes.
    const auto result = game.Run({"--console-script", script}, std::chrono::seconds(240));
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string& out = result.out;
    EXPECT_NE(out.find("[info] Starting game..."), std::string::npos);
    // The fourth intermission shows that the script really got through the turns. These searches
    // check only that each text is present, not the order.
    EXPECT_NE(out.find("[info] Intermission: Turn4"), std::string::npos) << out;
    EXPECT_NE(out.find("Currently at war with "), std::string::npos) << out;
    EXPECT_NE(out.find("Ending game..."), std::string::npos) << out;
    // Printed with the script's own path, so this shows that the script reached its end and did
    // not just stop partway.
    EXPECT_NE(out.find("Console script finished: " + script), std::string::npos) << out;
}

// Replies that come after a request are printed by the script, not left on a console panel.
TEST(FirstTermRun, ConsoleScriptPrintsTheRepliesThatComeLater) {
    const FirstTerm game;
    const std::string script = std::string(FT_FIXTURE_DIR) + "/app/later_replies.ftc";
    const auto result = game.Run({"--console-script", script}, std::chrono::seconds(60));
    ASSERT_FALSE(result.timedOut);
    const std::string& out = result.out;
    // Offline, the heartbeat is refused at once; the configuration is read back after the reply.
    const auto beat = out.find("> heartbeat");
    ASSERT_NE(beat, std::string::npos) << out;
    // The search starts at the echoed command, so the same text printed earlier, during start-up
    // for example, cannot satisfy it.
    EXPECT_NE(out.find("Heartbeat failure!", beat), std::string::npos) << out;
    const auto reload = out.find("Reloading web config...");
    ASSERT_NE(reload, std::string::npos) << out;
    // Searched from the request onwards, so the success message has to follow it.
    EXPECT_NE(out.find("Successfully reloaded web config!", reload), std::string::npos) << out;
    EXPECT_NE(out.find("Console script finished: " + script), std::string::npos) << out;
}

} // namespace
