#pragma once

#include "audio/SoundInterface.h"
#include "core/GameSession.h"
#include "core/Settings.h"
#include "flow/TimeLimit.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/NodeRef.h"
#include "util/Timer.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AideChannel;
class GameScreens;
class GameServices;
namespace Lanthorn::Localization {
struct LocalizationKey;
}

namespace Platform {
class BaseView;
class Graphic;
} // namespace Platform

// The game controller: owns the current session and the turn clock for the whole run, and runs the
// turns, the events, the war and the music.
class Game {
public:
    enum class MusicType : int { Intro = 0, Menu = 1, GamePeaceTime = 2, Intermission = 3, GameWarTime = 4 };

    // The content id of a scheduled task event that asks for a random task.
    inline static const std::string RANDOM_ID = "%%RANDOM%%";
    static constexpr std::array<const char*, 5> MUSIC_NAMES = {
        "Marble Desk Intro", "Marble Desk Brass Loop", "Marble Desk Level", "news_jingle", "Marble Desk War"};
    static constexpr std::array<const char*, 8> SWISH_SFX = {"swish01", "swish02", "swish03", "swish04",
                                                             "swish05", "swish06", "swish07", "swish08"};

    inline static Game* instance = nullptr;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform::Event<> onTurnStarted;
    Platform::Event<> onTurnEnded;
    // Untimed: the year's clock has run through and the year ends when the player says so.
    Platform::Event<> onYearAwaitsEnd;
    // Raised after setSession made another session current, so that listeners move to it.
    Platform::Event<GameSession&> onSessionReplaced;

    GameSession& session() { return *_session; }
    const GameSession& session() const { return *_session; }
    // The save manager may make a freshly loaded session the game's session.
    void setSession(std::unique_ptr<GameSession> session);

    Utils::Timer& turnTimer() { return _turnTimer; }
    bool isTurnActive() const { return _isTurnActive; }
    // The player's time limit paces the year's clock; leaving untimed while the year waits ends it.
    TimeLimit timeLimit() const { return _timeLimit; }
    void setTimeLimit(TimeLimit limit);
    bool yearAwaitsEnd() const;
    // The player ends a year that waits for them (untimed); false when no year waits.
    bool EndYear();
    float targetMusicVolume() const { return _targetMusicVolume; }
    // Tasks expiring at the end of the current turn.
    const std::vector<std::string>& expiredTasks() const { return _expiredTasks; }

    // The screens, the aide and the services plug in here; null restores the built-in stand-ins of
    // a run without screens, without a save manager and without a web client.
    GameScreens& screens() { return *_screens; }
    void setScreens(GameScreens* screens);
    AideChannel& aide() { return *_aide; }
    void setAide(AideChannel* aide);
    GameServices& services() { return *_services; }
    void setServices(GameServices* services);

    // The controller's only per-frame work: the turn logic runs from the clock's callbacks.
    void Tick(float deltaSeconds);

    // Controller and saving.
    void LeaveBuilding(bool saveGame);
    void SaveGame(float delay = 0, std::function<void()> onSuccess = {},
                  std::function<void()> onFailure = {});
    // Adds the wall-clock time since the last update to the session's play time.
    void UpdatePlaytime();
    void RandomizeSpeakerAndVp();
    void LoadGameplayViews(std::function<void()> onComplete);
    void LoadMainMenuViews(std::function<void()> onComplete);
    // The avatar choice was confirmed for a new game whose session the save manager has reset.
    void StartNewGame(AvatarType avatar);
    void StartFirstTurn();
    // After the save manager loaded a saved session.
    void ResumeGame();
    void EndGame();
    // From the end screen: back to the title menu for another term.
    void Replay();
    void DisableGraphicsInViews(const Platform::BaseView* ignore);
    void EnableGraphicsInViews();

    // Turns.
    void NextTurn();
    void StartTurn(int turnIndex);
    void ResumeTurn(int turnIndex, float turnTime);
    void EndTurn();

    // Events, war and tasks.
    void LoadScheduledEvents(const std::vector<Settings::ScheduledEvent>& scheduledEvents);
    EventState& AddEvent(std::unique_ptr<EventState> event);
    void ExecuteEvent(EventState& event);
    void AddRandomTask(TaskType type, bool immediate);
    void AddTaskByID(const std::string& id, bool immediate);
    void ShowCongressInvitation(bool silent);
    void HideCongressInvitation();
    // The President has entered the Capitol for the agenda speech: the open invitation is answered.
    void AcceptCongressInvitation();
    void StartWar(const std::optional<std::string>& id);
    void EndWar(const std::string& id);
    bool hasEndWarDiplomacy() const;

    // Music, sounds and text.
    void PlayMusic(MusicType type);
    void SetMusicVolume(float volume, float duration);
    Lanthorn::Audio::SoundInterface PlayStinger(const std::string& sfx);
    void PlaySwish(float volume);
    Lanthorn::Audio::SoundInterface PlaySFX(const std::string& sfx);
    std::string GetString(std::string_view key) const;
    std::string GetString(const Lanthorn::Localization::LocalizationKey& key) const;
    std::string ParseString(std::string text) const;

    const Lanthorn::Audio::SoundInterface& currentMusic() const { return _currentMusic; }
    MusicType currentMusicType() const { return _currentMusicType; }
    std::int64_t lastMusicTime(MusicType type) const { return _lastMusicTime[static_cast<int>(type)]; }

    // The settings set of the session's difficulty; an empty set before the settings are loaded.
    static const Settings& settings();

private:
    void HandleTurnTimer_Update(Utils::Timer& timer);
    void HandleTurnTimer_Complete(Utils::Timer& timer);

    // Runs a routine on the engine's scheduler: it outlives every view, but not the controller.
    Platform::RoutineHandle Run(Platform::Routine routine);
    Platform::Routine SaveRoutine(float delay);
    Platform::Routine HideSavingIndicatorRoutine();
    Platform::Routine LeaveBuildingRoutine();
    // Unloads one view set, then loads the other and calls the remembered `loaded` callback.
    Platform::Routine SwapViewsRoutine(std::vector<std::string> unload, std::vector<std::string> mapView,
                                       std::vector<std::string> midViews, std::function<void()>* loaded);
    Platform::Routine StartFirstTurnRoutine();
    Platform::Routine EndGameRoutine();
    Platform::Routine ReplayRoutine();
    Platform::Routine EndOfTurnRoutine();
    Platform::Routine MusicFadeRoutine(float volume, float duration);
    void SaveNow();
    void ShowIntermissionThenNextTurn(IntermissionType type);
    void ExecuteAllEvents();
    void ApplyTurnScene(const Settings::Turn& turn);
    bool HasExpiringTask() const;
    int ExpiryPenalty(const std::string& taskId) const;
    void FailExpiredTasks();

    void AddBillTask(BaseTaskState& task, bool immediate);
    void AddDiplomacyTask(BaseTaskState& task, bool immediate);
    void AddMilitaryTask(BaseTaskState& task);
    bool IsWartimeOrMilitary(const std::string& taskId) const;
    void ShowAideText(std::vector<std::string> keys, std::function<void()> onShown = {},
                      bool disappointed = false);

    std::unique_ptr<GameSession> _session;
    Utils::Timer _turnTimer;
    Platform::Subscription _turnTimerUpdate;
    Platform::Subscription _turnTimerComplete;
    bool _isTurnActive = false;
    TimeLimit _timeLimit = TimeLimit::Standard;
    float _lastDeltaSeconds = 0;
    std::chrono::system_clock::time_point _lastPlaytimeUpdate;
    std::vector<std::string> _expiredTasks;

    std::unique_ptr<GameScreens> _ownScreens;
    std::unique_ptr<GameServices> _ownServices;
    std::unique_ptr<AideChannel> _ownAide;
    GameScreens* _screens;
    GameServices* _services;
    AideChannel* _aide;

    std::vector<Platform::RoutineHandle> _routines;
    std::function<void()> _saveSuccess;
    std::function<void()> _saveFailure;
    Platform::RoutineHandle _hideIndicator;
    std::function<void()> _gameplayViewsLoaded;
    std::function<void()> _mainMenuViewsLoaded;

    std::vector<std::pair<Platform::NodeRef, Platform::Graphic*>> _disabledGraphics;
    bool _hasDisabledGraphics = false;

    Lanthorn::Audio::SoundInterface _currentMusic;
    MusicType _currentMusicType = MusicType::Intro;
    std::array<std::int64_t, MUSIC_NAMES.size()> _lastMusicTime{};
    float _targetMusicVolume = 1;
    float _lastMusicVolume = 1;
};
