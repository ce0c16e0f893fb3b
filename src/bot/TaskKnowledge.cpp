/*
 * Looks up the right answers to the game's paperwork in the loaded content. Questions about the
 * desk start from the content id held by WhiteHouseView, while those about the paper in hand start
 * from the session's current task. Nothing is cached, so each answer follows the game's state at
 * the time of the call. When a link in the chain is missing, the result is none, empty, zero or
 * false instead of an error.
 */
#include "bot/TaskKnowledge.h"

#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/SpeechContent.h"
#include "core/BaseTaskState.h"
#include "core/DiplomacyTaskState.h"
#include "flow/Game.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"
#include "views/map/GameplayView.h"
#include "views/tasks/WhiteHouseView.h"

namespace {

const WhiteHouseView* OvalOffice() {
    return Platform::ViewManager::instance != nullptr
               ? Platform::ViewManager::instance->GetView<WhiteHouseView>()
               : nullptr;
}

// Null when there is no game, no current task, or no task found for its id; callers must check.
const BaseTaskState* Held() {
    if (Game::instance == nullptr) {
        return nullptr;
    }
    const GameSession& session = Game::instance->session();
    const auto current = session.currentTaskId();
    return current ? session.GetTask(*current) : nullptr;
}

} // namespace

std::optional<bool> TaskKnowledge::IsRightSpeechLine(const std::string& issue,
                                                     const std::string& line) const {
    const ContentManager* content = ContentManager::instance;
    const auto type = Utils::Util::TryParseEnum<IssueType>(issue);
    if (content == nullptr || Game::instance == nullptr || !type) {
        return std::nullopt;
    }
    for (const SpeechContent* speech : content->GetSpeeches(*type)) {
        // The content holds the line before ParseString has worked on it, so it is parsed first
        // and then compared exactly with the text on screen. The first match decides. No match
        // gives none, which is not the same as a wrong line.
        if (Game::instance->ParseString(speech->content()) == line) {
            return speech->answer() == SpeechContent::Answer::Correct;
        }
    }
    return std::nullopt;
}

std::optional<bool> TaskKnowledge::IsBadBillLine(int row) const {
    const WhiteHouseView* office = OvalOffice();
    const auto* bill =
        office != nullptr ? ContentManager::FindLoaded<BillTaskContent>(office->currentContentId()) : nullptr;
    // A bill with 4 policies answers for rows 0 to 3; rows -1 and 4 give none.
    if (bill == nullptr || row < 0 || static_cast<std::size_t>(row) >= bill->policies().size()) {
        return std::nullopt;
    }
    return bill->policies()[static_cast<std::size_t>(row)].type() == BillTaskContent::Policy::Type::Bad;
}

std::optional<bool> TaskKnowledge::LetterNeedsPresident() const {
    const WhiteHouseView* office = OvalOffice();
    const auto* letter = office != nullptr
                             ? ContentManager::FindLoaded<DiplomacyTaskContent>(office->currentContentId())
                             : nullptr;
    if (letter == nullptr) {
        return std::nullopt;
    }
    return letter->presidentOnly();
}

// The task's id doubles as the content's id. An empty list means that no request was found or that
// it names no forces, so it must not be read as NoIntervention.
std::vector<TaskKnowledge::ArmedForce> TaskKnowledge::RightForces() const {
    const BaseTaskState* task = Held();
    const auto* request =
        task != nullptr ? ContentManager::FindLoaded<MilitaryTaskContent>(task->id()) : nullptr;
    return request != nullptr ? request->armedForces() : std::vector<ArmedForce>{};
}

std::string TaskKnowledge::Destination() const {
    const BaseTaskState* task = Held();
    if (task == nullptr) {
        return {};
    }
    switch (task->type()) {
    case TaskType::Bill: {
        const auto* bill = ContentManager::FindLoaded<BillTaskContent>(task->id());
        // The enumerator's name serves as the building's name, so renaming a department changes
        // the destination.
        return bill != nullptr ? std::string(Utils::Util::EnumName(bill->department())) : std::string{};
    }
    case TaskType::Military:
        return "Defense";
    case TaskType::Diplomacy: {
        using Delegate = DiplomacyTaskState::SelectedDelegate;
        const auto* letter = dynamic_cast<const DiplomacyTaskState*>(task);
        // A letter with no delegate chosen yet ends up with an empty destination, as does a task
        // that is not a DiplomacyTaskState.
        const Delegate delegate = letter != nullptr ? letter->selectedDelegate() : Delegate::None;
        return delegate == Delegate::President          ? "Airport"
               : delegate == Delegate::SecretaryOfState ? "State"
                                                        : "";
    }
    }
    return {};
}

std::string TaskKnowledge::InHand() const {
    const BaseTaskState* task = Held();
    return task != nullptr ? task->id() : std::string{};
}

// Goes by the task's type alone and does not look at a signature.
bool TaskKnowledge::HoldsBill() const {
    const BaseTaskState* task = Held();
    return task != nullptr && task->type() == TaskType::Bill;
}

// Zero stands both for a count of none and for no map view.
int TaskKnowledge::MailWaiting() const {
    const GameplayView* map = Platform::ViewManager::instance != nullptr
                                  ? Platform::ViewManager::instance->GetView<GameplayView>()
                                  : nullptr;
    return map != nullptr ? map->lastMailCount() : 0;
}
