/*
 * Runs the online half of the start-up as a chain of web client callbacks: configuration, session
 * reset, connection, first menu. Failing to connect does not stop the chain, because both outcomes
 * lead to ShowFirstMenu, which reads the web client's state to choose a screen. Logging out from
 * the question connects again and so comes back to that same choice.
 */
#include "app/Startup.h"
#include "flow/Game.h"
#include "online/WebManager.h"
#include "platform/service/Log.h"
#include "platform/service/PreferenceStore.h"
#include "platform/service/Services.h"
#include "platform/view/ViewManager.h"
#include "views/common/GenericMessageView.h"
#include "views/common/LoadingView.h"
#include "views/menu/LoginView.h"
#include "views/menu/TitleMenuView.h"

namespace {

constexpr const char* CONFIG_FAILED = "Failed to load config!";

} // namespace

// The callbacks hold this, so the component must outlive the request. With no web client, _failed
// alone makes finished() true.
void Startup::LoadWebConfig() {
    WebManager* web = WebManager::instance;
    if (web == nullptr) {
        Platform::Log::Error("Startup: no WebManager!");
        _failed = true;
        return;
    }
    web->LoadConfig([this] { ResetAndConnect(); }, [this] { StopOnConfigFailure(); });
}

void Startup::StopOnConfigFailure() {
    Platform::Log::Error(CONFIG_FAILED);
    _failed = true;
    // The start-up stops here; the player sees why instead of a loading screen that never ends.
    if (auto* loading = Platform::ViewManager::instance->GetView<LoadingView>()) {
        loading->ShowError(CONFIG_FAILED);
    }
}

// The session is reset before connecting, so the connection's callbacks meet a fresh one.
void Startup::ResetAndConnect() {
    Platform::Log::Info("Starting game...");
    Game::instance->session().Reset();
    WebManager::instance->Connect([this] { ShowFirstMenu(); }, [this] { ShowFirstMenu(); });
}

// Can run more than once, as a logout leads back here. Offline goes to the title menu, connected
// with uid 0 to the login view, and connected with a uid such as 42 to the question.
void Startup::ShowFirstMenu() {
    _finished = true;
    Platform::ViewManager& views = *Platform::ViewManager::instance;
    if (auto* loading = views.GetView<LoadingView>()) {
        loading->Hide();
    }
    const WebManager& web = *WebManager::instance;
    if (!web.isConnected()) {
        ShowTitleMenu();
    } else if (web.uid() == 0) {
        if (auto* login = views.GetView<LoginView>()) {
            login->Show();
        }
    } else {
        AskToContinueAsRememberedUser();
    }
}

void Startup::AskToContinueAsRememberedUser() {
    auto* message = Platform::ViewManager::instance->GetView<GenericMessageView>();
    if (message == nullptr) {
        ShowTitleMenu();
        return;
    }
    const Platform::PreferenceStore* preferences = Platform::Services::current().preferences;
    const std::string name = preferences != nullptr
                                 ? preferences->Get(WebManager::instance->displayNameKey()).value_or("")
                                 : std::string();
    message->Show(
        "Already Logged In", name + " is already logged in. Continue as " + name + "?", "LOGOUT", "CONTINUE",
        [this] {
            // Logout comes first so that the new connection does not start with the remembered
            // user.
            WebManager::instance->Logout();
            WebManager::instance->Connect([this] { ShowFirstMenu(); }, [this] { ShowFirstMenu(); });
        },
        [this] {
            // Both outcomes open the title menu, so a failed registration does not keep the player
            // out.
            WebManager::instance->RegisterStats([this] { ShowTitleMenu(); }, [this] { ShowTitleMenu(); });
        },
        false);
}

void Startup::ShowTitleMenu() {
    if (auto* title = Platform::ViewManager::instance->GetView<TitleMenuView>()) {
        title->Show(true);
    }
}
