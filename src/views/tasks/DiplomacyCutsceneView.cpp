/*
 * Runs a presidential trip as a timed cutscene while moving the game forward by the length of the
 * flight. Show does the bookkeeping first: it settles the events the flight skips over, advances
 * the turn timer, then starts either the newspaper flight or the secret one as a coroutine. Each
 * coroutine sets animator triggers and waits for the matching state before going on. The approval
 * and war effects land midway through, guarded by a flag that also decides whether the Continue
 * button may start the flight home. Hide stops whatever is still running.
 */
#include "views/tasks/DiplomacyCutsceneView.h"

#include "content/DiplomacyTaskContent.h"
#include "core/EventState.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateListener.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "views/hud/ClockControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for
// negative values, which a plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

// The bound pointers are used later without null checks, so the layout must supply each of these
// paths.
void DiplomacyCutsceneView::Awake() {
    _clockInAnimator = Bind<Platform::Animator>("ClockIn");
    _clock = Bind<ClockControl>("ClockIn/Clock");
    _planeAnimator = Bind<Platform::Animator>("Flight");
    _plane = BindNode("Flight");
    _secretAnimator = Bind<Platform::Animator>("Secret");
    _secret = BindNode("Secret");
    _mailboxAnimator = Bind<Platform::Animator>("Mailbox");
    _mailboxCount = Bind<Platform::Text>("Mailbox/Badge/Count");
    _newspaperHeader = Bind<Platform::Text>("Flight/Newspaper/Headline");
    _newspaperSubheader = Bind<Platform::Text>("Flight/Newspaper/Subheader");
    _newspaperContinue = Bind<Platform::Button>("Flight/Newspaper/Continue");
    _sidebar = Bind<SidebarControl>("SideBarDupe");
    _continueClick = _newspaperContinue->onClick.Subscribe([this] { HandleContinue(); });
}

// Returns false, changing nothing here, when the base view refuses to open. The task is kept by
// pointer and read again by the coroutines, so it must outlive the results being applied.
bool DiplomacyCutsceneView::Show(const DiplomacyTaskContent& task, bool showSecret) {
    if (!BaseView::Show()) {
        return false;
    }
    Game& game = *Game::instance;
    GameSession& session = game.session();
    // Taken before SettleEvents adds tasks, so the badge starts at the old count and MailDrop can
    // count the new letters up one at a time.
    _mailCount = static_cast<int>(session.mailboxQueue().size());
    _mailboxCount->setText(std::to_string(_mailCount));
    _showSecret = showSecret;
    _newMail = 0;
    _task = &task;
    _resultsApplied = false;
    TaskQueueControl& queue = *_sidebar->taskQueueControl();
    queue.Clear();
    const auto& tasks = session.playerTasks();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        queue.Add(tasks[i], static_cast<int>(i));
    }
    queue.DisableTasks();
    Utils::Timer& timer = game.turnTimer();
    const float flight = Game::settings().generalSettings.flightDuration;
    _startTime = timer.time();
    _endTime = _startTime + flight;

    // Must run before the timer moves, while its time still marks the departure. The window uses
    // the full flight even when that passes the end of the turn.
    SettleEvents(timer.time(), timer.time() + flight);
    // The clock stops at the end of the turn: at 290 of 300 with a flight of 30 it goes to 300,
    // not 320. The session's copy is then set to the same value.
    timer.setTime(std::min(timer.time() + flight, timer.duration()));
    session.setTurnTime(timer.time());
    game.PlaySFX("air_force_two_departing_us");
    // Half the flight paces each mail drop, one on the way out and one on the way back.
    _duration = flight * 0.5f;

    _routine.Stop();
    _routine = StartRoutine(showSecret ? SecretRoutine() : FlightRoutine());
    return true;
}

bool DiplomacyCutsceneView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    // Stopping a mail drop early only leaves the badge short; the tasks themselves were already
    // added in SettleEvents.
    _routine.Stop();
    _mailDrop.Stop();
    _mailDropBack.Stop();
    return true;
}

// Both bounds are exclusive: for a flight from 100 to 130, an event at 110 is settled here, while
// those at exactly 100 or 130 are left alone.
void DiplomacyCutsceneView::SettleEvents(float from, float to) {
    Game& game = *Game::instance;
    for (const auto& event : game.session().gameEvents()) {
        if (event->hasFired() || event->time() <= from || event->time() >= to) {
            continue;
        }
        // Marked before the switch, so an event of any type in the window is used up even if it
        // has no effect below.
        event->setHasFired(true);
        event->setIsComplete(true);
        switch (event->type()) {
        case GameEventType::TaskEvent:
            // Other task types are used up without creating a task, and only these two count as
            // new mail.
            if (event->taskType() == TaskType::Bill || event->taskType() == TaskType::Diplomacy) {
                if (event->contentId() == Game::RANDOM_ID) {
                    game.AddRandomTask(event->taskType(), true);
                } else {
                    game.AddTaskByID(event->contentId(), true);
                }
                ++_newMail;
            }
            break;
        case GameEventType::WarEvent:
            game.StartWar(std::nullopt);
            break;
        // These are dropped: they count as fired and complete, but nothing is shown or started for
        // them.
        case GameEventType::CongressExpirationEvent:
        case GameEventType::CongressInvitationEvent:
        case GameEventType::AideEvent:
            break;
        }
    }
}

// Takes effect once per Show, however often it is called. War progress rises only when the task
// belongs to a war.
void DiplomacyCutsceneView::ApplyResults() {
    if (_resultsApplied || _task == nullptr) {
        return;
    }
    _resultsApplied = true;
    GameSession& session = Game::instance->session();
    const auto& modifiers = Game::settings().approvalModifiers.diplomacy;
    session.SetApproval(session.approvalRating() + static_cast<float>(modifiers.delegateSuccessPresident),
                        false);
    if (_task->warState() == WarState::War) {
        session.setEndWarProgress(session.endWarProgress() +
                                  Game::settings().warSettings.diplomacyCompletedPresident);
    }
}

// Waits for the named state to end or, with toEnd false, to be entered. Without a controller or
// listener it returns at once, so the sequence still runs through. Call it right after setting the
// trigger, since a state passed before the subscription is not noticed.
Platform::Routine DiplomacyCutsceneView::WaitForState(Platform::Animator* animator, const char* state,
                                                      bool toEnd) {
    Lanthorn::Util::StateListener* listener =
        animator->controller() != nullptr ? Lanthorn::Util::StateListener::Find(*animator, state) : nullptr;
    if (listener == nullptr) {
        co_return;
    }
    bool reached = false;
    // Declared after the flag it writes to, so it is destroyed first and the callback never
    // outlives its reference.
    Platform::Subscription subscription =
        toEnd ? listener->onStateEnd.SubscribeOnce(
                    [&reached](Lanthorn::Util::StateListener&) { reached = true; })
              : listener->onStateEnter.SubscribeOnce(
                    [&reached](Lanthorn::Util::StateListener&) { reached = true; });
    co_await Platform::WaitUntil([&reached] { return reached; });
}

Platform::Routine DiplomacyCutsceneView::FlightRoutine() {
    Game& game = *Game::instance;
    _secret->SetActive(false);
    _plane->SetActive(true);
    SetFlag(_mailboxAnimator, "On", true);
    SetFlag(_planeAnimator, "On", true);
    SetTrigger(_planeAnimator, "Arrive");
    SetFlag(_clockInAnimator, "ClockPosition/On", false);
    SetFlag(_clockInAnimator, "ClockPosition/InBuilding", false);
    _newspaperContinue->setInteractable(false);
    _mailDrop.Stop();
    // The outbound half rounds down and ReturnRoutine drops the rest: of 5 letters, 2 fall now and
    // 3 on the way home.
    _mailDrop = StartRoutine(MailDrop(_newMail / 2));
    co_await WaitForState(_planeAnimator, "ArriveComplete", true);
    _newspaperHeader->setText(Upper(game.ParseString(_task->successPaper().headline())));
    _newspaperSubheader->setText(Upper(game.ParseString(_task->successPaper().subheader())));
    SetTrigger(_planeAnimator, "Newspaper");
    SetFlag(_planeAnimator, "On", false);
    game.PlayStinger("trumpet_stinger");
    game.PlaySFX("newspaper_plane");
    co_await WaitForState(_planeAnimator, "NewspaperComplete", true);
    // Has to precede enabling the button, because HandleContinue ignores clicks until the results
    // are applied.
    ApplyResults();
    _newspaperContinue->setInteractable(true);
}

void DiplomacyCutsceneView::HandleContinue() {
    if (!_resultsApplied) {
        return;
    }
    // Disabled at once so a second click cannot restart the return flight.
    _newspaperContinue->setInteractable(false);
    _routine.Stop();
    _routine = StartRoutine(ReturnRoutine());
}

Platform::Routine DiplomacyCutsceneView::ReturnRoutine() {
    Game& game = *Game::instance;
    SetTrigger(_planeAnimator, "Depart");
    SetFlag(_planeAnimator, "On", true);
    // Has its own handle, so an outbound drop that is still counting is not cut off.
    _mailDropBack = StartRoutine(MailDrop(_newMail - _newMail / 2));
    game.PlaySFX("air_force_two_arriving_us");
    co_await WaitForState(_planeAnimator, "DepartComplete", true);
    SetFlag(_planeAnimator, "On", false);
    co_await Platform::WaitSeconds(0.2f);
    SetFlag(_clockInAnimator, "ClockPosition/On", true);
    const auto& turns = Game::settings().turns;
    const auto turn = static_cast<std::size_t>(std::max(0, game.session().currentTurn()));
    // Uses the turn's configured length if it has a positive one, otherwise the timer's.
    const float duration = turn < turns.size() && turns[turn].duration > 0
                               ? static_cast<float>(turns[turn].duration)
                               : game.turnTimer().duration();
    _clock->SetYear(turn < turns.size() ? turns[turn].displayYear : 1);
    // Times become fractions of the turn: a start at 60 and an end at 90 of 240 give 0.25 and
    // 0.375. The end is capped at 1 because _endTime was stored without clamping.
    const float from = duration > 0 ? _startTime / duration : 1;
    const float to = duration > 0 ? std::min(1.0f, _endTime / duration) : 1;
    _clock->SetTime(from);
    _clock->Open(true);
    co_await Platform::WaitSeconds(1);
    _clock->TimeJump(from, to, 1);
    co_await Platform::WaitSeconds(1);
    _clock->Close(true);
    SetFlag(_clockInAnimator, "ClockPosition/InBuilding", true);
    co_await Platform::WaitSeconds(0.5f);
    // Hide stops the handle this coroutine runs under, so nothing may follow it.
    Hide();
}

Platform::Routine DiplomacyCutsceneView::SecretRoutine() {
    _plane->SetActive(false);
    _secret->SetActive(true);
    SetTrigger(_secretAnimator, "Arrive");
    // The same state is awaited twice, once after each trigger, so the animation must enter it
    // again after departing.
    co_await WaitForState(_secretAnimator, "Complete", false);
    ApplyResults();
    SetTrigger(_secretAnimator, "Depart");
    co_await WaitForState(_secretAnimator, "Complete", false);
    Hide();
}

Platform::Routine DiplomacyCutsceneView::MailDrop(int letters) {
    if (letters <= 0) {
        co_return;
    }
    // With a _duration of 15 the first wait is 1.5 seconds, then 3 seconds are split evenly among
    // the letters, so more letters fall faster rather than taking longer.
    co_await Platform::WaitSeconds(_duration * 0.1f);
    for (int i = 0; i < letters; ++i) {
        co_await Platform::WaitSeconds(_duration * 0.2f / static_cast<float>(letters));
        ++_mailCount;
        _mailboxCount->setText(std::to_string(_mailCount));
        SetTrigger(_mailboxAnimator, "NewMail");
    }
}

// Does nothing without a controller, in step with WaitForState, which then does not wait either.
void DiplomacyCutsceneView::SetFlag(Platform::Animator* animator, const char* name, bool value) {
    if (animator->controller() != nullptr) {
        animator->SetBool(name, value);
    }
}

void DiplomacyCutsceneView::SetTrigger(Platform::Animator* animator, const char* name) {
    if (animator->controller() != nullptr) {
        animator->SetTrigger(name);
    }
}
