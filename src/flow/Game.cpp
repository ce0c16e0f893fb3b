/*
 * Drives the controller's long-running work: saving, play time, swapping view sets, starting,
 * resuming and ending a game, and sending text to the aide. Anything that must wait goes through
 * Run as a coroutine on the engine's scheduler, and the handles are kept so that the destructor
 * can stop what is left. Screens, services and aide are reached through pointers that fall back to
 * built-in objects, so callers need no null checks. Completion callbacks are kept in members
 * because the work that calls them ends after the requesting method has returned.
 */
#include "flow/Game.h"

#include "audio/SoundManager.h"
#include "content/ContentManager.h"
#include "core/SettingsManager.h"
#include "flow/AideChannel.h"
#include "flow/AideTextMessage.h"
#include "flow/GameScreens.h"
#include "flow/GameServices.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/service/Random.h"
#include "platform/service/TimeSpan.h"
#include "platform/ui/Graphic.h"
#include "platform/view/BaseView.h"
#include "platform/view/ViewManager.h"

#include <algorithm>

namespace {

// Releases loaded assets nothing refers to any more, once a view set has been swapped.
void ReleaseUnusedAssets() {
    if (Platform::Engine::instance) {
        Lanthorn::Audio::SoundManager::UnloadAllInactiveClips(false);
    }
}

} // namespace

Game::Game()
    : _session(std::make_unique<GameSession>()), _turnTimer(0, false, false),
      _lastPlaytimeUpdate(std::chrono::system_clock::now()), _ownScreens(std::make_unique<GameScreens>()),
      _ownServices(std::make_unique<GameServices>()), _ownAide(std::make_unique<NoAide>()),
      _screens(_ownScreens.get()), _services(_ownServices.get()), _aide(_ownAide.get()) {
    instance = this;
    _turnTimerComplete =
        _turnTimer.onComplete.Subscribe([this](Utils::Timer& timer) { HandleTurnTimer_Complete(timer); });
    _turnTimerUpdate =
        _turnTimer.onUpdate.Subscribe([this](Utils::Timer& timer) { HandleTurnTimer_Update(timer); });
}

Game::~Game() {
    // The routines hold this controller and run on the engine's scheduler, so one left running
    // would resume on a destroyed object.
    for (const Platform::RoutineHandle& routine : _routines) {
        routine.Stop();
    }
    // Another controller may have registered itself since; its registration must survive this
    // one's destruction.
    if (instance == this) {
        instance = nullptr;
    }
}

const Settings& Game::settings() {
    // Static, so the returned reference stays valid when no settings manager exists.
    static const Settings empty;
    return SettingsManager::instance ? SettingsManager::instance->settings() : empty;
}

void Game::setSession(std::unique_ptr<GameSession> session) {
    if (session) {
        // The assignment destroys the old session before listeners hear of the new one, so
        // references obtained earlier from session() must not be used in a handler. A null
        // argument keeps the current session and raises nothing.
        _session = std::move(session);
        onSessionReplaced.Raise(*_session);
    }
}

void Game::setScreens(GameScreens* screens) {
    _screens = screens ? screens : _ownScreens.get();
}

void Game::setAide(AideChannel* aide) {
    _aide = aide != nullptr ? aide : _ownAide.get();
}

void Game::setServices(GameServices* services) {
    _services = services ? services : _ownServices.get();
}

// The year's clock, and the approval decay that runs with it, move at the time limit's pace.
void Game::Tick(float deltaSeconds) {
    // The scaled step is stored before the timer runs, so that code triggered by the update reads
    // this frame's value and not the previous one.
    _lastDeltaSeconds = deltaSeconds * ClockRate(_timeLimit);
    _turnTimer.Update(_lastDeltaSeconds);
}

Platform::RoutineHandle Game::Run(Platform::Routine routine) {
    // Without an engine the routine is dropped and an empty handle returned, so nothing after its
    // first wait happens: SaveGame(2) would not save, whereas SaveGame(0) does not pass through
    // here to save.
    if (!Platform::Engine::instance) {
        Platform::Log::Error("Game: no engine runs the game's routines.");
        return {};
    }
    // Finished handles are dropped on each start, which keeps the list from growing over a long
    // run.
    std::erase_if(_routines, [](const Platform::RoutineHandle& handle) { return !handle.running(); });
    Platform::RoutineHandle handle = Platform::Engine::instance->routines().Start(std::move(routine));
    if (handle.running()) {
        _routines.push_back(handle);
    }
    return handle;
}

void Game::LeaveBuilding(bool saveGame) {
    if (_aide->queuedMessageCount() > 0) {
        Run(LeaveBuildingRoutine());
    } else if (saveGame) {
        SaveGame(2);
    }
}

Platform::Routine Game::LeaveBuildingRoutine() {
    // The flag lives in the coroutine's frame, which lasts across the wait, so both lambdas can
    // hold it by reference. The subscription is a local for the same reason: it has to last until
    // the aide has left.
    bool hidden = false;
    Platform::Subscription subscription = _aide->onHidden.Subscribe([&hidden] { hidden = true; });
    Platform::WaitUntil aideHidden([&hidden] { return hidden; });
    co_await std::move(aideHidden);
    SaveGame(0);
}

void Game::SaveGame(float delay, std::function<void()> onSuccess, std::function<void()> onFailure) {
    // One pair of callbacks is remembered. Each call replaces it, and a call without callbacks
    // clears the pair of the save before.
    _saveSuccess = std::move(onSuccess);
    _saveFailure = std::move(onFailure);
    if (delay != 0) {
        Run(SaveRoutine(delay));
    } else {
        SaveNow();
    }
}

Platform::Routine Game::SaveRoutine(float delay) {
    co_await Platform::WaitSeconds(delay);
    SaveNow();
}

void Game::SaveNow() {
    _screens->ShowSavingIndicator();
    _services->Save(
        *_session,
        [this] {
            if (_saveSuccess) {
                _saveSuccess();
            }
            // A countdown left from an earlier save is stopped first; otherwise it could hide the
            // indicator less than two seconds after this save finished.
            _hideIndicator.Stop();
            _hideIndicator = Run(HideSavingIndicatorRoutine());
            if (_services->isUserLoggedIn()) {
                _services->CommitStatistics();
            }
        },
        [this] {
            if (_saveFailure) {
                _saveFailure();
            }
            _hideIndicator.Stop();
            _hideIndicator = Run(HideSavingIndicatorRoutine());
        });
}

Platform::Routine Game::HideSavingIndicatorRoutine() {
    co_await Platform::WaitSeconds(2);
    _screens->HideSavingIndicator();
    _hideIndicator = {};
}

void Game::UpdatePlaytime() {
    const auto now = std::chrono::system_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - _lastPlaytimeUpdate);
    const Platform::TimeSpan played =
        Platform::TimeSpan::Parse(_session->playtime()).value_or(Platform::TimeSpan());
    // A time span counts in units of 100 nanoseconds, hence the division: 1.5 seconds are
    // 1,500,000,000 ns and become 15,000,000 units. Stored play time that does not parse counts as
    // zero.
    const Platform::TimeSpan total = played + Platform::TimeSpan(elapsed.count() / 100);
    _session->setPlaytime(total.ToString());
    // Moving the mark to the same instant used for the sum means no interval is counted twice or
    // lost between updates.
    _lastPlaytimeUpdate = now;
    Platform::Log::Info("Playtime is now: " + total.ToString());
}

void Game::RandomizeSpeakerAndVp() {
    const AvatarType player = _session->avatar();
    // Draws from an inclusive range without the player's avatar. With player 3 the speaker comes
    // from 0, 1, 2, 4 and 5, and the vice president from all of 6 to 11. The two ranges do not
    // overlap, so the three avatars always differ, and at most one of six values is removed, so
    // the list is never empty.
    auto draw = [player](int first, int last) {
        std::vector<AvatarType> avatars;
        for (int value = first; value <= last; ++value) {
            if (static_cast<AvatarType>(value) != player) {
                avatars.push_back(static_cast<AvatarType>(value));
            }
        }
        return avatars[Platform::Random::Range(0, static_cast<int>(avatars.size()))];
    };
    _session->setHouseSpeakerAvatar(draw(0, 5));
    _session->setVpAvatar(draw(6, 11));
}

void Game::LoadGameplayViews(std::function<void()> onComplete) {
    // Stored in a member because the routine receives only a pointer to it and calls it frames
    // later.
    _gameplayViewsLoaded = std::move(onComplete);
    GameScreens::ViewSets sets = _screens->viewSets();
    Run(SwapViewsRoutine(std::move(sets.menu), std::move(sets.map), std::move(sets.gameplay),
                         &_gameplayViewsLoaded));
}

void Game::LoadMainMenuViews(std::function<void()> onComplete) {
    _mainMenuViewsLoaded = std::move(onComplete);
    GameScreens::ViewSets sets = _screens->viewSets();
    std::vector<std::string> unload = std::move(sets.map);
    unload.insert(unload.end(), sets.gameplay.begin(), sets.gameplay.end());
    Run(SwapViewsRoutine(std::move(unload), {}, std::move(sets.menu), &_mainMenuViewsLoaded));
}

Platform::Routine Game::SwapViewsRoutine(std::vector<std::string> unload, std::vector<std::string> mapView,
                                         std::vector<std::string> midViews, std::function<void()>* loaded) {
    co_await Platform::WaitEndOfFrame();
    if (Platform::ViewManager* views = Platform::ViewManager::instance) {
        views->UnloadViews(unload);
    }
    co_await Platform::WaitEndOfFrame();
    auto done = [loaded] {
        ReleaseUnusedAssets();
        // The member is emptied before the callback runs, so the callback is called once and may
        // itself request another load without its new callback being wiped.
        if (auto callback = std::exchange(*loaded, nullptr)) {
            callback();
        }
    };
    Platform::ViewManager* views = Platform::ViewManager::instance;
    // Completion is reported even with no view manager; a routine waiting for the views would
    // otherwise never continue.
    if (!views) {
        done();
        co_return;
    }
    // The map gets an empty callback, so completion is tied to the middle canvas load alone, which
    // is requested last.
    if (!mapView.empty()) {
        views->LoadViews({}, "BackCanvas", mapView);
    }
    views->LoadViews(done, "MidCanvas", midViews);
}

void Game::StartNewGame(AvatarType avatar) {
    _session->setAvatar(avatar);
    _session->setGender(static_cast<int>(avatar) < static_cast<int>(AvatarType::Avatar6) ? GenderType::Female
                                                                                         : GenderType::Male);
    // Has to follow setAvatar, since the draw reads the player's avatar from the session to
    // exclude it.
    RandomizeSpeakerAndVp();
    const std::vector<std::string> nations =
        ContentManager::instance ? ContentManager::instance->GetWarNationIds() : std::vector<std::string>();
    // With no content loaded or no nations listed, the session keeps the war nation it already
    // has.
    if (!nations.empty()) {
        _session->setWarNationId(nations[Platform::Random::Range(0, static_cast<int>(nations.size()))]);
    }
    _screens->ShowLoading();
    StartFirstTurn();
}

void Game::StartFirstTurn() {
    Run(StartFirstTurnRoutine());
}

Platform::Routine Game::StartFirstTurnRoutine() {
    // Shared with the callback, which is stored outside this routine and can outlast it if the
    // routine is stopped. The raw pointer in the wait condition is valid because this frame holds
    // a share too.
    auto loaded = std::make_shared<bool>(false);
    bool* const isLoaded = loaded.get();
    LoadGameplayViews([loaded] { *loaded = true; });
    Platform::WaitUntil viewsLoaded([isLoaded] { return *isLoaded; });
    co_await std::move(viewsLoaded);
    _screens->HideLoading();
    auto hidden = std::make_shared<bool>(false);
    bool* const isHidden = hidden.get();
    _screens->ShowIntermission(IntermissionType::Opening, [hidden] { *hidden = true; });
    Platform::WaitUntil intermissionHidden([isHidden] { return *isHidden; });
    co_await std::move(intermissionHidden);
    _screens->ShowMap();
    // The map gets a full frame before the first turn starts, and the turn gets another before the
    // HUD appears.
    co_await Platform::WaitFrame();
    co_await Platform::WaitEndOfFrame();
    NextTurn();
    co_await Platform::WaitFrame();
    co_await Platform::WaitEndOfFrame();
    _screens->ShowHud();
}

void Game::ResumeGame() {
    // The turn resumes inside the callback, so its clock does not continue from the saved time
    // until the gameplay views are loaded.
    LoadGameplayViews([this] {
        if (_services->isUserLoggedIn()) {
            _services->StartHeartbeat();
        }
        _screens->HideLoading();
        ResumeTurn(_session->currentTurn(), _session->turnTime());
    });
}

void Game::EndGame() {
    // The term is over at once: nothing may restart its clock or decay its approval any more.
    _isTurnActive = false;
    _turnTimer.Stop();
    Run(EndGameRoutine());
}

Platform::Routine Game::EndGameRoutine() {
    _screens->HideAllViews();
    co_await Platform::WaitEndOfFrame();
    // Stopped a second time because other code may have started the clock during the wait for the
    // end of the frame.
    _turnTimer.Stop();
    _screens->ShowHud();
    _screens->SetHudOptions(Settings::Turn::HudOptions{false, true, true});
    UpdatePlaytime();
    _screens->ShowEndScreen();
    _screens->ShowHud();
}

void Game::Replay() {
    Run(ReplayRoutine());
}

Platform::Routine Game::ReplayRoutine() {
    _screens->HideAllViews();
    co_await Platform::WaitEndOfFrame();
    _screens->ShowLoading();
    auto loaded = std::make_shared<bool>(false);
    bool* const isLoaded = loaded.get();
    LoadMainMenuViews([loaded] { *loaded = true; });
    Platform::WaitUntil viewsLoaded([isLoaded] { return *isLoaded; });
    co_await std::move(viewsLoaded);
    _screens->HideLoading();
    _screens->ShowTitleMenu(true);
}

void Game::DisableGraphicsInViews(const Platform::BaseView* ignore) {
    if (_hasDisabledGraphics) {
        Platform::Log::Error(
            "You must call EnableGraphicsInViews() before calling DisableGraphicsInViews() again!");
        return;
    }
    // Set even when there is no view manager, so each successful call still pairs with one
    // EnableGraphicsInViews.
    _hasDisabledGraphics = true;
    if (!Platform::ViewManager::instance) {
        return;
    }
    for (Platform::BaseView* view : Platform::ViewManager::instance->GetAllViews()) {
        if (view == ignore || !view->node().activeInHierarchy()) {
            continue;
        }
        for (Platform::Graphic* graphic : view->node().GetComponentsInChildren<Platform::Graphic>(true)) {
            // Only graphics that are enabled and not fully transparent are switched off and
            // recorded, so restoring does not turn on one that was already disabled.
            if (graphic->enabled() && graphic->alpha() > 0) {
                graphic->setEnabled(false);
                _disabledGraphics.emplace_back(graphic->node().ref(), graphic);
            }
        }
    }
}

void Game::EnableGraphicsInViews() {
    if (!_hasDisabledGraphics) {
        Platform::Log::Info("No graphics have been disabled previously!");
        return;
    }
    for (auto& [node, graphic] : _disabledGraphics) {
        // A view may have been unloaded in the meantime. The raw graphic pointer is used only
        // while the reference to its node still resolves.
        if (node) {
            graphic->setEnabled(true);
        }
    }
    _disabledGraphics.clear();
    _hasDisabledGraphics = false;
}

void Game::ShowAideText(std::vector<std::string> keys, std::function<void()> onShown, bool disappointed) {
    auto message = std::make_unique<AideTextMessage>(std::move(keys),
                                                     disappointed ? AideMessage::Expression::Disappointed
                                                                  : AideMessage::Expression::Neutral);
    if (onShown) {
        message->onComplete = [onShown = std::move(onShown)](AideMessage&) { onShown(); };
    }
    _aide->Show(std::move(message));
}
