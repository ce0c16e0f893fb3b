/*
 * Runs the include checker over a small fixture tree and compares its findings as text, then
 * checks how a faulty rule table is reported. The rules are parsed from the fixture's own table,
 * so the first test covers parsing and checking together.
 */
#include "IncludeCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path FIXTURE = std::filesystem::path(FT_FIXTURE_DIR) / "layers";

std::vector<IncludeCheck::Rule> FixtureRules() {
    std::ifstream in(FIXTURE / "layers.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto rules = IncludeCheck::ParseRules(text.str(), error);
    EXPECT_EQ(error, "");
    return rules;
}

// Joins each finding into one string, so a failed comparison prints readable lines.
std::vector<std::string> Lines(const std::vector<IncludeCheck::Violation>& violations) {
    std::vector<std::string> lines;
    for (const auto& v : violations) {
        lines.push_back(v.file + ":" + std::to_string(v.line) + ": " + v.message);
    }
    return lines;
}

} // namespace

TEST(IncludeCheck, NamesTheFileTheLineAndTheRuleOfEveryUpwardInclude) {
    const auto violations = IncludeCheck::Check(FIXTURE / "src", FixtureRules(), "platform/sdl");
    EXPECT_EQ(Lines(violations),
              (std::vector<std::string>{
                  "high/View.h:3: includes \"platform/sdl/Window.h\": high/ may include only low platform, "
                  "not platform/sdl/",
                  "low/Planted.h:4: includes \"high/View.h\": low/ may include only platform, not high/",
                  "low/Planted.h:5: includes <SDL_image.h>: only platform/sdl/ may include SDL",
                  "stray/Lost.h:0: is in no folder of the layer table",
              }));
}

TEST(IncludeCheck, RulesThatDoNotParseNameTheirLine) {
    std::string error;
    // The third line lacks its colon. The comment line counts towards the number, and one bad line
    // leaves no rules at all, not even the good one for low.
    EXPECT_TRUE(IncludeCheck::ParseRules("# fine\nlow: platform\nhigh low platform\n", error).empty());
    EXPECT_EQ(error, "line 3: expected 'folder: allowed folders…'");
}
