/*
 * Loads several views with a real off-screen window and checks that their button labels fit. The
 * test collects the label nodes of a view, then compares each label's width with its button and
 * each laid-out text line with the label.
 */
#include "app/Startup.h"
#include "platform/headless/Harness.h"
#include "platform/scene/Node.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float PADDING = 24;

// Every button label of the view, found as a "Label" with a Text right under a node with a Button.
void CollectLabels(Platform::Node& node, std::vector<Platform::Node*>& labels) {
    // Walks the tree depth first and looks at each child together with its parent, so the root
    // itself is never collected.
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        Platform::Node& child = node.child(i);
        if (child.name() == "Label" && child.GetComponent<Platform::Text>() != nullptr &&
            node.GetComponent<Platform::Button>() != nullptr) {
            labels.push_back(&child);
        }
        CollectLabels(child, labels);
    }
}

class ButtonLabels : public ::testing::TestWithParam<const char*> {};

// Measured with the real fonts: a long label shrinks and keeps clear of its button's edges.
TEST_P(ButtonLabels, FitInsideTheirButtonsWithPadding) {
    std::string error;
    Platform::SdlWindow::Options windowOptions;
    windowOptions.width = 1280;
    windowOptions.height = 720;
    windowOptions.offscreen = true;
    windowOptions.assetFolder = FT_ASSET_DIR;
    auto window = Platform::SdlWindow::Open(windowOptions, error);
    // Without a window the text cannot be measured with the real fonts, so the test is skipped
    // rather than failed.
    if (!window) {
        GTEST_SKIP() << "no off-screen window: " << error;
    }
    Platform::Log::SetPrintToStandardError(false);
    Platform::SdlImageCodec codec;
    Platform::Harness::Options options;
    options.assetRoot = FT_ASSET_DIR;
    options.window = window.get();
    options.imageCodec = &codec;
    options.boot = [](Platform::Engine& engine) { Startup::RegisterComponents(engine.components()); };
    // The harness is given plain pointers to the window and the codec. Both are declared earlier
    // and therefore outlive it.
    Platform::Harness harness(options);
    Platform::Node* view = harness.Show(std::string("Views/") + GetParam());
    ASSERT_NE(view, nullptr);
    harness.Frames(2);

    std::vector<Platform::Node*> labels;
    CollectLabels(*view, labels);
    // With no labels the loop below would pass without checking anything.
    ASSERT_FALSE(labels.empty());
    for (Platform::Node* label : labels) {
        const auto& text = *label->GetComponent<Platform::Text>();
        const float button = label->parent()->resolvedSize().x;
        const float room = label->resolvedSize().x;
        // The padding applies on both sides: a button 300 wide leaves at most 300 - 48 = 252 for
        // its label.
        EXPECT_LE(room, button - 2 * PADDING) << label->path();
        for (const Platform::TextLine& line : text.lines()) {
            EXPECT_LE(line.width, room + 0.5f) << label->path() << ": '" << text.text() << "'";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ButtonLabels,
                         ::testing::Values("DisconnectionView", "GenericMessageView", "LoginView",
                                           "TitleMenuView", "CreditsView"));

} // namespace
