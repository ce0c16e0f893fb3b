/*
 * Turns a turn's scheduled events into tasks, aide messages, congress invitations and wars.
 * LoadScheduledEvents rebuilds the session's event list from settings, and ExecuteEvent acts on
 * one event or postpones it while the map is not in front. Bills and diplomacy letters go to the
 * mailbox, while military tasks are offered through the aide. An invitation adds its own
 * expiration event to the same list, tied to it by event id. StartWar and EndWar announce the
 * change through the aide and switch the music when that message completes.
 */
#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "content/WarContent.h"
#include "flow/AideChannel.h"
#include "flow/AideMilitaryMessage.h"
#include "flow/AidePeaceMessage.h"
#include "flow/AideWarMessage.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "flow/GameServices.h"
#include "platform/service/Log.h"
#include "platform/service/Random.h"

#include <algorithm>
#include <string>

namespace {

// The list must not be empty, because an element is read from it regardless. Callers check for
// that first. The result is borrowed from the session, not owned.
template <typename T>
T* Draw(const std::vector<T*>& candidates) {
    return candidates[Platform::Random::Range(0, static_cast<int>(candidates.size()))];
}

// Cuts at each comma without trimming: "A,B" has its comma at 1, which gives "A", then the search
// restarts at 2 and gives "B". Empty text comes back as one empty key, so the result always has at
// least one element.
std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        keys.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return keys;
        }
        start = comma + 1;
    }
}

} // namespace

void Game::LoadScheduledEvents(const std::vector<Settings::ScheduledEvent>& scheduledEvents) {
    using Type = Settings::ScheduledEvent::Type;
    // Whatever is left from the previous turn goes first, so loading a turn twice does not double
    // its events.
    _session->ClearEvents();
    for (const Settings::ScheduledEvent& scheduled : scheduledEvents) {
        auto event = std::make_unique<EventState>();
        event->setTime(scheduled.time);
        // An empty id on a task event stands for a random pick, made when the event fires. The
        // aide case below reads the raw id instead, since there it holds a list of text keys.
        const std::string contentId = scheduled.contentId.empty() ? RANDOM_ID : scheduled.contentId;
        switch (scheduled.type) {
        case Type::Bill:
        case Type::Diplomacy:
        case Type::Military:
            event->setType(GameEventType::TaskEvent);
            event->setTaskType(scheduled.type == Type::Bill        ? TaskType::Bill
                               : scheduled.type == Type::Diplomacy ? TaskType::Diplomacy
                                                                   : TaskType::Military);
            event->setContentId(contentId);
            break;
        case Type::War:
            event->setType(GameEventType::WarEvent);
            break;
        case Type::Congress:
            event->setType(GameEventType::CongressInvitationEvent);
            break;
        case Type::Aide:
            event->setType(GameEventType::AideEvent);
            event->setContentId(scheduled.contentId);
            break;
        }
        AddEvent(std::move(event));
    }
}

EventState& Game::AddEvent(std::unique_ptr<EventState> event) {
    return _session->AddEvent(std::move(event));
}

void Game::ExecuteEvent(EventState& event) {
    // The event stays unfired and only its time moves on by one, so the turn timer tries it again
    // later. An event due at 10 and met at 10.3 becomes due at 11.
    if (!_screens->isMapActive() || _screens->isZoomingToBuilding()) {
        event.setTime(event.time() + 1);
        Platform::Log::Info("Delaying event until player exits building!");
        return;
    }
    event.setHasFired(true);
    const Settings& rules = settings();
    const float maxAgenda = static_cast<float>(rules.generalSettings.maxAgendaSupport);
    switch (event.type()) {
    case GameEventType::AideEvent:
        event.setIsComplete(true);
        ShowAideText(SplitKeys(event.contentId()));
        break;
    case GameEventType::WarEvent:
        event.setIsComplete(true);
        StartWar(std::nullopt);
        break;
    case GameEventType::CongressExpirationEvent:
        event.setIsComplete(true);
        // The invitation may no longer be in the session. The Capitol is closed in either case.
        if (EventState* invitation = _session->GetEvent(event.otherId())) {
            invitation->setIsComplete(true);
        }
        HideCongressInvitation();
        break;
    case GameEventType::CongressInvitationEvent:
        // An invitation stays incomplete until it is accepted or expires, and ResumeTurn relies on
        // that to reopen it. With agenda support already at its maximum no invitation is made and
        // a random bill arrives instead.
        if (_session->agendaSupport() < maxAgenda) {
            const int invitationId = event.id();
            _session->setCurrentCongressInviteId(invitationId);
            ShowCongressInvitation(false);
            auto expiration = std::make_unique<EventState>();
            expiration->setType(GameEventType::CongressExpirationEvent);
            expiration->setOtherId(invitationId);
            // Counted from the turn timer, not from the event's own due time, which may have been
            // postponed: shown at 20 with a duration of 30, the invitation expires once the timer
            // passes 50.
            expiration->setTime(_turnTimer.time() +
                                static_cast<float>(rules.generalSettings.congressInviteDuration));
            AddEvent(std::move(expiration));
        } else {
            event.setIsComplete(true);
            AddRandomTask(TaskType::Bill, false);
        }
        break;
    case GameEventType::TaskEvent:
        event.setIsComplete(true);
        // In peace a military event becomes a bill or a diplomacy letter, and its content id is
        // ignored. With militaryBillChance at 0.3, a draw of 0.2 gives a bill and 0.7 a letter.
        if (event.taskType() == TaskType::Military && _session->warState() == WarState::Peace) {
            AddRandomTask(Platform::Random::Value() < rules.tasks.militaryBillChance ? TaskType::Bill
                                                                                     : TaskType::Diplomacy,
                          false);
        } else if (event.contentId() == RANDOM_ID) {
            AddRandomTask(event.taskType(), false);
        } else {
            AddTaskByID(event.contentId(), false);
        }
        break;
    }
}

void Game::AddTaskByID(const std::string& id, bool immediate) {
    BaseTaskState* task = _session->GetTask(id);
    if (!task) {
        Platform::Log::Error("Unable to find task with id '" + id + "'!");
        return;
    }
    switch (task->type()) {
    case TaskType::Bill:
        AddBillTask(*task, immediate);
        break;
    case TaskType::Diplomacy:
        AddDiplomacyTask(*task, immediate);
        break;
    case TaskType::Military:
        AddMilitaryTask(*task);
        break;
    }
}

// The mailbox receives just the id; the state change is made on the session's own task object.
void Game::AddBillTask(BaseTaskState& task, bool immediate) {
    task.setState(BaseTaskState::State::Ready);
    _session->AddMailboxTask(task.id(), immediate);
}

void Game::AddDiplomacyTask(BaseTaskState& task, bool immediate) {
    task.setState(BaseTaskState::State::Ready);
    _session->AddMailboxTask(task.id(), immediate);
}

// Neither the task's state nor the queue changes here; the content is handed to the aide as a
// message. A player with nothing in hand passes without a look at the free slots, because the
// check for a held task comes first.
void Game::AddMilitaryTask(BaseTaskState& task) {
    if (_session->currentTaskId() && _session->GetAvailableSlots(task.id()) <= 0) {
        // A player who fell behind, not a fault: the request is dropped.
        Platform::Log::Warning("Player queue is full!");
        return;
    }
    const auto* content = ContentManager::FindLoaded<MilitaryTaskContent>(task.id());
    if (!content) {
        Platform::Log::Error("Unable to find task with id '" + task.id() + "'!");
        return;
    }
    _aide->Show(std::make_unique<AideMilitaryMessage>(*content));
}

// Filters the session's tasks by turn, war state or issue, then hands the pick to the matching Add
// method. The immediate flag reaches bills and letters but has no effect on military tasks. When
// nothing fits, nothing is added.
void Game::AddRandomTask(TaskType type, bool immediate) {
    const Settings& rules = settings();
    switch (type) {
    case TaskType::Military: {
        std::vector<BaseTaskState*> candidates;
        for (BaseTaskState* task : _session->GetAvailableTasks(TaskType::Military)) {
            const auto* content = ContentManager::FindLoaded<MilitaryTaskContent>(task->id());
            // A task with warTurn 3 can be drawn from turn index 3 onwards, not before.
            if (content && content->warTurn() <= _session->currentTurn()) {
                candidates.push_back(task);
            }
        }
        if (candidates.empty()) {
            Platform::Log::Error("No available military tasks to add!");
            return;
        }
        AddMilitaryTask(*Draw(candidates));
        return;
    }
    case TaskType::Diplomacy: {
        const WarState warState = _session->warState();
        // Once progress reaches the threshold, the draw is limited to letters that end the war,
        // unless the player already has one in hand or queued. With a threshold of 10, progress 9
        // still draws ordinary wartime letters and 10 draws war-ending ones.
        const bool onlyEndWar = warState == WarState::War &&
                                _session->endWarProgress() >= rules.warSettings.endWarThreshold &&
                                !hasEndWarDiplomacy();
        std::vector<BaseTaskState*> candidates;
        for (BaseTaskState* task : _session->GetAvailableTasks(TaskType::Diplomacy)) {
            const auto* content = ContentManager::FindLoaded<DiplomacyTaskContent>(task->id());
            if (!content || content->warState() != warState) {
                continue;
            }
            // The comparison works both ways: war-ending letters are kept out until they are
            // wanted, and ordinary ones are kept out from then on. In peace the flag is not looked
            // at.
            if (warState == WarState::War && content->endWar() != onlyEndWar) {
                continue;
            }
            candidates.push_back(task);
        }
        if (candidates.empty()) {
            Platform::Log::Error("No available diplomacy tasks to add!");
            return;
        }
        AddDiplomacyTask(*Draw(candidates), immediate);
        return;
    }
    case TaskType::Bill: {
        // With full agenda support, a random share of the bills is matched to the player's issue.
        // A failed draw or an empty match falls through to the session's next bill.
        if (_session->agendaSupport() >= static_cast<float>(rules.generalSettings.maxAgendaSupport) &&
            Platform::Random::Value() < rules.generalSettings.billAgendaChance) {
            std::vector<BaseTaskState*> candidates;
            for (const auto& bill : _session->billTasks()) {
                const auto* content = ContentManager::FindLoaded<BillTaskContent>(bill->id());
                if (bill->state() == BaseTaskState::State::Available && content &&
                    content->issue() == _session->issue()) {
                    candidates.push_back(bill.get());
                }
            }
            if (!candidates.empty()) {
                AddBillTask(*Draw(candidates), immediate);
                return;
            }
            Platform::Log::Warning("No available bills that match player's agenda!");
        }
        // Running out of bills is not reported; the request simply adds nothing.
        if (BillTaskState* bill = _session->GetNextBill()) {
            AddBillTask(*bill, immediate);
        }
        return;
    }
    }
}

// Looks at the task in hand and the queue, not the mailbox. An id without diplomacy content, such
// as a bill's, counts as not ending the war.
bool Game::hasEndWarDiplomacy() const {
    auto endsWar = [](const std::string& id) {
        const auto* content = ContentManager::FindLoaded<DiplomacyTaskContent>(id);
        return content && content->endWar();
    };
    if (const auto held = _session->currentTaskId(); held && endsWar(*held)) {
        return true;
    }
    for (const std::string& id : _session->playerTasks()) {
        if (endsWar(id)) {
            return true;
        }
    }
    return false;
}

// Unless silent, the Capitol is opened by a callback given to ShowAideText rather than here.
// ResumeTurn passes true to restore the building without repeating the message.
void Game::ShowCongressInvitation(bool silent) {
    auto open = [this] {
        _screens->SetBuildingAvailable(DepartmentType::Capitol, true);
        _screens->SetCongressIndicator(true);
    };
    if (silent) {
        open();
    } else {
        ShowAideText({"Aide_CongressInvitation"}, open);
    }
}

// An id of -1 means that no invitation is pending, so a second call does nothing. The screens are
// left as they are.
void Game::AcceptCongressInvitation() {
    const int id = _session->currentCongressInviteId();
    if (id == -1) {
        return;
    }
    if (EventState* invitation = _session->GetEvent(id)) {
        invitation->setIsComplete(true);
    }
    _session->setCurrentCongressInviteId(-1);
}

void Game::HideCongressInvitation() {
    _screens->SetBuildingAvailable(DepartmentType::Capitol, false);
    _screens->SetCongressIndicator(false);
}

// An id that is absent or matches no war leads to a pick from the loaded wars. The session's war
// state is not changed here.
void Game::StartWar(const std::optional<std::string>& id) {
    if (!ContentManager::instance) {
        return;
    }
    const WarContent* war = id ? ContentManager::instance->GetWar(*id) : nullptr;
    const auto& wars = ContentManager::instance->GetWars();
    if (!war) {
        if (wars.empty()) {
            Platform::Log::Error("No wars to start!");
            return;
        }
        war = &wars[Platform::Random::Range(0, std::max(1, static_cast<int>(wars.size()) - 1))];
    }
    auto message = std::make_unique<AideWarMessage>(*war);
    // The callback has to be attached before Show takes ownership of the message.
    message->onComplete = [this](AideMessage&) { PlayMusic(MusicType::GameWarTime); };
    _aide->Show(std::move(message));
}

// Bills, peacetime letters and unknown ids give false. A military task counts whatever the war
// state is.
bool Game::IsWartimeOrMilitary(const std::string& taskId) const {
    const BaseTaskState* task = _session->GetTask(taskId);
    if (!task) {
        return false;
    }
    if (task->type() == TaskType::Military) {
        return true;
    }
    const auto* letter = ContentManager::FindLoaded<DiplomacyTaskContent>(taskId);
    return task->type() == TaskType::Diplomacy && letter && letter->warState() == WarState::War;
}

// The end turn is stored before the statistics read it back. Wartime work leaves the queue before
// the hand is refilled from it, so the task that moves up is one that outlived the war.
void Game::EndWar(const std::string& id) {
    _session->setWarTurn(-1);
    _session->setWarEndTurn(_session->currentTurn());
    if (_services->isUserLoggedIn()) {
        _services->SetStatistic("War Resolved", "Yes");
        _services->SetStatistic("War Resolved On Turn", std::to_string(_session->warEndTurn()));
    }
    const std::vector<std::string> queue = _session->playerTasks();
    // Runs from the back because each removal shifts the later slots down. If slots 0 and 1 both
    // match, removing 1 and then 0 is right; going forwards, the old slot 1 would sit at 0 by the
    // time index 1 was removed.
    for (int index = static_cast<int>(queue.size()) - 1; index >= 0; --index) {
        if (IsWartimeOrMilitary(queue[index])) {
            _session->RemovePlayerTaskAt(index);
        }
    }
    if (const auto held = _session->currentTaskId(); held && IsWartimeOrMilitary(*held)) {
        _session->SetCurrentTask(_session->DequeuePlayerTask());
    }
    _session->ReplaceWartimeDiplomacy();
    auto message = std::make_unique<AidePeaceMessage>(ContentManager::FindLoaded<DiplomacyTaskContent>(id));
    message->onComplete = [this](AideMessage&) { PlayMusic(MusicType::GamePeaceTime); };
    _aide->Show(std::move(message));
}
