#include "FirstTerm.h"
#include "support/ReplacedAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Nested(int levels, const std::string& inner) {
    std::string xml = inner;
    for (int i = 0; i < levels; ++i) {
        xml = "<b>" + xml + "</b>";
    }
    return xml;
}

struct BrokenFile {
    const char* kind;
    std::string path;
    std::string bytes;
    // Part of the error line the game logs.
    std::string logged;
    // Whether the game can go on without the file, or stops with the error on its panel.
    bool goesOn;
};

void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.kind;
}

// Each file is broken the way that once ended the game on a signal: a number beyond a double, deep
// nesting, a number that is no number, a sound file that is empty.
std::vector<BrokenFile> BrokenFiles() {
    return {
        {"Settings", "settings/normal.json", R"({"generalSettings":{"playerSpeed":9e999}})",
         "settings/normal.json: not valid JSON: number overflow parsing '9e999'", false},
        {"Content", "content/help.xml",
         "<data>\n<topic id=\"Instructions_Defense\"><title>" + Nested(100, "t") + "</title></topic></data>",
         "Content file 'content/help.xml', line 2: elements nest deeper than 64 levels", false},
        {"Localization", "localization/en.xml",
         "<language>\n<s id=\"A\">" + Nested(100, "a") + "</s></language>",
         "Localization file 'localization/en.xml', line 2: elements nest deeper than 64 levels", true},
        {"Map", "map/waypoints.json",
         R"({"startWaypoint":"A","waypoints":[{"name":"A","position":{"x":9e999,"y":0},"connections":[]}]})",
         "GameplayView: map/waypoints.json: JSON number overflow parsing '9e999'", true},
        {"Layout", "Views/CreditsView.xml", "<Node name=\"CreditsView\">\n" + Nested(100, "") + "</Node>",
         "Layout Views/CreditsView.xml: line 2: elements nest deeper than 64 levels", true},
        {"Animator", "Animators/TitleMenu.xml",
         R"(<animator><clip name="C"><track property="alpha"><key time="nan" value="1"/></track></clip>)"
         R"(<layer name="Base"><state name="A" clip="C"/></layer></animator>)",
         "Animators/TitleMenu.xml:1: <key>: 'nan' is not a number", true},
        {"Sound", "Sounds/Marble Desk Intro.ogg", "", "Marble Desk Intro.ogg: not an Ogg Vorbis stream",
         true},
    };
}

class BrokenAssetTest : public testing::TestWithParam<BrokenFile> {};

// The game reaches the map through a new game; a broken file is logged with its name, and the game
// either goes on or stops with the error, never on a signal.
TEST_P(BrokenAssetTest, TheGameNamesTheFileAndNeverEndsOnASignal) {
    const BrokenFile& file = GetParam();
    const FirstTerm game;
    const fs::path assets = ReplacedAssets(game.path("assets"), {{file.path, file.bytes}});
    const fs::path script = game.path("play.ftc");
    std::ofstream(script) << "newgame Fast Avatar1\nwaitturn 0\nwait 2\n";
    const auto result = game.Run({"--console-script", script.string(), "--assets", assets.string()},
                                 std::chrono::seconds(120));
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.signal, 0) << result.err;
    const std::string log = result.out + result.err;
    EXPECT_NE(log.find(file.logged), std::string::npos) << log;
    if (file.goesOn) {
        EXPECT_EQ(result.exitCode, 0) << log;
        EXPECT_NE(result.out.find("Console script finished: " + script.string()), std::string::npos) << log;
    } else {
        EXPECT_NE(result.exitCode, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(OneOfEachKind, BrokenAssetTest, testing::ValuesIn(BrokenFiles()),
                         [](const testing::TestParamInfo<BrokenFile>& info) { return info.param.kind; });

} // namespace
