/*
 * Runs the Startup component frame by frame in a ViewWorld and checks what reaches the screen, the
 * log and the engine's fatal error. The fixture builds a ContentManager first, then adds Startup
 * to the scene root and ticks until the menu views are reported or the frames run out. What was
 * seen on the way stays in flags that the tests read afterwards. A derived fixture swaps in an
 * overlaid asset folder, so one faulty view can be tried among otherwise shipped ones.
 */
#include "ViewWorld.h"
#include "content/FolderReader.h"
#include "support/OverlaidAssets.h"

#include "audio/SoundManager.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "flow/Game.h"
#include "views/common/LoadingView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Paths under "broken/" come from the fixtures; everything else from the shipped assets.
TextReader Reader() {
    // Both readers are captured by value below, because the returned function outlives these
    // locals.
    auto assets = FolderReader(FT_ASSET_DIR);
    auto fixtures = FolderReader(FT_FIXTURE_DIR "/views");
    return [assets, fixtures](const std::string& path) {
        // rfind with position 0 can match only at the very start, so "broken/bills.xml" goes to
        // the fixtures but "Views/broken/x" would not. The path is handed on whole, prefix
        // included.
        return path.rfind("broken/", 0) == 0 ? fixtures(path) : assets(path);
    };
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() = default;
    explicit StartupTest(const std::string& assetRoot) : world(assetRoot) {}

    // Subscribes before the first tick so that the event cannot be missed. A startup that fails
    // never sets the flag, so those tests run all 300 frames and end with menuViewsLoaded still
    // false.
    void Boot(ContentFiles files) {
        content = std::make_unique<ContentManager>(Reader(), files);
        startup = &world.engine.scene().root().AddChild("Startup").AddComponent<Startup>();
        menus = startup->onMenuViewsLoaded.Subscribe([this] { menuViewsLoaded = true; });
        for (int frame = 0; frame < 300 && !menuViewsLoaded; ++frame) {
            world.Tick();
            // Looked up again each frame, since the view is null until it has loaded.
            if (auto* loading = world.views->GetView<LoadingView>();
                loading != nullptr && loading->visible()) {
                loadingShown = true;
                // Keeps the highest value, so a later drop in the bar does not lose the peak.
                progressSeen = std::max(progressSeen, loading->progress());
            }
        }
    }

    // Members are built in this order and destroyed in reverse: the localization is there before
    // the world, and the subscription and the content go before the world does.
    Lanthorn::Localization::LocalizationManager localization{FolderReader(FT_ASSET_DIR)};
    ViewWorld world;
    std::unique_ptr<ContentManager> content;
    // Points into the world's scene; null until a test adds the component.
    Startup* startup = nullptr;
    Platform::Subscription menus;
    bool menuViewsLoaded = false;
    bool loadingShown = false;
    float progressSeen = 0;
};

TEST_F(StartupTest, ShowsTheLoadingViewLoadsTheContentThenTheMenuViews) {
    Boot({});
    EXPECT_TRUE(menuViewsLoaded);
    // This world has no web client, so the online half cannot begin.
    EXPECT_TRUE(world.Logged("Startup: no WebManager!"));
    EXPECT_TRUE(startup->failed());
    EXPECT_TRUE(loadingShown);
    // This is the peak over all frames, so it shows the bar filled at some point, not that it is
    // full now.
    EXPECT_FLOAT_EQ(progressSeen, 1.0f);
    EXPECT_FALSE(content->GetTasks().empty());
    EXPECT_TRUE(world.views->GetView<LoadingView>()->visible());
    EXPECT_NE(world.views->GetView("GenericMessageView"), nullptr);
    EXPECT_TRUE(world.Logged("Loading content..."));
    EXPECT_TRUE(world.Logged("Loading views..."));
    // The names come from Startup's own lists, so a view added there is checked here without a
    // change.
    for (const auto* batch : {&Startup::FRONT_VIEWS, &Startup::MENU_VIEWS}) {
        for (const std::string& name : *batch) {
            EXPECT_NE(world.views->GetView(name), nullptr) << name;
        }
    }
    // A missing web client marks the startup as failed but raises no fatal error, unlike broken
    // content or a broken view.
    EXPECT_FALSE(world.engine.fatalError());
    EXPECT_EQ(world.engine.scene().layoutErrors(), std::vector<std::string>{});
}

// The sound folder is known before the first view shows (a pointer resting on its button asks for
// the hover sound at once); of the music, only the menus' is decoded ahead, the rest when it plays.
TEST_F(StartupTest, SoundsAreFoundFromTheFirstViewAndOnlyTheMenusMusicIsDecodedAhead) {
    using Lanthorn::Audio::SoundManager;
    // The configuration is static and may still hold the folder from an earlier test; emptied, it
    // can only be filled by this startup.
    SoundManager::configuration.directory = "";
    content = std::make_unique<ContentManager>(Reader(), ContentFiles{});
    // Boot is not used here because the folder has to be checked after exactly one tick.
    startup = &world.engine.scene().root().AddChild("Startup").AddComponent<Startup>();
    world.Tick();
    EXPECT_EQ(SoundManager::configuration.directory, Startup::SOUND_DIRECTORY);
    menus = startup->onMenuViewsLoaded.Subscribe([this] { menuViewsLoaded = true; });
    for (int frame = 0; frame < 300 && !menuViewsLoaded; ++frame) {
        world.Tick();
    }
    // Without finished menu views the cache checks below would say nothing about what is decoded
    // ahead.
    ASSERT_TRUE(menuViewsLoaded);
    // The enum value is the index into MUSIC_NAMES, so both must keep the same order.
    const auto music = [](Game::MusicType type) { return Game::MUSIC_NAMES[static_cast<int>(type)]; };
    EXPECT_TRUE(SoundManager::IsCached(music(Game::MusicType::Intro)));
    EXPECT_TRUE(SoundManager::IsCached(music(Game::MusicType::Menu)));
    for (const auto type :
         {Game::MusicType::GamePeaceTime, Game::MusicType::Intermission, Game::MusicType::GameWarTime}) {
        EXPECT_FALSE(SoundManager::IsCached(music(type))) << music(type);
    }
}

TEST_F(StartupTest, ABrokenContentFileStopsWithItsProblemOnScreen) {
    ContentFiles files;
    // Only this file is replaced; the others keep their default paths and load from the shipped
    // assets.
    files.billsFile = "broken/bills.xml";
    Boot(files);
    EXPECT_FALSE(menuViewsLoaded);
    EXPECT_TRUE(startup->failed());
    auto* loading = world.views->GetView<LoadingView>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->visible());
    EXPECT_TRUE(loading->showsError());
    EXPECT_NE(loading->errorMessage().find("broken/bills.xml"), std::string::npos) << loading->errorMessage();
    // The content step comes before the views step, so its failure must keep the second from
    // starting.
    EXPECT_FALSE(world.Logged("Loading views..."));
    ASSERT_TRUE(world.engine.fatalError());
    EXPECT_EQ(*world.engine.fatalError(), loading->errorMessage());
}

// The shipped assets with a credits view whose layout lacks the Back button the view binds.
class UnboundViewStartupTest : public StartupTest {
protected:
    // Root is static, so it can be called here before the base is built. The overlay must be
    // complete by then, as the base hands the folder to the world.
    UnboundViewStartupTest()
        : StartupTest(OverlaidAssets(Root(), std::filesystem::path(FT_FIXTURE_DIR) / "unbound")) {}
    // The folder holds links only: removing it leaves the shipped assets alone.
    ~UnboundViewStartupTest() override { std::filesystem::remove_all(Root()); }

    // The process id keeps test processes running side by side apart.
    static std::filesystem::path Root() {
        return std::filesystem::temp_directory_path() / ("ft-unbound-" + std::to_string(::getpid()));
    }
};

TEST_F(UnboundViewStartupTest, AViewLackingARequiredChildFailsToLoadWithFileAndPathOnScreen) {
    Boot({});
    // The same text is expected whole in the log, on the loading view and as the fatal error.
    const std::string expected = "Layout Views/CreditsView.xml: missing child 'Back' under "
                                 "'MidCanvas/CreditsView' for CreditsView";
    EXPECT_EQ(world.views->GetView("CreditsView"), nullptr);
    EXPECT_NE(world.views->GetView("TitleMenuView"), nullptr); // the rest of the batch loads
    EXPECT_TRUE(world.Logged("CreditsView failed to load: " + expected));
    EXPECT_TRUE(startup->failed());
    EXPECT_FALSE(menuViewsLoaded);
    auto* loading = world.views->GetView<LoadingView>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->visible());
    EXPECT_TRUE(loading->showsError());
    EXPECT_EQ(loading->errorMessage(), expected);
    ASSERT_TRUE(world.engine.fatalError());
    EXPECT_EQ(*world.engine.fatalError(), expected);
}

} // namespace
