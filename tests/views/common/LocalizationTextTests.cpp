/*
 * Checks how a label component puts the text for its key into the Text on the same node. The
 * parameterized test reads a small in-memory table through a manager, compares the text before and
 * after the first tick, then calls UpdateText by hand, which tells automatic updates from manual
 * ones. A second test has no manager and expects a log line and untouched text.
 */
#include "ViewWorld.h"

#include "content/LocalizationManager.h"
#include "content/LocalizationText.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Lanthorn::Localization::LocalizationKey;
using Lanthorn::Localization::LocalizationManager;
using Lanthorn::Localization::LocalizationText;

// The path is ignored, so "table.xml" needs no file on disk.
TextReader Table() {
    return [](const std::string&) -> std::optional<std::string> {
        return std::string(R"(<language><string id="Common_Okay">OKAY</string></language>)");
    };
}

struct LabelCase {
    const char* key;
    bool autoUpdate;
    // Text expected after the first tick; with autoUpdate off that is still "authored".
    const char* shown;
};

class LocalizationTextTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LocalizationTextTest, ShowsTheKeysTextOnStart) {
    const LabelCase c = GetParam();
    LocalizationManager manager(Table(), "table.xml");
    ViewWorld world;
    Platform::Node& node = world.engine.scene().root().AddChild("Label");
    node.SetActive(false);
    auto& text = node.AddComponent<Platform::Text>();
    text.setText("authored");
    auto& label = node.AddComponent<LocalizationText>();
    label.setKey(LocalizationKey(c.key));
    label.setAutoUpdate(c.autoUpdate);
    node.SetActive(true);
    // Activation alone leaves the text as it was; the lookup waits for the tick.
    EXPECT_EQ(text.text(), "authored");
    world.Tick();
    EXPECT_EQ(text.text(), c.shown);
    // A manual update works with autoUpdate off too: the last case goes from "authored" to "OKAY"
    // here.
    label.UpdateText();
    EXPECT_EQ(text.text(),
              c.autoUpdate ? c.shown : (std::string(c.key) == "Common_Okay" ? "OKAY" : manager.missingKey));
}

INSTANTIATE_TEST_SUITE_P(Keys, LocalizationTextTest,
                         ::testing::Values(LabelCase{"Common_Okay", true, "OKAY"},
                                           LabelCase{"Nope", true, "Missing localization key!"},
                                           LabelCase{"", true, "Missing localization key!"},
                                           LabelCase{"Common_Okay", false, "authored"}));

TEST(LocalizationTextWithoutManager, LogsThatTheManagerIsMissing) {
    ViewWorld world;
    Platform::Node& node = world.engine.scene().root().AddChild("Label");
    node.AddComponent<Platform::Text>().setText("authored");
    node.AddComponent<LocalizationText>().setKey(LocalizationKey("Common_Okay"));
    world.Tick();
    EXPECT_TRUE(world.Logged("LocalizationManager not found!"));
    EXPECT_EQ(node.GetComponent<Platform::Text>()->text(), "authored");
}

} // namespace
