/*
 * Turns game and session events into messages for the aide. A handler compares the session's state
 * with the settings, skips tutorials already completed and hands a new message to the aide.
 * Tutorial messages set their completion flag in Complete, not when they are shown here, so a
 * handler may queue the same one twice; IsStillValid sorts that out later. The mailbox and the
 * turn reminders use plain text messages, which carry no tutorial. The session handlers must be
 * attached again whenever the game replaces its session.
 */
#include "flow/MessageManager.h"

#include "core/GameSession.h"
#include "flow/AideChannel.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"

#include <memory>

MessageManager::MessageManager(Game& game) : _game(game) {
    instance = this;
    Subscribe(game.session());
    // The call above covers the session that exists now, this one the sessions that come later.
    // The handlers capture this, which is why the class cannot be copied.
    _sessionReplaced = game.onSessionReplaced.Subscribe([this](GameSession& session) { Subscribe(session); });
    _turnStarted = game.onTurnStarted.Subscribe([this] { HandleTurnStarted(); });
}

MessageManager::~MessageManager() {
    // A manager built later may have taken over instance; its pointer must survive the end of this
    // one.
    if (instance == this) {
        instance = nullptr;
    }
}

// Overwrites the four session subscriptions, so the handlers follow the given session. The turn
// event belongs to the game and needs no renewal.
void MessageManager::Subscribe(GameSession& session) {
    _mailbox = session.onMailboxQueueChanged.Subscribe(
        [this](const GameSession::IdList&) { HandleMailboxChanged(); });
    _currentTask = session.onCurrentTaskChanged.Subscribe(
        [this](const std::optional<std::string>& task, std::optional<TaskLocation>) {
            HandleCurrentTaskChanged(task.has_value());
        });
    _approval = session.onApprovalRatingChanged.Subscribe(
        [this](float, float approval, bool) { HandleApprovalChanged(approval); });
    _agenda = session.onAgendaSupportChanged.Subscribe([this](float, float, bool) { HandleAgendaChanged(); });
}

// Without a game, or when the session has no state for the tutorial, the answer is false: unknown
// counts as not completed.
bool MessageManager::IsCompleted(Tutorial tutorial) {
    const TutorialState* state = Game::instance ? Game::instance->session().GetTutorial(tutorial) : nullptr;
    return state && state->isCompleted();
}

void MessageManager::HandleMailboxChanged() {
    if (IsCompleted(Tutorial::Mailbox)) {
        return;
    }
    // A plain text message knows no tutorial, so the flag is set right here instead of in the
    // message's Complete.
    _game.aide().Show(std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_Mail"}));
    if (TutorialState* state = _game.session().GetTutorial(Tutorial::Mailbox)) {
        state->setIsCompleted(true);
    }
}

void MessageManager::HandleCurrentTaskChanged(bool hasTask) {
    if (!hasTask || _game.screens().isIntermissionUp()) {
        return;
    }
    const GameSession& session = _game.session();
    // The handler learns only that a task exists and reads its id from the session, so the session
    // must hold the new id before it raises the event.
    const BaseTaskState* task = session.GetTask(*session.currentTaskId());
    if (!task) {
        return;
    }
    if (!IsCompleted(Tutorial::Bills) && task->type() == TaskType::Bill) {
        _game.aide().Show(std::make_unique<BillTutorialMessage>());
    }
    if (IsCompleted(Tutorial::DiplomacyState) && IsCompleted(Tutorial::DiplomacyPresident)) {
        return;
    }
    const auto* letter = dynamic_cast<const DiplomacyTaskState*>(task);
    if (!letter) {
        return;
    }
    using Delegate = DiplomacyTaskState::SelectedDelegate;
    // The branches test different delegates, so one letter brings up at most one of the two
    // messages.
    if (letter->selectedDelegate() == Delegate::President && !IsCompleted(Tutorial::DiplomacyPresident)) {
        _game.aide().Show(std::make_unique<PresidentDiplomacyTutorialMessage>());
    } else if (letter->selectedDelegate() == Delegate::SecretaryOfState &&
               !IsCompleted(Tutorial::DiplomacyState)) {
        _game.aide().Show(std::make_unique<StateDiplomacyTutorialMessage>());
    }
}

void MessageManager::HandleApprovalChanged(float approval) {
    if (IsCompleted(Tutorial::LowApproval) && IsCompleted(Tutorial::ZeroApproval)) {
        return;
    }
    const Settings::General& general = Game::settings().generalSettings;
    // The thresholds are fractions of the maximum while the event carries the absolute rating: 20
    // of a maximum of 100 gives 0.2.
    const float fraction = approval / static_cast<float>(general.maxApprovalRating);
    if (fraction <= general.lowApprovalTutorialThreshold && !IsCompleted(Tutorial::LowApproval)) {
        _game.aide().Show(std::make_unique<LowApprovalTutorialMessage>());
    } else if (fraction <= general.zeroApprovalMessageThreshold && !IsCompleted(Tutorial::ZeroApproval)) {
        _game.aide().Show(std::make_unique<ZeroApprovalTutorialMessage>());
    }
}

void MessageManager::HandleAgendaChanged() {
    // The event's values are ignored and the support is read from the session. Unlike approval, it
    // is compared as an absolute number.
    if (!IsCompleted(Tutorial::MaxAgenda) &&
        _game.session().agendaSupport() >=
            static_cast<float>(Game::settings().generalSettings.maxAgendaSupport)) {
        _game.aide().Show(std::make_unique<MaxAgendaMessage>());
    }
}

void MessageManager::HandleCapitolExit() {
    // Leaving the building during turn 0 shows nothing and leaves the tutorial open for a later
    // exit.
    if (!IsCompleted(Tutorial::Agenda) && _game.session().currentTurn() != 0) {
        _game.aide().Show(std::make_unique<AgendaMessage>());
    }
}

// Reminders depend on the turn number alone and leave no completion flag. Turn 3 has one only in
// war; turn 4 always has one, with war taking precedence over full agenda support; turn 5 picks
// the farewell by approval.
void MessageManager::HandleTurnStarted() {
    const GameSession& session = _game.session();
    const Settings::General& general = Game::settings().generalSettings;
    const bool atWar = session.warState() == WarState::War;
    const bool agendaComplete = session.agendaSupport() >= static_cast<float>(general.maxAgendaSupport);
    const char* reminder = nullptr;
    if (session.currentTurn() == 3 && atWar) {
        reminder = "Aide_War2";
    } else if (session.currentTurn() == 4) {
        reminder = atWar ? "Aide_War3" : agendaComplete ? "Aide_Bills" : "Aide_Support3";
    }
    if (reminder) {
        _game.aide().Show(std::make_unique<AideTextMessage>(std::vector<std::string>{reminder}));
    }
    if (session.currentTurn() == 5) {
        // Here the fraction is scaled up instead: a threshold of 0.5 with a maximum of 100 asks
        // for a rating of at least 50.
        const bool good = session.approvalRating() >=
                          general.soLongApprovalThreshold * static_cast<float>(general.maxApprovalRating);
        _game.aide().Show(std::make_unique<AideTextMessage>(
            std::vector<std::string>{good ? "Aide_SoLong" : "Aide_SoLongBad"}));
    }
}
