#include "app/web/SiteSettings.h"
#include "app/web/WebServices.h"

#include "app/ErrorPanel.h"
#include "app/GameStartup.h"
#include "flow/PlayerPreferences.h"

#include "online/LumenpadConnector.h"
#include "online/Pictojot.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/HostPage.h"
#include "platform/service/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/web/AccessMirror.h"
#include "platform/web/WebWindow.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;
// A frame that took longer (a tab in the background, a breakpoint) counts as this much game time.
constexpr float LONGEST_FRAME = 0.1f;
// Where the page's preloaded asset folder sits in the in-memory file system.
constexpr const char* ASSET_DIR = "/assets";
// The developer console shows raw logs and cheats: a player's page never has it.
#ifdef NDEBUG
constexpr bool DEVELOPER_CONSOLE = false;
#else
constexpr bool DEVELOPER_CONSOLE = true;
#endif

// The partner platform's handshake, when a page hosts the game: sign the player in and fetch the
// player's one save, so the title menu can offer to resume it. A page that never answers times out.
void ConnectToPartnerHost() {
    LumenpadConnector* partner = LumenpadConnector::instance;
    if (partner == nullptr) {
        return;
    }
    partner->Init(
        [partner] {
            if (!partner->isEnabled()) {
                return;
            }
            partner->Login([partner] { partner->GetSaves({}, {}); }, {});
        },
        {});
}

// Everything that lives from the first frame to the page's end.
struct WebGame {
    Platform::WebWindow window{ASSET_DIR};
    WebServices services{ASSET_DIR, window};
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<GameStartup> game;
    std::unique_ptr<Platform::AccessMirror> access;
    Platform::Subscription fatal;
    Platform::Subscription windowKeys;
    double lastFrame = 0;

    void Compose() {
        engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{&window, ASSET_DIR, FIXED_STEP});
        Platform::Canvas::CreateLayers(engine->scene());
        fatal = engine->onFatalError.Subscribe([this](const std::string& message) {
            engine->RunAtEndOfFrame([this, message] { ErrorPanel::Show(*engine, message); });
        });
        windowKeys = engine->onInputEvent.Subscribe([this](const Platform::InputEvent& event) {
            const auto* key = std::get_if<Platform::KeyEvent>(&event);
            if (key != nullptr && key->down && !key->repeat && key->key == Platform::Key::F11) {
                if (PlayerPreferences::instance != nullptr) {
                    PlayerPreferences::instance->SetFullscreen(!window.fullscreen());
                } else {
                    window.SetFullscreen(!window.fullscreen());
                }
            }
        });
        SiteSettings::ApplyServiceAddress(ASSET_DIR);
        game = std::make_unique<GameStartup>(*engine, ASSET_DIR, DEVELOPER_CONSOLE);
        if (!game->failedToCompose()) {
            // A page goes full screen only from the player's own click, never by itself at start.
            PreferenceOverrides overrides;
            overrides.fullscreen = false;
            game->preferences().Override(overrides);
            game->preferences().Apply();
        }
        access = std::make_unique<Platform::AccessMirror>(*engine);
        if (Platform::Services::current().hostPage->present()) {
            // The reflection tool's screenshots are for the publisher's page only.
            if (Platform::Node* online = engine->scene().Find("Online")) {
                online->AddComponent<Pictojot>();
            }
            ConnectToPartnerHost();
        }
    }

    void Frame() {
        // Text is measured from the first frame on, so the game waits for its fonts.
        if (!engine) {
            if (!window.webRenderer().fontsReady()) {
                return;
            }
            Compose();
            lastFrame = emscripten_get_now();
        }
        const double now = emscripten_get_now();
        const float delta = std::min(static_cast<float>((now - lastFrame) / 1000.0), LONGEST_FRAME);
        lastFrame = now;
        services.Poll();
        engine->Tick(delta);
        access->Update();
    }
};

WebGame* running = nullptr;

} // namespace

int main() {
    running = new WebGame();
    running->window.webRenderer().LoadFonts();
    emscripten_set_main_loop([] { running->Frame(); }, 0, false);
    return 0;
}
