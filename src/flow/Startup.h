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
// view, the sound folder, the content (one file per frame, its progress on the loading view) and the
// menu views. A content file that cannot be read stops the start-up with its problem on the loading
// view. Needs ViewManager::instance and ContentManager::instance; the optimizer is used when present.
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

protected:
    void Start() override;

private:
    Platform::Routine Run();

    bool _failed = false;
};
