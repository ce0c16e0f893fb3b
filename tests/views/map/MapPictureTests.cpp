/*
 * Draws the gameplay view with the real renderer in an off-screen window and checks the pixels.
 * The fixture opens the window and the harness, and its helper hides and shows nodes to find which
 * pixels they change. One test saves a picture of the whole map; the other joins such masks over
 * time to place the Capitol's marker against the buildings near it. Masks are flat lists, row by
 * row, so the window size and the 1920 and 1080 in the helpers must agree.
 */
#include "app/Startup.h"
#include "platform/anim/Animator.h"
#include "platform/headless/Harness.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"
#include "views/map/GameplayView.h"
#include "views/map/MapComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The shipped map alone, drawn by the real renderer into an off-screen window.
class MapPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        Platform::SdlWindow::Options windowOptions;
        windowOptions.width = 1920;
        windowOptions.height = 1080;
        windowOptions.offscreen = true;
        windowOptions.assetFolder = FT_ASSET_DIR;
        window = Platform::SdlWindow::Open(windowOptions, error);
        if (!window) {
            // Skipping returns from SetUp with harness still null, and the test body is then not
            // run, so no test has to check for a missing harness.
            GTEST_SKIP() << "no off-screen window: " << error;
        }
        Platform::Log::SetPrintToStandardError(false);
        Platform::Harness::Options options;
        options.assetRoot = FT_ASSET_DIR;
        options.window = window.get();
        options.imageCodec = &codec;
        options.boot = [](Platform::Engine& engine) {
            Startup::RegisterComponents(engine.components());
            MapComponents::Register(engine.components());
        };
        harness = std::make_unique<Platform::Harness>(options);
        ASSERT_NE(harness->Show("Views/GameplayView", Platform::Canvas::BACK), nullptr);
        harness->Frames(3);
    }

    // Where the picture changes between the nodes hidden and shown, one frame apart, within their
    // rectangles (lit windows elsewhere on the map change on their own).
    std::vector<bool> Drawn(const std::vector<Platform::Node*>& nodes) {
        // Hidden first and shown second, so the nodes are left active on return, whatever they
        // were before.
        for (Platform::Node* node : nodes) {
            node->SetActive(false);
        }
        harness->Frames(1);
        const Platform::ImageData without = harness->engine().renderer()->ReadScreen();
        for (Platform::Node* node : nodes) {
            node->SetActive(true);
        }
        harness->Frames(1);
        const Platform::ImageData with = harness->engine().renderer()->ReadScreen();
        std::vector<Platform::Rect> bounds;
        // Measured after the second frame, so a moving node's rectangle fits the picture it
        // appears in.
        for (const Platform::Node* node : nodes) {
            bounds.push_back(Platform::UiTree::ScreenBounds(*node));
        }
        // Four bytes make a pixel. The loop also stops at the end of the second picture, should
        // that be the shorter.
        std::vector<bool> mask(without.rgba.size() / 4);
        for (std::size_t i = 0; i < mask.size() && 4 * i < with.rgba.size(); ++i) {
            // Index 1925, for example, is x 5 on row 1.
            const Platform::Vec2 point{static_cast<float>(i % 1920), static_cast<float>(i / 1920)};
            if (std::none_of(bounds.begin(), bounds.end(),
                             [&](const Platform::Rect& r) { return r.Contains(point); })) {
                continue;
            }
            for (std::size_t c = 0; c < 3; ++c) {
                // One colour channel has to differ by more than 24: a change of 24 is ignored, 25
                // marks the pixel. Alpha is not compared.
                mask[i] = mask[i] || std::abs(without.rgba[4 * i + c] - with.rgba[4 * i + c]) > 24;
            }
        }
        return mask;
    }

    // Members are destroyed in reverse order, so the harness goes before the window and the codec
    // it was given raw pointers to. Keep it last.
    Platform::SdlImageCodec codec;
    std::unique_ptr<Platform::SdlWindow> window;
    std::unique_ptr<Platform::Harness> harness;
};

struct Box {
    // Starts inside out, so the first pixel sets all four edges: one at 5, 1 gives left 5, top 1,
    // right 5, bottom 1. The edges are inclusive, and an empty mask leaves these starting values.
    int left = 1920;
    int top = 1080;
    int right = 0;
    int bottom = 0;
};

Box BoxOf(const std::vector<bool>& mask) {
    Box box;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i]) {
            const int x = static_cast<int>(i % 1920);
            const int y = static_cast<int>(i / 1920);
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y)};
        }
    }
    return box;
}

} // namespace

// Draws the shipped map through the real renderer; FT_MAPVIEW_SHOT names a file to keep the picture.
TEST_F(MapPicture, TheShippedMapDrawsWithoutErrors) {
    Platform::Harness& harness = *this->harness;
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(harness.loggedErrors().empty()) << harness.loggedErrors().front();

    const char* keep = std::getenv("FT_MAPVIEW_SHOT");
    const std::filesystem::path file = keep != nullptr
                                           ? std::filesystem::path(keep)
                                           : std::filesystem::temp_directory_path() / "ft-mapview.png";
    EXPECT_TRUE(harness.Screenshot(file.string())) << harness.lastError();
    // A flat-coloured PNG of this size compresses to far less, so the floor catches a picture that
    // was saved but came out blank.
    EXPECT_GT(std::filesystem::file_size(file), 100000u);
    if (keep == nullptr) {
        std::filesystem::remove(file);
    }
}

// The Capitol's marker, at every height of its bob, floats just above the dome and touches neither
// the Capitol nor Energy, the building above it.
TEST_F(MapPicture, TheCapitolsMarkerFloatsOverTheDomeClearOfEnergy) {
    const std::string board = "BackCanvas/GameplayView/Map/Content/Board/";
    Platform::Node& marker = *harness->Find(board + "CongressIndicator");
    Platform::Animator& bob = *marker.GetComponent<Platform::Animator>();
    bob.SetBool("CongressTooltip", true);
    ASSERT_TRUE(harness->RunUntil([&] { return bob.IsInState("On"); }, 2));
    Platform::Node& energy = *harness->Find(board + "Objects/Energy");
    Platform::Node& capitol = *harness->Find(board + "Objects/Capitol");
    // The marker moves from frame to frame, so it is away while the buildings are measured.
    Platform::Node& badge = marker.child(0);
    Platform::Node& star = marker.child(1);
    badge.SetActive(false);
    star.SetActive(false);
    const std::vector<bool> energyDrawn = Drawn({&energy});
    const std::vector<bool> capitolDrawn = Drawn({&capitol});
    // With the buildings gone, no marker pixel is lost for being behind one or close to its
    // colour. Their own masks are already taken.
    energy.SetActive(false);
    capitol.SetActive(false);
    std::vector<bool> markerDrawn(energyDrawn.size());
    // Low, half-way, highest, half-way down.
    for (int phase = 0; phase < 4; ++phase) {
        // Its own node stays on: hiding it would rewind the bob.
        const std::vector<bool> now = Drawn({&badge, &star});
        // A pixel counts if the marker touched it in any of the four phases.
        std::transform(now.begin(), now.end(), markerDrawn.begin(), markerDrawn.begin(), std::logical_or<>());
        harness->Seconds(0.5f);
    }
    int onEnergy = 0;
    int onCapitol = 0;
    for (std::size_t i = 0; i < markerDrawn.size(); ++i) {
        onEnergy += markerDrawn[i] && energyDrawn[i] ? 1 : 0;
        onCapitol += markerDrawn[i] && capitolDrawn[i] ? 1 : 0;
    }
    EXPECT_EQ(onEnergy, 0) << "pixels of the marker over Energy";
    EXPECT_EQ(onCapitol, 0) << "pixels of the marker over the Capitol";

    const Box dome = BoxOf(capitolDrawn);
    const Box drawn = BoxOf(markerDrawn);
    // With a dome from 900 to 1200 a third is 100, so the marker's middle has to lie between 1000
    // and 1100, both excluded.
    const int middle = (drawn.left + drawn.right) / 2;
    const int third = (dome.right - dome.left) / 3;
    EXPECT_GT(middle, dome.left + third) << "over the middle of the Capitol";
    EXPECT_LT(middle, dome.right - third) << "over the middle of the Capitol";
    // Y grows downwards: with the dome's top at 400, a lowest marker row from 353 to 400 passes.
    // This also guards the zero counts above, since a marker that was never drawn would have its
    // bottom at 0.
    EXPECT_LE(drawn.bottom, dome.top) << "above the dome";
    EXPECT_GT(drawn.bottom, dome.top - 48) << "just above the dome";
}
