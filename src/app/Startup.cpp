/*
 * Runs the start-up as a routine spread over many frames, so that the screen can be redrawn while
 * views and content load. Run waits for the front views, steps through the content, waits for the
 * menu views and then hands over to LoadWebConfig. Problems that Run meets itself set the failed
 * flag and end the routine; view failures arrive through a subscription instead and reach Run by
 * the same flag. RegisterComponents stands apart from this and must be called before a layout is
 * loaded.
 */
#include "app/Startup.h"

#include "audio/AudioComponents.h"
#include "audio/SoundManager.h"
#include "content/ContentManager.h"
#include "content/LocalizationText.h"
#include "flow/Game.h"
#include "platform/anim/AnimComponents.h"
#include "platform/input/Window.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"
#include "platform/view/ViewManager.h"
#include "platform/view/ViewNames.h"
#include "util/DisableIfDeviceType.h"
#include "util/Optimizer.h"
#include "util/TextureManager.h"
#include "util/TextureSwitcher.h"
#include "util/UtilComponents.h"
#include "views/ViewComponents.h"
#include "views/common/GenericMessageView.h"
#include "views/common/LoadingView.h"
#include "views/common/SettingsView.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditsView.h"
#include "views/menu/DisconnectionView.h"
#include "views/menu/LoginView.h"
#include "views/menu/TitleMenuView.h"

// LoadingView has to stay in this first batch, because Run fetches it right afterwards to show the
// progress of the content.
const std::vector<std::string> Startup::FRONT_VIEWS =
    Platform::ViewNames<DisconnectionView, GenericMessageView, LoadingView, SettingsView>();
const std::vector<std::string> Startup::MENU_VIEWS =
    Platform::ViewNames<LoginView, TitleMenuView, CreditsView, AvatarSelectionView>();

void Startup::RegisterComponents(Platform::ComponentRegistry& registry) {
    // One name stands for the whole set of animation components: if it is known, the set counts as
    // registered and is not added again.
    if (!registry.Has("Animator")) {
        Platform::AnimComponents::Register(registry);
    }
    Lanthorn::Audio::AudioComponents::Register(registry);
    Utils::UtilComponents::Register(registry);
    registry.Register<DisableIfDeviceType>();
    registry.Register<Optimizer>();
    registry.Register<TextureManager>();
    registry.Register<TextureSwitcher>();
    registry.Register<Lanthorn::Localization::LocalizationText>();
    registry.Register<Platform::ViewManager>();
    ViewComponents::Register(registry);
}

// Can be called at any time after the subscription in Run, even when Run has ended. If the loading
// view itself has not loaded yet, the error goes only to the engine.
void Startup::StopOnViewFailure(const std::string& error) {
    _failed = true;
    if (auto* loading = Platform::ViewManager::instance->GetView<LoadingView>()) {
        loading->ShowError(error);
        loading->Show();
    }
    engine().ReportFatalError(error);
}

void Startup::Start() {
    StartRoutine(Run());
}

Platform::Routine Startup::Run() {
    engine().input().multiTouch = false;
    // Before any view: a pointer resting on the first view's button asks for its hover sound at once.
    Lanthorn::Audio::SoundManager::configuration.directory = SOUND_DIRECTORY;
    // The optimizer is optional, and the window is changed only if it asks for a resolution and
    // the engine has a window.
    if (Optimizer::instance != nullptr) {
        Optimizer::instance->Optimize();
        const auto& resolution = Optimizer::instance->requestedResolution();
        if (resolution && engine().window() != nullptr) {
            engine().window()->SetResolution(resolution->width, resolution->height, resolution->fullscreen);
        }
    }
    Platform::ViewManager* views = Platform::ViewManager::instance;
    if (views == nullptr) {
        Platform::Log::Error("Startup: no ViewManager in the scene!");
        _failed = true;
        co_return;
    }

    // Subscribed before the first LoadViews, so that a failure in the front batch is caught too.
    // The subscription is a member and not a local, which keeps it in force after the routine
    // ends.
    _viewFailed = views->onViewFailed.Subscribe(
        [this](const std::string&, const std::string& error) { StopOnViewFailure(error); });
    // The flag lives in the routine's own frame, which survives each co_await, so the callback's
    // reference stays valid while the routine is suspended.
    bool frontLoaded = false;
    views->LoadViews([&frontLoaded] { frontLoaded = true; }, Platform::Canvas::FRONT, FRONT_VIEWS);
    // Waits are named: a temporary in a co_await operand is not safe on every compiler we build with.
    Platform::WaitUntil frontWait([&frontLoaded] { return frontLoaded; });
    co_await std::move(frontWait);
    LoadingView* loading = views->GetView<LoadingView>();
    // The loading view may be null, so each later use checks it and the content loads without a
    // progress display.
    if (loading != nullptr) {
        loading->Show();
    }

    // Only the menus' music: the rest is decoded when it first plays, a whole track being several
    // megabytes of samples.
    Lanthorn::Audio::SoundManager::PreLoadAsync(
        std::vector<std::string>{Game::MUSIC_NAMES[static_cast<int>(Game::MusicType::Intro)],
                                 Game::MUSIC_NAMES[static_cast<int>(Game::MusicType::Menu)]},
        nullptr);

    Platform::Log::Info("Loading content...");
    ContentManager* content = ContentManager::instance;
    if (content == nullptr) {
        Platform::Log::Error("Startup: no ContentManager!");
        _failed = true;
        co_return;
    }
    ContentLoad load = content->LoadData();
    // One step is done per frame. Without the wait at the end of the loop the whole load would run
    // within a single frame and the progress would never be drawn.
    while (load.Step()) {
        if (loading != nullptr) {
            loading->setProgress(load.progress());
        }
        co_await Platform::WaitFrame();
    }
    // The loop also ends when a step stops on a problem, so leaving it does not mean success and
    // the error has to be looked at first.
    if (load.error()) {
        _failed = true;
        const std::string message = load.error()->Message();
        if (loading != nullptr) {
            loading->ShowError(message);
        }
        engine().ReportFatalError(message);
        co_return;
    }
    if (loading != nullptr) {
        // The loop does not report progress after its final step, so the bar is filled here.
        loading->setProgress(1);
    }

    Platform::Log::Info("Loading views...");
    bool menuLoaded = false;
    views->LoadViews([&menuLoaded] { menuLoaded = true; }, Platform::Canvas::MID, MENU_VIEWS);
    Platform::WaitUntil menuWait([&menuLoaded] { return menuLoaded; });
    co_await std::move(menuWait);
    // StopOnViewFailure may have set the flag during the wait. The online part must then not start
    // on top of the error.
    if (_failed) {
        co_return;
    }
    // Raised before the web configuration is requested, so listeners run ahead of the online part.
    onMenuViewsLoaded.Raise();
    LoadWebConfig();
}
