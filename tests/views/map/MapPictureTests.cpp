/*
 * Renders the map view in an off-screen 1920 by 1080 window and saves a screenshot, failing on
 * logged errors or a suspiciously small picture file. Window, codec and harness are wired together
 * through the options before the view is shown.
 */
#include "app/Startup.h"
#include "platform/headless/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "views/map/GameplayView.h"
#include "views/map/MapComponents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Draws the shipped map through the real renderer; FT_MAPVIEW_SHOT names a file to keep the picture.
TEST(MapPicture, TheShippedMapDrawsWithoutErrors) {
    std::string error;
    Platform::SdlWindow::Options windowOptions;
    windowOptions.width = 1920;
    windowOptions.height = 1080;
    windowOptions.offscreen = true;
    windowOptions.assetFolder = FT_ASSET_DIR;
    auto window = Platform::SdlWindow::Open(windowOptions, error);
    // A machine that cannot open the window skips the test, so it does not count as a failure.
    if (!window) {
        GTEST_SKIP() << "no off-screen window: " << error;
    }
    Platform::Log::SetPrintToStandardError(false);
    Platform::SdlImageCodec codec;
    Platform::Harness::Options options;
    options.assetRoot = FT_ASSET_DIR;
    options.window = window.get();
    options.imageCodec = &codec;
    // The component types must be registered before the view is shown, as it is built from them.
    options.boot = [](Platform::Engine& engine) {
        Startup::RegisterComponents(engine.components());
        MapComponents::Register(engine.components());
    };
    Platform::Harness harness(options);
    ASSERT_NE(harness.Show("Views/GameplayView", Platform::Canvas::BACK), nullptr);
    harness.Frames(3);
    // The message is evaluated only when the check fails, so front is never called on an empty
    // list.
    EXPECT_TRUE(harness.loggedErrors().empty()) << harness.loggedErrors().front();

    const char* keep = std::getenv("FT_MAPVIEW_SHOT");
    const std::filesystem::path file = keep != nullptr
                                           ? std::filesystem::path(keep)
                                           : std::filesystem::temp_directory_path() / "ft-mapview.png";
    EXPECT_TRUE(harness.Screenshot(file.string())) << harness.lastError();
    EXPECT_GT(std::filesystem::file_size(file), 100000u);
    // Only the default file in the temporary folder is removed.
    if (keep == nullptr) {
        std::filesystem::remove(file);
    }
}
