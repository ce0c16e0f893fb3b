/*
 * Runs the life of a turn: it starts or resumes one from the settings, fires its events as the
 * turn timer advances, ends it and leads through the intermission to the next. The session holds
 * the turn index, turn time, events and tasks, and the screens are told to follow. StartTurn arms
 * the timer, whose completion reaches EndTurn directly or, when untimed, once EndYear or a new
 * time limit asks for it. EndTurn launches EndOfTurnRoutine, which expires leftover tasks and
 * hands NextTurn to the intermission as its callback, closing the loop.
 */
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "flow/AideChannel.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "platform/routine/Waits.h"
#include "platform/service/Log.h"

namespace {

bool ValidTurn(int index) {
    return index >= 0 && index < static_cast<int>(Game::settings().turns.size());
}

} // namespace

// The index moves before it is checked, so after the last turn the session is left one past the
// end and no new turn starts. With 4 turns, index 3 becomes 4 and the function only logs. During a
// war the war turn advances as well.
void Game::NextTurn() {
    _session->setCurrentTurn(_session->currentTurn() + 1);
    if (_session->warState() == WarState::War) {
        _session->setWarTurn(_session->warTurn() + 1);
    }
    if (!ValidTurn(_session->currentTurn())) {
        Platform::Log::Error("No more turns!");
        return;
    }
    _screens->ShowHud();
    _screens->ShowMap();
    StartTurn(_session->currentTurn());
}

void Game::ApplyTurnScene(const Settings::Turn& turn) {
    _screens->SetBuildingsAvailable(turn.buildings);
    _screens->SetCongressIndicator(turn.buildings.capitol);
}

void Game::StartTurn(int turnIndex) {
    if (!ValidTurn(turnIndex)) {
        Platform::Log::Error("Turn index not valid!");
        return;
    }
    const Settings::Turn& turn = settings().turns[turnIndex];
    if (turn.clearMailbox) {
        _session->ClearMailbox();
    }
    if (turn.clearQueue) {
        _session->SetCurrentTask(std::nullopt);
        _session->ClearQueue();
    }
    _screens->EnableAllBuildingClicks();
    _screens->SetBuildingsAvailable(turn.buildings);
    _screens->PlaceAvatarAtWhiteHouse();
    _screens->SetCongressIndicator(turn.buildings.capitol);
    _screens->SetHudOptions(turn.hudOptions);
    // Events are loaded and the turn time zeroed before SaveGame, and events of a clockless turn
    // run after it, so the save is requested while the turn is still at its opening state.
    LoadScheduledEvents(turn.events);
    _turnTimer.Reset(static_cast<float>(turn.duration), false);
    _turnTimer.Start();
    _session->setTurnTime(0);
    SaveGame(0);
    if (turn.duration == -1) {
        ExecuteAllEvents();
    }
    onTurnStarted.Raise();
    _isTurnActive = true;
}

// Continues the session's current turn; the first argument is ignored. Unlike StartTurn it clears
// no tasks, loads no events, requests no save and does not raise onTurnStarted, because the
// session already carries that progress.
void Game::ResumeTurn(int, float turnTime) {
    if (!ValidTurn(_session->currentTurn())) {
        Platform::Log::Error("Turn index not valid!");
        return;
    }
    const Settings::Turn& turn = settings().turns[_session->currentTurn()];
    _screens->ShowMap();
    _screens->PlaceAvatar(_session->waypointID());
    ApplyTurnScene(turn);
    _screens->ShowHud();
    _screens->SetHudOptions(turn.hudOptions);
    _turnTimer.Reset(static_cast<float>(turn.duration), false);
    _turnTimer.Start();
    // The saved time goes in after Reset and Start, so that the turn continues from there. Events
    // already marked as fired are then skipped by the timer update.
    _turnTimer.setTime(turnTime);
    if (turn.duration == -1) {
        ExecuteAllEvents();
    }
    // An invitation that had fired but was not completed is shown again, unless agenda support has
    // reached its maximum. The loop stops at the first match, so one invitation at most comes
    // back.
    if (_session->agendaSupport() < static_cast<float>(settings().generalSettings.maxAgendaSupport)) {
        for (const auto& event : _session->gameEvents()) {
            if (event->type() == GameEventType::CongressInvitationEvent && event->hasFired() &&
                !event->isComplete()) {
                ShowCongressInvitation(true);
                break;
            }
        }
    }
    _session->setAvatar(_session->avatar());
    _session->setHouseSpeakerAvatar(_session->houseSpeakerAvatar());
    _session->setVpAvatar(_session->vpAvatar());
    _isTurnActive = true;
}

void Game::ExecuteAllEvents() {
    for (std::size_t i = 0; i < _session->gameEvents().size(); ++i) {
        ExecuteEvent(*_session->gameEvents()[i]);
    }
}

void Game::HandleTurnTimer_Update(Utils::Timer& timer) {
    // The update that lands exactly on the duration does no turn work; the end of the turn belongs
    // to the completion handler.
    if (timer.time() == timer.duration()) {
        return;
    }
    for (std::size_t i = 0; i < _session->gameEvents().size(); ++i) {
        EventState& event = *_session->gameEvents()[i];
        // The comparison is strict: an event set for 10 seconds fires on the first update later
        // than 10, and hasFired keeps it from firing again.
        if (!event.hasFired() && event.time() < timer.time()) {
            ExecuteEvent(event);
        }
    }
    _session->AddNewMailboxTasks();
    const int turn = _session->currentTurn();
    // Decay is scaled by the elapsed seconds, so it does not depend on the frame rate: two steps
    // of 0.5 change approval as much as one step of 1, limits aside.
    if (ValidTurn(turn) && settings().turns[turn].enableApprovalDecay) {
        _session->SetApproval(
            _session->approvalRating() + settings().generalSettings.approvalDecay * _lastDeltaSeconds, false);
    }
    _session->setTurnTime(timer.time());
}

// A year without a clock of its own (duration -1) ends as it always does, untimed or not.
void Game::HandleTurnTimer_Complete(Utils::Timer& timer) {
    if (_timeLimit == TimeLimit::Untimed && timer.duration() >= 0) {
        onYearAwaitsEnd.Raise();
        return;
    }
    EndTurn();
}

// The waiting state is derived from the timer and the limit rather than stored. Clearing
// _isTurnActive in EndTurn therefore also stops a second EndYear from ending the same turn twice.
bool Game::yearAwaitsEnd() const {
    return _isTurnActive && _timeLimit == TimeLimit::Untimed && _turnTimer.complete() &&
           _turnTimer.duration() >= 0;
}

bool Game::EndYear() {
    if (!yearAwaitsEnd()) {
        return false;
    }
    EndTurn();
    return true;
}

void Game::setTimeLimit(TimeLimit limit) {
    // Must be read before the limit changes, since yearAwaitsEnd depends on it. A year already
    // waiting ends at once when a timed limit is chosen, as its timer has completed and will not
    // end it later.
    const bool waited = yearAwaitsEnd();
    _timeLimit = limit;
    if (waited && limit != TimeLimit::Untimed) {
        EndTurn();
    }
}

void Game::EndTurn() {
    _isTurnActive = false;
    _turnTimer.Stop();
    Run(EndOfTurnRoutine());
    onTurnEnded.Raise();
}

// Bills carry over to the next turn, and ids without a task state are ignored. The same test picks
// the tasks to expire in EndOfTurnRoutine.
bool Game::HasExpiringTask() const {
    auto expires = [this](const std::string& id) {
        const BaseTaskState* task = _session->GetTask(id);
        return task && task->type() != TaskType::Bill;
    };
    if (const auto held = _session->currentTaskId(); held && expires(*held)) {
        return true;
    }
    for (const std::string& id : _session->playerTasks()) {
        if (expires(id)) {
            return true;
        }
    }
    return false;
}

// Everything that is not military, an unknown id included, gets the delegate value; the callers
// check that the task exists first. The result is added to approval, so its sign comes from the
// settings.
int Game::ExpiryPenalty(const std::string& taskId) const {
    const BaseTaskState* task = _session->GetTask(taskId);
    const auto& modifiers = settings().approvalModifiers;
    return task && task->type() == TaskType::Military ? modifiers.military.militaryFailed
                                                      : modifiers.diplomacy.delegateFail;
}

void Game::ShowIntermissionThenNextTurn(IntermissionType type) {
    _screens->ShowIntermission(type, [this] { NextTurn(); });
}

Platform::Routine Game::EndOfTurnRoutine() {
    // The intermission is looked up now because NextTurn will change the current turn. An invalid
    // index gives None.
    const int turnIndex = _session->currentTurn();
    const IntermissionType intermission =
        ValidTurn(turnIndex) ? settings().turns[turnIndex].intermission : IntermissionType::None;
    _screens->ShowHud();
    if (_aide->visible()) {
        _aide->Hide();
    }
    _screens->CancelWalk();
    _session->setTurnTime(_turnTimer.time());
    _session->ClearEvents();
    if (!HasExpiringTask()) {
        _screens->HideHud();
        _screens->HideMap();
        ShowIntermissionThenNextTurn(intermission);
        co_return;
    }
    co_await Platform::WaitEndOfFrame();
    // The message may outlive this routine, so it shares its flag; the waits only read it.
    auto shown = std::make_shared<bool>(false);
    bool* const isShown = shown.get();
    bool hidden = false;
    // Hiding counts only after the expiry message has been shown, so an earlier message going away
    // does not end the wait.
    Platform::Subscription whenHidden = _aide->onHidden.Subscribe([isShown, &hidden] {
        if (*isShown) {
            hidden = true;
        }
    });
    ShowAideText(
        {turnIndex == 1 ? "Aide_ExpireYear1" : "Aide_Expire"}, [shown] { *shown = true; }, true);
    Platform::WaitUntil aideHidden([&hidden] { return hidden; });
    co_await std::move(aideHidden);
    // Drops the subscription, whose handler refers to a local of this routine, as soon as the wait
    // is over.
    whenHidden = {};

    float penalty = 0;
    _expiredTasks.clear();
    const std::optional<std::string> held = _session->currentTaskId();
    if (held) {
        const BaseTaskState* task = _session->GetTask(*held);
        if (task && task->type() != TaskType::Bill) {
            _expiredTasks.push_back(*held);
            _screens->PlayHeldTaskExpiry();
            penalty += static_cast<float>(ExpiryPenalty(*held));
            PlaySwish(0.5f);
            co_await Platform::WaitSeconds(0.2f);
        }
    }
    // A copy, because the loop pauses between papers. It runs from the back to the front, and the
    // index doubles as the screen's slot number.
    const std::vector<std::string> queue = _session->playerTasks();
    for (int index = static_cast<int>(queue.size()) - 1; index >= 0; --index) {
        const BaseTaskState* task = _session->GetTask(queue[index]);
        if (task && task->type() != TaskType::Bill) {
            _expiredTasks.push_back(queue[index]);
            _screens->PlayQueueSlotExpiry(index);
            penalty += static_cast<float>(ExpiryPenalty(queue[index]));
            PlaySwish(0.5f);
            co_await Platform::WaitSeconds(0.2f);
        }
    }
    co_await Platform::WaitSeconds(0.5f);
    // The penalties are applied as one sum. A military task in hand and two queued diplomacy tasks
    // give militaryFailed plus twice delegateFail, after three pauses of 0.2 seconds and one of
    // 0.5.
    _session->SetApproval(_session->approvalRating() + penalty, true);
    co_await Platform::WaitSeconds(1.5f);
    if (_aide->visible()) {
        Platform::WaitUntil aideClosed([this] { return !_aide->visible(); });
        co_await std::move(aideClosed);
    }
    _screens->HideHud();
    _screens->HideMap();
    ShowIntermissionThenNextTurn(intermission);
    co_await Platform::WaitEndOfFrame();
    // Until here the expired tasks were only collected; they fail once the HUD and map have been
    // told to hide.
    FailExpiredTasks();
    // A held bill stays in hand. If the held task expired, the next one comes from the queue,
    // which FailExpiredTasks has already cleared of expired ids.
    if (held && std::find(_expiredTasks.begin(), _expiredTasks.end(), *held) != _expiredTasks.end()) {
        _session->SetCurrentTask(_session->DequeuePlayerTask());
    }
}

void Game::FailExpiredTasks() {
    const Settings::War& war = settings().warSettings;
    for (const std::string& id : _expiredTasks) {
        BaseTaskState* task = _session->GetTask(id);
        if (!task) {
            continue;
        }
        // The state is still read after RemovePlayerTask, so removal from the queue must leave the
        // task itself alive. War progress changes for military tasks and for loaded letters whose
        // war state is War; other failures leave it alone.
        task->setState(BaseTaskState::State::Failed);
        _session->RemovePlayerTask(id);
        if (task->type() == TaskType::Military) {
            _session->setEndWarProgress(_session->endWarProgress() + war.militaryFailed);
        } else if (const DiplomacyTaskContent* letter = ContentManager::FindLoaded<DiplomacyTaskContent>(id);
                   letter && letter->warState() == WarState::War) {
            _session->setEndWarProgress(_session->endWarProgress() + war.diplomacyFailed);
        }
    }
}
