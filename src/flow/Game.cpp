#include "flow/Game.h"

#include "core/SettingsManager.h"
#include "platform/service/Log.h"
#include "platform/service/TimeSpan.h"

Game::Game()
    : _session(std::make_unique<GameSession>()), _turnTimer(0, false, false),
      _lastPlaytimeUpdate(std::chrono::system_clock::now()) {
    instance = this;
    _turnTimerComplete =
        _turnTimer.onComplete.Subscribe([this](Utils::Timer& timer) { HandleTurnTimer_Complete(timer); });
    _turnTimerUpdate =
        _turnTimer.onUpdate.Subscribe([this](Utils::Timer& timer) { HandleTurnTimer_Update(timer); });
}

Game::~Game() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Game::setSession(std::unique_ptr<GameSession> session) {
    if (session) {
        _session = std::move(session);
    }
}

void Game::Tick(float deltaSeconds) {
    _lastDeltaSeconds = deltaSeconds;
    _turnTimer.Update(deltaSeconds);
}

void Game::UpdatePlaytime() {
    const auto now = std::chrono::system_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - _lastPlaytimeUpdate);
    const Platform::TimeSpan played =
        Platform::TimeSpan::Parse(_session->playtime()).value_or(Platform::TimeSpan());
    const Platform::TimeSpan total = played + Platform::TimeSpan(elapsed.count() / 100);
    _session->setPlaytime(total.ToString());
    _lastPlaytimeUpdate = now;
    Platform::Log::Info("Playtime is now: " + total.ToString());
}

void Game::HandleTurnTimer_Update(Utils::Timer& timer) {
    if (timer.time() == timer.duration()) {
        return;
    }
    _session->AddNewMailboxTasks();
    const Settings* settings = SettingsManager::instance ? &SettingsManager::instance->settings() : nullptr;
    const int turn = _session->currentTurn();
    if (settings && turn >= 0 && turn < static_cast<int>(settings->turns.size()) &&
        settings->turns[turn].enableApprovalDecay) {
        _session->SetApproval(
            _session->approvalRating() + settings->generalSettings.approvalDecay * _lastDeltaSeconds, false);
    }
    _session->setTurnTime(timer.time());
}

void Game::HandleTurnTimer_Complete(Utils::Timer&) {
    _isTurnActive = false;
    onTurnEnded.Raise();
}
