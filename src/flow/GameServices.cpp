#include "flow/GameServices.h"

#include "core/GameSession.h"
#include "flow/Game.h"
#include "online/SaveManager.h"
#include "online/WebManager.h"

void GameServices::Save(GameSession& session, std::function<void()> onSuccess,
                        std::function<void()> onFailure) {
    if (SaveManager::instance) {
        SaveManager::instance->SaveGame(std::move(onSuccess), std::move(onFailure));
        return;
    }
    if (Game::instance) {
        Game::instance->UpdatePlaytime();
    }
    _savedText = session.Save();
    if (onSuccess) {
        onSuccess();
    }
}

bool GameServices::isUserLoggedIn() const {
    return WebManager::instance && WebManager::instance->isLoggedIn();
}

void GameServices::SetStatistic(const std::string& name, const std::string& value) {
    if (WebManager::instance) {
        WebManager::instance->SetStat(name, value);
    }
}

void GameServices::CommitStatistics() {
    if (WebManager::instance) {
        WebManager::instance->CommitStats({}, {});
    }
}

void GameServices::StartHeartbeat() {
    if (WebManager::instance) {
        WebManager::instance->StartHeartbeat();
    }
}
