/*
 * Moves task ids between the session's lists: the player's queue and current task, the mailbox
 * with its arrival buffer, and the batch of upcoming bills. The lists hold only ids, so code that
 * needs a task's kind, war state or progress looks up the loaded content or the state object by
 * id. Queue changes are made before their event is raised, so listeners see the new list. New
 * letters may wait in the buffer until AddNewMailboxTasks moves them over, and GetNextBill draws a
 * fresh batch once the last one is used up.
 */
#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "core/GameSession.h"
#include "core/SettingsManager.h"
#include "platform/service/Log.h"
#include "platform/service/Random.h"
#include "util/Util.h"

#include <algorithm>
#include <array>

namespace {

bool Contains(const GameSession::IdList& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// queue and current task

void GameSession::AddPlayerTask(const std::string& taskId, int index,
                                std::optional<TaskLocation> fromLocation) {
    const int size = static_cast<int>(_playerTasks.size());
    // A negative index or one past the end means append: with three tasks queued, -1 and 7 both
    // become 3. Listeners receive this resolved position, not the one asked for.
    const int used = index < 0 || index > size ? size : index;
    _playerTasks.insert(_playerTasks.begin() + used, taskId);
    onPlayerAddedTask.Raise(taskId, used, fromLocation);
}

void GameSession::RemovePlayerTaskAt(int index, std::optional<TaskLocation> fromLocation) {
    if (index < 0 || index >= static_cast<int>(_playerTasks.size())) {
        Platform::Log::Error("GameSession.RemovePlayerTaskAt: no queued task at index " +
                             std::to_string(index));
        return;
    }
    // Copied because the erase destroys the element and the event still needs its id.
    const std::string removed = _playerTasks[index];
    _playerTasks.erase(_playerTasks.begin() + index);
    onPlayerRemovedTask.Raise(removed, index, fromLocation);
}

// Removes the first match only, so a second copy of the same id stays queued. The event is raised
// even when nothing matched, with index -1, so listeners must accept that value.
int GameSession::RemovePlayerTask(const std::string& taskId, std::optional<TaskLocation> fromLocation) {
    const auto found = std::find(_playerTasks.begin(), _playerTasks.end(), taskId);
    int index = -1;
    if (found != _playerTasks.end()) {
        index = static_cast<int>(found - _playerTasks.begin());
        _playerTasks.erase(found);
    }
    onPlayerRemovedTask.Raise(taskId, index, fromLocation);
    return index;
}

std::optional<std::string> GameSession::DequeuePlayerTask(std::optional<TaskLocation> location) {
    if (_playerTasks.empty()) {
        return std::nullopt;
    }
    // This has to be a copy: RemovePlayerTask takes its id by reference and uses it after erasing,
    // when a reference to the front element would no longer name the removed task.
    const std::string front = _playerTasks.front();
    RemovePlayerTask(front, location);
    return front;
}

void GameSession::ClearQueue() {
    // Goes from the back so that each removal leaves the remaining indices valid; three tasks
    // raise removal events for 2, 1 and 0.
    for (int index = static_cast<int>(_playerTasks.size()) - 1; index >= 0; --index) {
        RemovePlayerTaskAt(index);
    }
}

void GameSession::SetCurrentTask(const std::optional<std::string>& taskId,
                                 std::optional<TaskLocation> fromLocation) {
    SessionValue::WriteString(General(), "currentTaskId", taskId.value_or(""));
    // The event carries the id read back from the document, so listeners get what later calls to
    // currentTaskId will return.
    onCurrentTaskChanged.Raise(currentTaskId(), fromLocation);
}

// Marks the task's state Complete before raising the event. The id stays current afterwards;
// putting another or none in hand takes a separate SetCurrentTask. An id without a state still
// raises the event.
void GameSession::CompleteCurrentTask() {
    const std::optional<std::string> taskId = currentTaskId();
    if (!taskId) {
        return;
    }
    if (BaseTaskState* task = GetTask(*taskId)) {
        task->setState(BaseTaskState::State::Complete);
    }
    onCurrentTaskCompleted.Raise(*taskId);
}

int GameSession::GetAvailableSlots(std::string_view taskId) const {
    // Loaded content decides the kind, with the session's state as fallback. An id known to
    // neither counts as non-military.
    const auto isMilitary = [this](std::string_view id) {
        if (const BaseTaskContent* content = ContentManager::FindLoaded<BaseTaskContent>(id)) {
            return content->type() == TaskType::Military;
        }
        const BaseTaskState* state = GetTask(id);
        return state && state->type() == TaskType::Military;
    };
    const Settings* settings = SettingsManager::instance ? &SettingsManager::instance->settings() : nullptr;
    const int reserved = settings ? settings->tasks.reservedMilitarySlots : 0;
    const int total = settings ? settings->tasks.maxQueuedTasks : 0;
    const std::optional<std::string> inHand = currentTaskId();
    const bool military = isMilitary(taskId);

    // Military tasks have the reserved slots and all other tasks share the rest; neither kind can
    // use the other's. With 5 in total and 2 reserved, a bill starts from 3, and two queued bills
    // plus one in hand leave 0. Without settings both limits are 0.
    int slots = military ? reserved : total - reserved;
    for (const auto& queued : _playerTasks) {
        if (isMilitary(queued) == military) {
            --slots;
        }
    }
    // The task in hand takes up a slot as well, though it is counted apart from the queue.
    if (inHand && isMilitary(*inHand) == military) {
        --slots;
    }
    return slots;
}

// mailbox

void GameSession::AddMailboxTask(const std::string& taskId, bool immediate) {
    (immediate ? _mailboxQueue : _mailboxToAdd).push_back(taskId);
}

// Appends the buffer behind the letters already waiting, keeping arrival order, and raises one
// event for the whole group.
void GameSession::AddNewMailboxTasks() {
    if (_mailboxToAdd.empty()) {
        return;
    }
    _mailboxQueue.insert(_mailboxQueue.end(), _mailboxToAdd.begin(), _mailboxToAdd.end());
    _mailboxToAdd.clear();
    onMailboxQueueChanged.Raise(_mailboxQueue);
}

std::string GameSession::DequeueMailboxTask() {
    if (_mailboxQueue.empty()) {
        Platform::Log::Error("GameSession.DequeueMailboxTask: the mailbox is empty");
        return {};
    }
    std::string oldest = _mailboxQueue.front();
    _mailboxQueue.erase(_mailboxQueue.begin());
    onMailboxQueueChanged.Raise(_mailboxQueue);
    return oldest;
}

void GameSession::ClearMailbox() {
    _mailboxToAdd.clear();
    _mailboxQueue.clear();
    onMailboxQueueChanged.Raise(_mailboxQueue);
}

// Each wartime letter waiting for the player becomes a peace letter drawn from those not yet
// completed. Letters the player already holds somewhere are not drawn again, and once the peace
// letters run out the remaining wartime letters leave the mailbox: a peacetime mailbox never holds
// one. The arrival buffer is treated like the mailbox, since it empties into it on the next tick.
void GameSession::ReplaceWartimeDiplomacy() {
    std::vector<std::string> peaceLetters;
    for (const auto& state : _diplomacyTasks) {
        const std::string id = state->id();
        const DiplomacyTaskContent* content = ContentManager::FindLoaded<DiplomacyTaskContent>(id);
        if (!content || content->warState() != WarState::Peace ||
            state->state() == BaseTaskState::State::Complete) {
            continue;
        }
        if (Contains(_mailboxQueue, id) || Contains(_mailboxToAdd, id) || Contains(_playerTasks, id) ||
            currentTaskId() == id) {
            continue;
        }
        peaceLetters.push_back(id);
    }

    bool removed = false;
    // The mailbox goes first, so its letters get first claim on the peace letters when there are
    // too few for both lists.
    for (IdList* list : {&_mailboxQueue, &_mailboxToAdd}) {
        IdList kept;
        for (const auto& id : *list) {
            const DiplomacyTaskContent* content = ContentManager::FindLoaded<DiplomacyTaskContent>(id);
            // Ids without loaded diplomacy content are kept, as are letters not tied to war.
            if (!content || content->warState() != WarState::War) {
                kept.push_back(id);
                continue;
            }
            if (peaceLetters.empty()) {
                removed = removed || list == &_mailboxQueue;
                continue;
            }
            const int drawn = Platform::Random::Range(0, static_cast<int>(peaceLetters.size()));
            // The replacement takes the wartime letter's place in the order. Erasing it from the
            // pool keeps it from being drawn twice, across both lists.
            kept.push_back(peaceLetters[drawn]);
            peaceLetters.erase(peaceLetters.begin() + drawn);
        }
        *list = std::move(kept);
    }
    if (removed) {
        onMailboxQueueChanged.Raise(_mailboxQueue);
    }
}

// bills

BillTaskState* GameSession::GetNextBill() {
    if (_nextBills.empty() && !DrawBillBatch()) {
        return nullptr;
    }
    // The result is used directly as an index, so the upper bound has to be exclusive.
    const int picked = Platform::Random::Range(0, static_cast<int>(_nextBills.size()));
    const std::string id = _nextBills[picked];
    _nextBills.erase(_nextBills.begin() + picked);
    for (const auto& bill : _billTasks) {
        if (bill->id() == id) {
            return bill.get();
        }
    }
    Platform::Log::Error("GameSession.GetNextBill: no bill state for '" + id + "'");
    return nullptr;
}

// Aims for eight bills, one per entry of the department order below. Candidates are bills outside
// the session's own issue whose state is still Available.
bool GameSession::DrawBillBatch() {
    struct Candidate {
        std::string id;
        DepartmentType department;
    };
    std::vector<Candidate> candidates;
    const IssueType ownIssue = issue();
    if (ContentManager::instance) {
        for (const BaseTaskContent* task : ContentManager::instance->GetTasks(TaskType::Bill)) {
            const auto& bill = static_cast<const BillTaskContent&>(*task);
            const BaseTaskState* state = GetTask(bill.id());
            if (bill.issue() != ownIssue && state && state->state() == BaseTaskState::State::Available) {
                candidates.push_back({bill.id(), bill.department()});
            }
        }
    }

    // Six departments get one pick each, then two more picks go to departments drawn at random,
    // which may repeat one of the six.
    const std::array<DepartmentType, 8> order = {
        DepartmentType::Defense,
        DepartmentType::Education,
        DepartmentType::Energy,
        DepartmentType::Health,
        DepartmentType::Security,
        DepartmentType::Treasury,
        static_cast<DepartmentType>(Platform::Random::Range(0, 6)),
        static_cast<DepartmentType>(Platform::Random::Range(0, 6)),
    };
    // Returns positions in candidates, valid only until the next erase, so it is called afresh for
    // each department.
    const auto ofDepartment = [&](DepartmentType department) {
        std::vector<std::size_t> indices;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (candidates[i].department == department) {
                indices.push_back(i);
            }
        }
        return indices;
    };
    for (const DepartmentType department : order) {
        std::vector<std::size_t> taken = ofDepartment(department);
        if (taken.empty()) {
            Platform::Log::Warning("No bills left for department " +
                                   std::string(Utils::Util::EnumName(department)) +
                                   ", choosing random department!");
            // Searches departments from value 0 up and stops at the first that still has a
            // candidate; the bill within it is then picked at random.
            for (int fallback = 0; fallback <= static_cast<int>(DepartmentType::Security) && taken.empty();
                 ++fallback) {
                taken = ofDepartment(static_cast<DepartmentType>(fallback));
            }
        }
        if (taken.empty()) {
            Platform::Log::Warning("No bills available!");
            return false;
        }
        // Picks a position in taken, which holds positions in candidates: if taken is {1, 4, 6}
        // and the draw is 1, candidate 4 is used.
        const std::size_t chosen = taken[Platform::Random::Range(0, static_cast<int>(taken.size()))];
        _nextBills.push_back(candidates[chosen].id);
        // Removing the candidate keeps a bill from entering the same batch twice.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    return true;
}
