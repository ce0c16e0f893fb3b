/*
 * Builds a playable game without a window or real sound and moves it forward in fixed steps of a
 * sixtieth of a second. The constructor puts sound, components, content, strings, settings and
 * session in place before it loads the views, which depend on them. Seconds and RunUntil both go
 * through Tick, so game and engine stay in step. The sound manager's state is static, so the
 * destructor has to put it back for the next world.
 */
#include "ScreenWorld.h"
#include "support/OverlaidAssets.h"

#include "audio/SoundManager.h"
#include "content/FolderReader.h"
#include "flow/SettingsLoader.h"
#include "platform/anim/Animator.h"
#include "views/ViewComponents.h"
#include "views/map/HelpView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

// One second of silence: 22050 mono samples at 22050 samples per second.
Platform::AudioClipPtr Silence() {
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.assign(22050, 0.0f);
    return clip;
}

} // namespace

ScreenWorld::ScreenWorld(std::vector<std::string> views, const std::string& assetRoot) : world(assetRoot) {
    game.setScreens(&screens);
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    const auto clip = Silence();
    // Whatever clip is asked for, the same silent one is returned and the name is noted in played.
    // The loader holds this object's address, so it must be removed before the object goes away.
    Lanthorn::Audio::SoundManager::SetClipLoader([clip, this](const std::string&, const std::string& name) {
        played.push_back(name);
        return clip;
    });
    ViewComponents::Register(world.engine.components());
    content = std::make_unique<ContentManager>(FolderReader(FT_ASSET_DIR));
    EXPECT_FALSE(content->LoadAll().has_value());
    localization = std::make_unique<Lanthorn::Localization::LocalizationManager>(FolderReader(FT_ASSET_DIR));
    std::string error;
    auto loaded = SettingsLoader::Load(FT_ASSET_DIR, error);
    EXPECT_TRUE(loaded) << error;
    if (loaded) {
        // The difficulty is read through the callback when the manager asks for it, so a later
        // change in the session is seen. If loading failed, settings stays null.
        settings = std::make_unique<SettingsManager>(loaded->normalSettings(), loaded->hardSettings(),
                                                     [this] { return game.session().difficulty(); });
    }
    game.session().Reset();
    // Loads the fresh session from its own saved form, so tests start from a state that has passed
    // through Save and Load.
    game.session().Load(game.session().Save());
    game.setAide(&aideChannel);
    EXPECT_TRUE(world.LoadBatch(Platform::Canvas::MID, std::move(views)));
}

ScreenWorld::~ScreenWorld() {
    // The views go first, with a frame to follow, while the sound manager and the members still
    // exist.
    world.views->UnloadViews({"AideView", "AgendaSelectionView", "HelpView"});
    world.Tick();
    Lanthorn::Audio::SoundManager::Destroy();
    Lanthorn::Audio::SoundManager::SetClipLoader(nullptr);
    Lanthorn::Audio::SoundManager::configuration = {};
}

void ScreenWorld::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The game moves before the engine, so the engine's frame sees what the game has just
        // changed.
        game.Tick(1.0f / 60.0f);
        world.Tick();
    }
}

void ScreenWorld::Seconds(float seconds) {
    // Adding a half rounds to the nearest frame: 0.3 seconds gives 18.5, cut to 18 frames.
    Tick(static_cast<int>(seconds * 60.0f + 0.5f));
}

bool ScreenWorld::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    // The condition is tested before each frame and once more after the last, so 10 seconds allow
    // 600 frames and a limit of zero still tests it once.
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
        if (condition()) {
            return true;
        }
        Tick();
    }
    return condition();
}

bool ScreenWorld::Click(const std::string& path) {
    const bool clicked = world.harness.Click(path);
    EXPECT_TRUE(clicked) << world.harness.lastError();
    return clicked;
}

// Null when the node is missing as well as when it has no Animator.
Platform::Animator* ScreenWorld::AnimatorAt(const std::string& path) const {
    Platform::Node* node = world.harness.Find(path);
    return node != nullptr ? node->GetComponent<Platform::Animator>() : nullptr;
}

void ScreenWorld::StartTimedTurn(float duration) {
    game.turnTimer().Reset(duration, false);
    game.turnTimer().Start();
}

// Tells whether the clip was requested at least once, by exact name, not how often it was heard.
bool ScreenWorld::Played(const std::string& sound) const {
    return std::find(played.begin(), played.end(), sound) != played.end();
}

std::string ScreenWorld::AssetsWithFixtureViews() {
    // The process id keeps test processes running side by side in separate folders; process 4242
    // uses ft-screens-4242.
    return OverlaidAssets(std::filesystem::temp_directory_path() /
                              ("ft-screens-" + std::to_string(::getpid())),
                          std::filesystem::path(FT_FIXTURE_DIR) / "screens");
}
