/*
 * Checks that an issue keeps one colour on three screens by comparing colours as upper-case hex
 * strings. The agenda tile's colour comes from its Image component, while the two badges are
 * pictures, so their colour is read out of the SVG file that the Image names. The tile is the
 * reference the end screen and the sidebar are held to.
 */
#include "ScreenWorld.h"

#include "core/Enumerations.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::string AGENDA = "MidCanvas/AgendaSelectionView/AgendaPanel/Issues/";
const std::string END_SCREEN = "MidCanvas/EndScreenView/Score/Issues/";

// Expects components from 0 to 1 and rounds them to bytes: 0.5 gives 127.5, then 128, printed as
// 80. The eight characters hold the hash, six digits and the terminator.
std::string Hex(const Platform::Color& c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return buffer;
}

// The fill of a badge's disc, the first circle of its art.
std::string DiscFill(const std::string& sprite) {
    std::ifstream file(std::string(FT_ASSET_DIR) + "/" + sprite);
    std::stringstream text;
    text << file.rdbuf();
    std::smatch match;
    const std::string svg = text.str();
    // Takes the first circle tag that carries a six-digit fill. A file that cannot be read leaves
    // the text empty, so it ends here too, with a string no colour can equal.
    if (!std::regex_search(svg, match, std::regex(R"re(<circle[^>]*fill="(#[0-9A-Fa-f]{6})")re"))) {
        return "no disc in " + sprite;
    }
    std::string fill = match[1];
    for (char& c : fill) {
        // Upper case matches what Hex prints. The cast is needed because toupper is undefined for
        // negative char values.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return fill;
}

const Platform::Image& ImageAt(ScreenWorld& world, const std::string& path) {
    const Platform::Node* node = world.world.harness.Find(path);
    EXPECT_NE(node, nullptr) << path;
    // Static, so the reference returned for a missing node or image outlives the call.
    static const Platform::Image none;
    const auto* image = node != nullptr ? node->GetComponent<Platform::Image>() : nullptr;
    return image != nullptr ? *image : none;
}

// An issue is drawn in one colour wherever it shows: the agenda choice's tile, and the badge of the
// HUD's sidebar and of the end screen.
TEST(IssueColours, EachIssueHasOneColourOnEveryScreenThatShowsIt) {
    ScreenWorld world{{"AgendaSelectionView", "EndScreenView"}};
    // The HUD is not among the loaded views, so the sidebar prefab is placed by itself and its
    // nodes are found below its own path.
    Platform::Node* sidebar =
        world.world.engine.layouts().Instantiate("Prefabs/Sidebar", world.world.Layer("MidCanvas"));
    ASSERT_NE(sidebar, nullptr);
    world.Tick();
    // Relies on the issue values running without gaps from 0 to Security, and on the nodes being
    // named after the enumerators.
    for (int i = 0; i <= static_cast<int>(IssueType::Security); ++i) {
        const std::string issue(Utils::Util::EnumName(static_cast<IssueType>(i)));
        SCOPED_TRACE(issue);
        const std::string tile = Hex(ImageAt(world, AGENDA + issue + "/Badge").color());
        EXPECT_EQ(DiscFill(ImageAt(world, END_SCREEN + issue).sprite()), tile);
        EXPECT_EQ(DiscFill(ImageAt(world, sidebar->path() + "/Issue/Icons/" + issue).sprite()), tile);
    }
}

} // namespace
