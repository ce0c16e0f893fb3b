/*
 * Builds and tears down the world the menu tests run in: services, save manager, game hooks and
 * loaded views. The constructor fills the shared Platform::Services with pointers to objects this
 * world owns, and the destructor takes them out again before those objects go. Given a test
 * service, it also writes a config file and creates an HTTP client, which is then polled ahead of
 * each frame. Seconds and RunUntil advance through Tick, so polling happens there too.
 */
#include "MenuWorld.h"
#include "support/OverlaidAssets.h"

#include "online/support/TestWebService.h"

#include "online/SaveManager.h"
#include "online/WebManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/sdl/CurlHttpClient.h"
#include "platform/sdl/OpenSslCrypto.h"
#include "platform/service/Services.h"
#include "views/menu/MenuComponents.h"
#include "views/menu/TitleMenuView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

// The process id separates test processes and the counter separates calls within one, so process
// 4242 gets ft-menus-4242-0, then ft-menus-4242-1. Anything an earlier process with the same id
// left there is removed first.
std::string FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("ft-menus-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string ConfigFor(const TestWebService& service) {
    TestWebService::Json config{
        {"domain", service.options().domain},
        {"cookie", service.options().cookie},
        {"url", service.url()},
        {"apiKey", service.options().apiKey},
        {"stats",
         TestWebService::Json::array({TestWebService::Json{{"name", "Focus Issue"}, {"type", "Enum"}}})},
    };
    return config.dump(2);
}

} // namespace

MenuWorld::MenuWorld(TestWebService* service, const std::string& assetRoot) : world(assetRoot) {
    game.setScreens(&screens);
    // The presence of TitleMenuView stands for the whole set, so the menu components are not
    // registered a second time.
    if (!world.engine.components().Has(TitleMenuView::componentName)) {
        MenuComponents::Register(world.engine.components());
    }
    auto& services = Platform::Services::current();
    services.preferences = &store;
    if (service != nullptr) {
        _dataFolder = FreshFolder();
        // The stream is a temporary that closes at the end of the statement, so the config is
        // complete on disk before the client is created.
        std::ofstream(std::filesystem::path(_dataFolder) / "WebConfig.json") << ConfigFor(*service);
        Platform::CurlHttpClient::Options options;
        options.dataFolder = _dataFolder;
        options.timeoutMs = 3000;
        options.connectTimeoutMs = 3000;
        _http = std::make_unique<Platform::CurlHttpClient>(options);
        _crypto = std::make_unique<Platform::OpenSslCrypto>();
        services.http = _http.get();
        services.crypto = _crypto.get();
    }
    Platform::Node& online = world.engine.scene().root().AddChild("Online");
    if (service != nullptr) {
        web = &online.AddComponent<WebManager>();
    }
    saves = &online.AddComponent<SaveManager>();
    // The hooks capture this, so the save manager must not outlive the MenuWorld; the destructor
    // destroys its node first.
    saves->setGameHooks(
        {[this] { return &game.session(); },
         [this](std::unique_ptr<GameSession> session) { game.setSession(std::move(session)); },
         [this] { game.UpdatePlaytime(); }});
    game.session().Reset();
    // The fatal ASSERT macros of gtest cannot be used in a constructor, so a failed load is
    // recorded and construction goes on.
    EXPECT_TRUE(world.LoadBatch(Platform::Canvas::FRONT,
                                {"DisconnectionView", "GenericMessageView", "LoadingView", "SettingsView"}));
    EXPECT_TRUE(world.LoadBatch(Platform::Canvas::MID,
                                {"LoginView", "TitleMenuView", "CreditsView", "AvatarSelectionView"}));
}

MenuWorld::~MenuWorld() {
    // The order matters: the managers go while the services are still set, then the pointers are
    // cleared, then the client is released and last its data folder is deleted.
    world.engine.scene().root().Find("Online")->DestroyImmediate();
    auto& services = Platform::Services::current();
    services.preferences = nullptr;
    services.http = nullptr;
    services.crypto = nullptr;
    _http.reset();
    if (!_dataFolder.empty()) {
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing, since an
        // exception leaving a destructor would end the process.
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

void MenuWorld::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (_http) {
            _http->Poll();
        }
        world.Tick();
    }
}

void MenuWorld::Seconds(float seconds) {
    // At 60 frames a second, adding 0.5 before the cut rounds to the nearest frame: 0.5 seconds
    // gives 30.5 and so 30 frames.
    Tick(static_cast<int>(seconds * 60.0f + 0.5f));
}

// The condition is tested before each frame, so one that already holds costs none, and once more
// after the last. A limit of 2 seconds allows 120 frames; with HTTP in use each is followed by a
// short real sleep, because replies arrive in real time and not in game time.
bool MenuWorld::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
        if (condition()) {
            return true;
        }
        Tick();
        if (_http) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    return condition();
}

// Records a failure without ending the test and also returns the result, so a caller can stop with
// ASSERT_TRUE.
bool MenuWorld::Click(const std::string& path) {
    const bool clicked = world.harness.Click(path);
    EXPECT_TRUE(clicked) << world.harness.lastError();
    return clicked;
}

Platform::Animator* MenuWorld::AnimatorAt(const std::string& path) const {
    Platform::Node* node = world.harness.Find(path);
    return node != nullptr ? node->GetComponent<Platform::Animator>() : nullptr;
}

bool MenuWorld::LoggedContaining(const std::string& part) const {
    return std::any_of(world.log.begin(), world.log.end(),
                       [&part](const ViewWorld::Entry& e) { return e.text.find(part) != std::string::npos; });
}

std::string MenuWorld::AssetsWithFixtureViews() {
    return OverlaidAssets(FreshFolder(), std::filesystem::path(FT_FIXTURE_DIR) / "menus");
}

// The text is stored exactly as given, with no check that it is a valid save.
void MenuWorld::PutLocalSave(const std::string& text) {
    store.Set(SaveManager::ANONYMOUS_USER_KEY, text);
}
