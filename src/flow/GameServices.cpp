/*
 * Keeps the last save as text in memory and ignores statistics and the heartbeat.
 */
#include "flow/GameServices.h"

#include "core/GameSession.h"
#include "flow/Game.h"

void GameServices::Save(GameSession& session, std::function<void()> onSuccess,
                        std::function<void()> onFailure) {
    (void)onFailure;
    // Playtime is updated before the session is turned into text, so the save follows it.
    if (Game::instance) {
        Game::instance->UpdatePlaytime();
    }
    _savedText = session.Save();
    if (onSuccess) {
        onSuccess();
    }
}

bool GameServices::isUserLoggedIn() const {
    return false;
}

void GameServices::SetStatistic(const std::string&, const std::string&) {}

void GameServices::CommitStatistics() {}

void GameServices::StartHeartbeat() {}
