#pragma once

#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Platform {
class ComponentRegistry;
}

// Drives the start-up once, from its first frame: the device tier, the front views with the loading
// view, the sound folder, the content (one file per frame, its progress on the loading view), the
// menu views, then the web configuration, the session reset and the connection, ending on the title
// menu, the login view or the "Already Logged In" question. A content file or a web configuration
// that cannot be read stops the start-up with its problem on the loading view. Needs
// ViewManager::instance, ContentManager::instance, Game::instance and WebManager::instance; the
// optimizer is used when present. A view that fails to load, now or later, stops the game with its
// binding error on the loading view.
class Startup : public Platform::Component {
public:
    static const std::vector<std::string> FRONT_VIEWS;
    static const std::vector<std::string> MENU_VIEWS;
    static constexpr const char* SOUND_DIRECTORY = "Sounds/";

    // Registers every component class of the toolkit, audio, the content layer and the flow views with
    // the layout loader (and the animator's, if the engine has not); the app calls it before loading
    // any layout.
    static void RegisterComponents(Platform::ComponentRegistry& registry);

    // Raised once the menu views have loaded, where the online part of the start-up goes on.
    Platform::Event<> onMenuViewsLoaded;

    bool failed() const { return _failed; }
    // The start-up has ended: on a menu, on the "Already Logged In" question, or with an error.
    bool finished() const { return _finished || _failed; }

protected:
    void Start() override;

private:
    Platform::Routine Run();

    // The online half, driven by the web client's callbacks.
    // A view that cannot bind its layout stops the game with the error on the loading view.
    void StopOnViewFailure(const std::string& error);
    void LoadWebConfig();
    void StopOnConfigFailure();
    void ResetAndConnect();
    void ShowFirstMenu();
    void AskToContinueAsRememberedUser();
    void ShowTitleMenu();

    Platform::Subscription _viewFailed;
    bool _failed = false;
    bool _finished = false;
};
