#pragma once

#include "app/AppScreens.h"
#include "views/common/ViewWorld.h"

#include "content/FolderReader.h"
#include "content/LocalizationManager.h"
#include "flow/Game.h"
#include "platform/headless/MemoryPreferenceStore.h"

#include <functional>
#include <memory>
#include <string>

class SaveManager;
class WebManager;
class LumenpadConnector;
namespace Platform {
class Animator;
class CurlHttpClient;
class OpenSslCrypto;
} // namespace Platform
class TestWebService;
class RecordingHostPage;

// The headless harness with the shipped front and menu views loaded, a game controller, the string
// table, an in-memory preference store and a save manager. With a test service, a web client talks
// to it over loopback HTTP.
class MenuWorld {
public:
    explicit MenuWorld(TestWebService* service = nullptr, const std::string& assetRoot = FT_ASSET_DIR);
    ~MenuWorld();
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    // Frames of the harness, polling HTTP before each.
    void Tick(int frames = 1);
    void Seconds(float seconds);
    // Runs frames until the condition holds (at most `maxSeconds` of game time, waiting for HTTP).
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 10);

    bool Click(const std::string& path);
    bool Active(const std::string& path) const { return world.harness.IsActive(path); }
    std::string TextOf(const std::string& path) const { return world.harness.TextOf(path); }
    Platform::Animator* AnimatorAt(const std::string& path) const;
    bool LoggedContaining(const std::string& part) const;

    template <typename T>
    T* View() const {
        return world.views->GetView<T>();
    }

    // A local save slot as the save manager reads it.
    void PutLocalSave(const std::string& text);

    // The shipped assets with the fixture views of tests/fixtures/menus added, in a temporary folder
    // of links.
    static std::string AssetsWithFixtureViews();

    Lanthorn::Localization::LocalizationManager localization{FolderReader(FT_ASSET_DIR)};
    Platform::MemoryPreferenceStore store;
    // The screens the app plugs in, so the controller reaches the loaded views.
    AppScreens screens;
    Game game;
    ViewWorld world;
    SaveManager* saves = nullptr;
    WebManager* web = nullptr;

private:
    std::string _dataFolder;
    std::unique_ptr<Platform::CurlHttpClient> _http;
    std::unique_ptr<Platform::OpenSslCrypto> _crypto;
};
