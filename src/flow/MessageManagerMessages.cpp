/*
 * Defines the tutorial messages that MessageManager queues on the aide. A message stores its
 * tutorial, text key and expression, but nothing of the situation that caused it. IsStillValid
 * reads that situation afresh through the helpers below, which go through Game::instance and cope
 * with there being no game. Complete writes the flag that completed() reads, so a second queued
 * copy of a message becomes invalid once the first has completed.
 */
#include "core/GameSession.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "flow/MessageManager.h"

#include <utility>

namespace {

// Fetched anew on each call, since the game can replace its session while a message waits.
const GameSession* Session() {
    return Game::instance ? &Game::instance->session() : nullptr;
}

bool IntermissionUp() {
    return Game::instance && Game::instance->screens().isIntermissionUp();
}

float ApprovalFraction() {
    const float maximum = static_cast<float>(Game::settings().generalSettings.maxApprovalRating);
    // Gives 0 without a session or with a maximum of zero or less, which also avoids dividing by
    // zero. A rating of 25 out of 100 gives 0.25.
    return Session() && maximum > 0 ? Session()->approvalRating() / maximum : 0;
}

// Null when there is no session, no current task, or no task found for the current id.
const BaseTaskState* HeldTask() {
    const GameSession* session = Session();
    const auto held = session ? session->currentTaskId() : std::nullopt;
    return held ? session->GetTask(*held) : nullptr;
}

bool HoldsLetterFor(DiplomacyTaskState::SelectedDelegate delegate) {
    // The cast gives null both for a missing task and for a task of another kind, so either case
    // ends in false.
    const auto* letter = dynamic_cast<const DiplomacyTaskState*>(HeldTask());
    return letter && letter->selectedDelegate() == delegate;
}

} // namespace

MessageManager::TutorialMessage::TutorialMessage(Tutorial tutorial, std::string key, Expression expression)
    : AideTextMessage({std::move(key)}, expression), _tutorial(tutorial) {}

// The flag goes to the session that is current at this moment. If that session has no state for
// the tutorial, nothing is recorded and the tutorial stays open.
void MessageManager::TutorialMessage::Complete() {
    AideTextMessage::Complete();
    if (TutorialState* state = Session() ? Session()->GetTutorial(_tutorial) : nullptr) {
        state->setIsCompleted(true);
    }
}

bool MessageManager::TutorialMessage::completed() const {
    return IsCompleted(_tutorial);
}

MessageManager::BillTutorialMessage::BillTutorialMessage()
    : TutorialMessage(Tutorial::Bills, "Aide_Laws", Expression::Neutral) {}

// Repeats the conditions of HandleCurrentTaskChanged, because the player may have put the bill
// down or an intermission may have come up since the message was queued.
bool MessageManager::BillTutorialMessage::IsStillValid() {
    const BaseTaskState* held = HeldTask();
    return !completed() && held && held->type() == TaskType::Bill && !IntermissionUp();
}

MessageManager::PresidentDiplomacyTutorialMessage::PresidentDiplomacyTutorialMessage()
    : TutorialMessage(Tutorial::DiplomacyPresident, "Aide_DiplomacyAirport", Expression::Neutral) {}

// A letter for the other delegate makes this message invalid, even though a letter is still held.
bool MessageManager::PresidentDiplomacyTutorialMessage::IsStillValid() {
    return !completed() && HoldsLetterFor(DiplomacyTaskState::SelectedDelegate::President) &&
           !IntermissionUp();
}

MessageManager::StateDiplomacyTutorialMessage::StateDiplomacyTutorialMessage()
    : TutorialMessage(Tutorial::DiplomacyState, "Aide_DiplomacyState", Expression::Neutral) {}

bool MessageManager::StateDiplomacyTutorialMessage::IsStillValid() {
    return !completed() && HoldsLetterFor(DiplomacyTaskState::SelectedDelegate::SecretaryOfState) &&
           !IntermissionUp();
}

MessageManager::LowApprovalTutorialMessage::LowApprovalTutorialMessage()
    : TutorialMessage(Tutorial::LowApproval, "Aide_ApprovalLow", Expression::Disappointed) {}

bool MessageManager::LowApprovalTutorialMessage::IsStillValid() {
    const Settings::General& general = Game::settings().generalSettings;
    const float fraction = ApprovalFraction();
    // Valid within a band that excludes its lower end. With thresholds of 0.3 and 0.1, a fraction
    // of 0.2 passes, while 0.1 belongs to the zero approval message.
    return !completed() && fraction <= general.lowApprovalTutorialThreshold &&
           fraction > general.zeroApprovalMessageThreshold;
}

MessageManager::ZeroApprovalTutorialMessage::ZeroApprovalTutorialMessage()
    : TutorialMessage(Tutorial::ZeroApproval, "Aide_ApprovalZero", Expression::Disappointed) {}

bool MessageManager::ZeroApprovalTutorialMessage::IsStillValid() {
    return !completed() &&
           ApprovalFraction() <= Game::settings().generalSettings.zeroApprovalMessageThreshold;
}

MessageManager::MaxAgendaMessage::MaxAgendaMessage()
    : TutorialMessage(Tutorial::MaxAgenda, "Aide_Supported", Expression::Neutral) {}

bool MessageManager::MaxAgendaMessage::IsStillValid() {
    // Support can drop again while the message waits, so the maximum must still be reached.
    return !completed() && Session() &&
           Session()->agendaSupport() >=
               static_cast<float>(Game::settings().generalSettings.maxAgendaSupport);
}

MessageManager::AgendaMessage::AgendaMessage()
    : TutorialMessage(Tutorial::Agenda, "Aide_Support", Expression::Neutral) {}

bool MessageManager::AgendaMessage::IsStillValid() {
    // The turn condition is tested in HandleCapitolExit alone; here only completion can withdraw
    // the message.
    return !completed();
}
