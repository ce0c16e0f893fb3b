#include "flow/GameScreens.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/view/BaseView.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"

#include <string>
#include <utility>

namespace {

Platform::Routine EndNextFrame(bool& up, std::function<void()> onHidden) {
    co_await Platform::WaitFrame();
    up = false;
    if (onHidden) {
        onHidden();
    }
}

Platform::BaseView* View(const char* className) {
    return Platform::ViewManager::instance ? Platform::ViewManager::instance->GetView(className) : nullptr;
}

void Show(const char* className) {
    if (Platform::BaseView* view = View(className)) {
        view->Show();
    }
}

void Hide(const char* className) {
    if (Platform::BaseView* view = View(className)) {
        view->Hide();
    }
}

} // namespace

GameScreens::~GameScreens() {
    for (const Platform::RoutineHandle& routine : _intermissionEnds) {
        routine.Stop();
    }
}

bool GameScreens::isMapActive() const {
    const Platform::BaseView* map = View("GameplayView");
    return !map || map->node().activeInHierarchy();
}

void GameScreens::ShowMap() {
    Show("GameplayView");
}

void GameScreens::HideMap() {
    Hide("GameplayView");
}

void GameScreens::ShowHud() {
    Show("HudView");
}

void GameScreens::HideHud() {
    Hide("HudView");
}

bool GameScreens::isIntermissionUp() const {
    const Platform::BaseView* intermission = View("IntermissionView");
    return _intermissionUp || (intermission && intermission->node().activeInHierarchy());
}

void GameScreens::ShowLoading() {
    Show("LoadingView");
}

void GameScreens::HideLoading() {
    Hide("LoadingView");
}

void GameScreens::ShowEndScreen() {
    Show("EndScreenView");
}

void GameScreens::HideAllViews() {
    if (Platform::ViewManager::instance) {
        Platform::ViewManager::instance->HideAllViews();
    }
}

void GameScreens::ShowIntermission(IntermissionType type, std::function<void()> onHidden) {
    Platform::Log::Info("Intermission: " + std::string(Utils::Util::EnumName(type)));
    _intermissionUp = true;
    if (Platform::Engine::instance) {
        std::erase_if(_intermissionEnds,
                      [](const Platform::RoutineHandle& routine) { return !routine.running(); });
        _intermissionEnds.push_back(
            Platform::Engine::instance->routines().Start(EndNextFrame(_intermissionUp, std::move(onHidden))));
        return;
    }
    _intermissionUp = false;
    if (onHidden) {
        onHidden();
    }
}
