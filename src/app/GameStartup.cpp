#include "GameStartup.h"

#include "platform/scene/Engine.h"
#include "platform/service/Log.h"

void GameStartup::Run(Platform::Engine&) {
    Platform::Log::Info("First Term starting");
}
