#pragma once

#include "app/AppScreens.h"
#include "views/common/ViewWorld.h"

#include "app/AideViewChannel.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Animator;
}

// The headless harness with every game and screen component registered, the shipped content,
// string table and settings, a game controller, and the screen views loaded into the mid layer.
// A frame advances the game and the engine together.
class ScreenWorld {
public:
    explicit ScreenWorld(std::vector<std::string> views, const std::string& assetRoot = FT_ASSET_DIR);
    ~ScreenWorld();
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    void Tick(int frames = 1);
    void Seconds(float seconds);
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 10);

    // Clicks the node, failing the test with the reason when it cannot be clicked.
    bool Click(const std::string& path);
    bool Active(const std::string& path) const { return world.harness.IsActive(path); }
    std::string TextOf(const std::string& path) const { return world.harness.TextOf(path); }
    Platform::Animator* AnimatorAt(const std::string& path) const;
    bool Logged(const std::string& text) const { return world.Logged(text); }
    // Errors logged so far, layout errors included.
    std::vector<std::string> Errors() const { return world.Texts(Platform::LogLevel::Error); }

    template <typename T>
    T* View() const {
        return world.views->GetView<T>();
    }

    // Runs the clock of a timed turn, as a turn in progress does.
    void StartTimedTurn(float duration = 120);

    GameSession& session() { return game.session(); }
    // The shipped assets with the views of tests/fixtures/screens in place of the shipped ones, in a
    // temporary folder of links.
    static std::string AssetsWithFixtureViews();
    bool Played(const std::string& sound) const;
    // Clip names the sound manager loaded, in order (each clip is loaded once).
    std::vector<std::string> played;

    ViewWorld world;
    std::unique_ptr<ContentManager> content;
    std::unique_ptr<Lanthorn::Localization::LocalizationManager> localization;
    std::unique_ptr<SettingsManager> settings;
    // The screens the app plugs in, so the controller reaches the loaded views.
    AppScreens screens;
    Game game;
    // The aide view plugged in as the app does.
    AideViewChannel aideChannel{*world.views};
};
