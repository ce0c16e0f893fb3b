#pragma once

#include "core/GameSession.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "util/Timer.h"

#include <chrono>
#include <memory>
#include <string>

// The game controller: owns the current session and the turn clock for the whole run.
class Game {
public:
    // The content id of a scheduled task event that asks for a random task.
    inline static const std::string RANDOM_ID = "%%RANDOM%%";

    inline static Game* instance = nullptr;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform::Event<> onTurnStarted;
    Platform::Event<> onTurnEnded;

    GameSession& session() { return *_session; }
    const GameSession& session() const { return *_session; }
    // The save manager may make a freshly loaded session the game's session.
    void setSession(std::unique_ptr<GameSession> session);

    Utils::Timer& turnTimer() { return _turnTimer; }
    bool isTurnActive() const { return _isTurnActive; }
    float targetMusicVolume() const { return _targetMusicVolume; }

    // The controller's only per-frame work: the turn logic runs from the clock's callbacks.
    void Tick(float deltaSeconds);

    // Adds the wall-clock time since the last update to the session's play time.
    void UpdatePlaytime();

private:
    void HandleTurnTimer_Update(Utils::Timer& timer);
    void HandleTurnTimer_Complete(Utils::Timer& timer);

    std::unique_ptr<GameSession> _session;
    Utils::Timer _turnTimer;
    Platform::Subscription _turnTimerUpdate;
    Platform::Subscription _turnTimerComplete;
    bool _isTurnActive = false;
    float _targetMusicVolume = 1;
    std::chrono::system_clock::time_point _lastPlaytimeUpdate;
    float _lastDeltaSeconds = 0;
};
