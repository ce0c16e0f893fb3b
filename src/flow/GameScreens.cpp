/*
 * Supplies the default intermission, which has no picture and ends one frame after it starts.
 * ShowIntermission raises a flag and starts a routine that lowers it and calls back; without an
 * engine both happen before it returns.
 */
#include "flow/GameScreens.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/service/Log.h"
#include "util/Util.h"

#include <string>
#include <utility>

namespace {

Platform::Routine EndNextFrame(bool& up, std::function<void()> onHidden) {
    co_await Platform::WaitFrame();
    // Lowered before the callback, which may ask for the flag or start another intermission.
    up = false;
    if (onHidden) {
        onHidden();
    }
}

} // namespace

GameScreens::~GameScreens() {
    // Each routine holds a reference to _intermissionUp, so none may run on after this object is
    // gone.
    for (const Platform::RoutineHandle& routine : _intermissionEnds) {
        routine.Stop();
    }
}

bool GameScreens::isIntermissionUp() const {
    return _intermissionUp;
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
