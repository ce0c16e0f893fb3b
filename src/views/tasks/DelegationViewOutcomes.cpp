/*
 * Carries out the action chosen in a department and shows how it turned out: a judged law, an
 * answered letter, a trip with its cutscene, or a military reply. A handler starts a routine in
 * _routine, which marks the current task complete, compares the choice with the task's content,
 * updates the session's counters and then the approval rating. Laws report on the result panel,
 * letters and military replies on the newspaper. Dismissing either one runs in _dismiss and clears
 * the current task, so the task stays current, though completed, while its outcome is on screen. A
 * trip has no such step: HandleTripOver clears the task when the cutscene hides.
 */
#include "views/tasks/DelegationView.h"

#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/MilitaryTaskContent.h"
#include "content/NewspaperContent.h"
#include "core/BaseTaskState.h"
#include "core/DiplomacyTaskState.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateListener.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"
#include "views/papers/MilitaryDeployControl.h"
#include "views/tasks/DiplomacyCutsceneView.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Replaces each occurrence of marker, resuming the search after the inserted value, so a value
// that contains the marker cannot loop. With "To [thisDept]" and the value "[thisDept]!", the
// match is at 3 and the search goes on from 3 + 11 = 14, the end of the new text. The marker must
// not be empty, since an empty one matches at every position.
std::string Replace(std::string text, std::string_view marker, const std::string& value) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

// Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for
// negative values other than EOF, which a plain char can hold for non-ASCII text.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Builds the string key from the enumerator's name, so renaming an ArmedForce value also changes
// the key that is looked up.
std::string ForceTitle(MilitaryTaskContent::ArmedForce force) {
    return Game::instance->GetString("ArmedForce_" + std::string(Utils::Util::EnumName(force)) + "Title");
}

// Six answers share four pictures: Marines use the Army's and CoastGuard the Navy's. The return
// after the switch covers a value that is not a named enumerator.
DelegationView::NewspaperImage ImageFor(MilitaryTaskContent::ArmedForce force) {
    using Force = MilitaryTaskContent::ArmedForce;
    using Image = DelegationView::NewspaperImage;
    switch (force) {
    case Force::Army:
    case Force::Marines:
        return Image::Army;
    case Force::Navy:
    case Force::CoastGuard:
        return Image::Navy;
    case Force::Airforce:
        return Image::Airforce;
    case Force::NoIntervention:
        return Image::DontGetInvolved;
    }
    return Image::DontGetInvolved;
}

// Adds delta to the current rating, so a penalty has to come in as a negative number.
void ChangeApproval(float delta) {
    GameSession& session = Game::instance->session();
    session.SetApproval(session.approvalRating() + delta, true);
}

} // namespace

// The start event is raised synchronously, before the routine is started, and not at all when
// there is no current task.
void DelegationView::HandleDelegate() {
    if (!Game::instance->session().currentTaskId()) {
        Platform::Log::Info("No active task to delegate!");
        return;
    }
    onDelegateTaskStart.Raise();
    _canSave = true;
    _routine.Stop();
    _routine = StartRoutine(DelegateRoutine());
}

Platform::Routine DelegationView::DelegateRoutine() {
    co_await Platform::WaitFrame();
    Game& game = *Game::instance;
    GameSession& session = game.session();
    // Read again after the frame's wait, because the check in HandleDelegate was made before it
    // and the task may have changed since.
    const auto current = session.currentTaskId();
    if (!current) {
        co_return;
    }
    const std::string id = *current;
    _buttonDelegate->setInteractable(false);
    _buttonLeave->setInteractable(false);
    game.PlaySwish(0.5f);
    // The id was copied above, so the content can still be found by it whatever completing the
    // task does to the session. The department then decides how the content is read: a letter for
    // Airport and State, a bill for the others.
    session.CompleteCurrentTask();
    if (_department == DepartmentType::Airport) {
        co_await Platform::WaitSeconds(0.5f);
        if (const auto* letter = ContentManager::FindLoaded<DiplomacyTaskContent>(id)) {
            co_await TripRoutine(*letter);
        }
    } else if (_department == DepartmentType::State) {
        if (const auto* letter = ContentManager::FindLoaded<DiplomacyTaskContent>(id)) {
            if (letter->endWar()) {
                WatchForPeace(*letter);
            }
            co_await StateResultRoutine(*letter);
        }
    } else if (const auto* bill = ContentManager::FindLoaded<BillTaskContent>(id)) {
        co_await BillResultRoutine(*bill);
    }
}

// Judges a law by comparing the bill's department with the one on screen. The counters change at
// once, while the verdict text, the stinger and the approval change wait in judge until the
// panel's animation reaches its state.
Platform::Routine DelegationView::BillResultRoutine(const BillTaskContent& bill) {
    Game& game = *Game::instance;
    GameSession& session = game.session();
    game.PlaySwish(0.5f);
    co_await Platform::WaitSeconds(0.5f);
    const std::string thisDept = DepartmentTitle(_department);
    _resultHeader->setText("Delegated!");
    // Progress text shown first; judge overwrites both header and text with the verdict.
    _resultText->setText(Replace(game.GetString("Department_DelegateProgress"), "[thisDept]", thisDept));
    const bool correct = bill.department() == _department;
    if (correct) {
        session.setLawsDelegatedCorrectly(session.lawsDelegatedCorrectly() + 1);
    } else {
        session.setLawsDelegatedIncorrectly(session.lawsDelegatedIncorrectly() + 1);
    }
    const std::string correctDept = DepartmentTitle(bill.department());
    // Captures the strings and the verdict by value because it may run from the animator's
    // callback after this routine has finished and its locals are gone.
    auto judge = [this, correct, thisDept, correctDept] {
        _resultState = {};
        Game& game = *Game::instance;
        const auto& modifiers = Game::settings().approvalModifiers.bills;
        if (correct) {
            game.PlayStinger("trumpet_stinger");
            _resultHeader->setText(_strings.delegationSuccess);
            _resultText->setText(
                Replace(game.GetString("Department_DelegateBillSuccess"), "[thisDept]", thisDept));
            ChangeApproval(static_cast<float>(modifiers.delegateSuccess));
        } else {
            game.PlayStinger("sad_horn_stinger");
            _resultHeader->setText(_strings.delegationFailed);
            // The inner call fills in the department that was chosen, the outer one the department
            // the bill belonged to.
            _resultText->setText(
                Replace(Replace(game.GetString("Department_DelegateBillFail"), "[thisDept]", thisDept),
                        "[correctDept]", correctDept));
            ChangeApproval(static_cast<float>(modifiers.delegateFail));
        }
    };
    // Without an animator, a controller or the matching listener this stays null, and judge is
    // called directly further down, so the verdict does not depend on the animation.
    Lanthorn::Util::StateListener* listener =
        _animator != nullptr && _animator->controller() != nullptr
            ? Lanthorn::Util::StateListener::Find(*_animator, correct ? "Positive" : "Negative")
            : nullptr;
    if (listener != nullptr) {
        // Subscribe before setting the integer, so that the state's entry cannot be missed. The
        // number must agree with the listener picked above: 1 leads to "Positive", 2 to
        // "Negative".
        _resultState =
            listener->onStateEnter.SubscribeOnce([judge](Lanthorn::Util::StateListener&) { judge(); });
        _animator->SetInteger("DelegatePanel", correct ? 1 : 2);
    }
    co_await Platform::WaitSeconds(0.25f);
    game.PlaySFX("cartoon_wal2");
    if (listener == nullptr) {
        judge();
    }
}

// Uses _dismiss rather than _routine. The Stop means a repeated click restarts the dismissal
// instead of running two side by side.
void DelegationView::HandleResultLeave() {
    _dismiss.Stop();
    _dismiss = StartRoutine(ResultLeaveRoutine());
}

// Lowers the panel, clears the task half a second later (0.1 + 0.4) and asks for a new one a
// second after that. Both leave buttons stay disabled until then, so the player cannot walk out
// between tasks.
Platform::Routine DelegationView::ResultLeaveRoutine() {
    co_await Platform::WaitFrame();
    _resultLeave->setInteractable(false);
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetInteger("DelegatePanel", 0);
    }
    _buttonLeave->setInteractable(false);
    co_await Platform::WaitSeconds(0.1f);
    Game::instance->PlaySwish(0.5f);
    co_await Platform::WaitSeconds(0.4f);
    Game::instance->session().SetCurrentTask(std::nullopt);
    co_await Platform::WaitSeconds(1);
    onPromptNewTask.Raise();
    _buttonLeave->setInteractable(true);
    _resultLeave->setInteractable(true);
    onDelegateTaskEnd.Raise();
}

// Settles a letter handed over at State. It fails only if the letter is for the President alone
// and the task's state does not name the President as delegate; a letter without that restriction
// succeeds whoever was selected.
Platform::Routine DelegationView::StateResultRoutine(const DiplomacyTaskContent& task) {
    Game& game = *Game::instance;
    GameSession& session = game.session();
    co_await Platform::WaitSeconds(0.5f);
    // The cast gives null when the task is missing or of another kind, which then counts as not
    // chosen for the President.
    const auto* state = dynamic_cast<const DiplomacyTaskState*>(session.GetTask(task.id()));
    const bool byPresident =
        state != nullptr && state->selectedDelegate() == DiplomacyTaskState::SelectedDelegate::President;
    const bool failed = task.presidentOnly() && !byPresident;
    const Settings::War& war = Game::settings().warSettings;
    if (failed) {
        game.PlayStinger("sad_horn_stinger");
        ShowNewspaper(task.failPaper().headline(), task.failPaper().subheader(), NewspaperImage::Shrug,
                      false);
        // War progress moves only for letters whose warState is War, on failure as well as on
        // success, each with its own setting.
        if (task.warState() == WarState::War) {
            session.setEndWarProgress(session.endWarProgress() + war.diplomacyFailed);
        }
    } else {
        game.PlayStinger("trumpet_stinger");
        ShowNewspaper(task.successPaper().headline(),
                      Replace(task.successPaper().subheader(), "[dignitaryName]", task.dignitaryName()),
                      NewspaperImage::HandShake, true);
        if (task.warState() == WarState::War) {
            session.setEndWarProgress(session.endWarProgress() + war.diplomacyCompletedState);
        }
    }
    // The newspaper is up for a second before the rating and the diplomacy counters change. The
    // player may already be dismissing it, which is why the dismissal must not stop this routine.
    co_await Platform::WaitSeconds(1);
    const auto& modifiers = Game::settings().approvalModifiers.diplomacy;
    if (failed) {
        ChangeApproval(static_cast<float>(modifiers.delegateFail));
        session.setIncorrectDiplomacies(session.incorrectDiplomacies() + 1);
    } else {
        ChangeApproval(static_cast<float>(modifiers.delegateSuccessState));
        session.setCorrectDiplomacies(session.correctDiplomacies() + 1);
    }
}

// Starts the cutscene and returns without waiting for it to end; the rest of the trip is settled
// by HandleTripOver when the cutscene hides.
Platform::Routine DelegationView::TripRoutine(const DiplomacyTaskContent& task) {
    Game& game = *Game::instance;
    auto* cutscene = Platform::ViewManager::instance->GetView<DiplomacyCutsceneView>();
    // All three flags are needed for the secret trip. They are read before being cleared, so the
    // next trip starts again from none.
    const bool secret = _secrets[0] && _secrets[1] && _secrets[2];
    _secrets = {};
    if (task.endWar()) {
        WatchForPeace(task);
    }
    if (cutscene == nullptr) {
        Platform::Log::Error("DelegationView: the trip has no cutscene to play");
        HandleTripOver();
        co_return;
    }
    // Subscribed before Show, so the hide is caught however soon it comes.
    _cutsceneHidden = cutscene->onHide.SubscribeOnce([this](Platform::BaseView&) { HandleTripOver(); });
    cutscene->Show(task, secret);
    game.DisableGraphicsInViews(cutscene);
}

// Settles a trip, which counts both as made by the President and as a correct diplomacy. Also
// called directly when there is no cutscene, so that the task is still cleared and the leave
// button comes back.
void DelegationView::HandleTripOver() {
    _cutsceneHidden = {};
    Game& game = *Game::instance;
    GameSession& session = game.session();
    session.setDiplomaciesAsPresident(session.diplomaciesAsPresident() + 1);
    session.setCorrectDiplomacies(session.correctDiplomacies() + 1);
    session.SetCurrentTask(std::nullopt);
    _buttonLeave->setInteractable(true);
    // Undoes the DisableGraphicsInViews made when the cutscene was shown.
    game.EnableGraphicsInViews();
    const Utils::Timer& timer = game.turnTimer();
    // While the timer's time differs from its duration the view stays open and offers another
    // task. When they are equal it closes and raises the end event at once, without prompting.
    if (timer.time() != timer.duration()) {
        CheckGreeting(false);
        _routine.Stop();
        _routine = StartRoutine(AfterTripRoutine());
    } else {
        Hide();
        onDelegateTaskEnd.Raise();
    }
}

// Waits briefly after CheckGreeting, then puts the airport's own line in place of the greeting.
// The prompt is raised before the end event, the same order as in ResultLeaveRoutine.
Platform::Routine DelegationView::AfterTripRoutine() {
    co_await Platform::WaitSeconds(0.25f);
    SetGreeting(Game::instance->GetString("Department_AirportDelegateAnother"));
    onPromptNewTask.Raise();
    onDelegateTaskEnd.Raise();
}

// Puts off ending the war until the turn timer next starts. The id is captured by value, since the
// callback runs long after the letter's reference was passed in.
void DelegationView::WatchForPeace(const DiplomacyTaskContent& task) {
    _peace = Game::instance->turnTimer().onStart.SubscribeOnce(
        [id = task.id()](Utils::Timer&) { Game::instance->EndWar(id); });
}

// Opens the choice of force and settles nothing yet. The three buttons are disabled at once,
// before the routine's wait, so no second answer can be started in between.
void DelegationView::HandleDeployTroops() {
    _canSave = true;
    SetTrigger("SpeechChange");
    SetGreeting(Game::instance->GetString("Department_DefenseSelectForce"));
    _buttonLeave->setInteractable(false);
    _buttonDeployTroops->setInteractable(false);
    _buttonDontGetInvolved->setInteractable(false);
    _routine.Stop();
    _routine = StartRoutine(OpenForcesRoutine());
}

Platform::Routine DelegationView::OpenForcesRoutine() {
    onDeployTroopsStart.Raise();
    SetFlag("Button/On", false);
    Game::instance->PlaySwish(0.5f);
    co_await Platform::WaitSeconds(0.4f);
    const auto current = Game::instance->session().currentTaskId();
    const auto* request = current ? ContentManager::FindLoaded<MilitaryTaskContent>(*current) : nullptr;
    if (request == nullptr) {
        Platform::Log::Error("DelegationView: no military request in hand to answer");
        co_return;
    }
    // The paper's active flag doubles as a record that the force picker is open;
    // MilitaryResultRoutine tests it to know whether there is something to close.
    _militaryPaper->SetActive(true);
    _militaryDeployControl->SetContent(*request);
    _militaryDeployControl->Open();
}

// Only changes the secretary's speech to describe the chosen force; the task is not touched.
void DelegationView::HandleForceSelected(ArmedForce force) {
    SetTrigger("SpeechChange");
    SetGreeting(
        Game::instance->GetString("ArmedForce_" + std::string(Utils::Util::EnumName(force)) + "Description"));
}

// Staying out is answered as if it were a force, NoIntervention, so it goes through the same
// judging as a deployment.
void DelegationView::HandleDontGetInvolved() {
    _canSave = true;
    _buttonLeave->setInteractable(false);
    _buttonDeployTroops->setInteractable(false);
    _buttonDontGetInvolved->setInteractable(false);
    _routine.Stop();
    _routine = StartRoutine(MilitaryResultRoutine(ArmedForce::NoIntervention));
}

// Judges a military reply, whether a force was chosen or the President stayed out. The request is
// fetched before the task is completed and is used for the rest of the routine.
Platform::Routine DelegationView::MilitaryResultRoutine(ArmedForce force) {
    Game& game = *Game::instance;
    GameSession& session = game.session();
    const auto current = session.currentTaskId();
    const auto* request = current ? ContentManager::FindLoaded<MilitaryTaskContent>(*current) : nullptr;
    if (request == nullptr) {
        Platform::Log::Error("DelegationView: no military request in hand to answer");
        co_return;
    }
    // True only when the answer came through the force picker. Closing gets half a second before
    // the node is deactivated, and onDeployTroopsEnd then pairs with the start event from
    // OpenForcesRoutine; staying out directly raises neither.
    if (_militaryPaper->activeSelf()) {
        _militaryDeployControl->Close();
        co_await Platform::WaitSeconds(0.5f);
        SetFlag("Button/On", true);
        _militaryPaper->SetActive(false);
        onDeployTroopsEnd.Raise();
    }
    session.CompleteCurrentTask();
    game.PlaySwish(0.5f);
    onDelegateTaskStart.Raise();
    co_await Platform::WaitSeconds(0.5f);
    const auto& forces = request->armedForces();
    // A request may accept several forces, and matching one of them is enough. If it lists Navy
    // and Marines, Marines is correct and Army is not; NoIntervention is correct only if listed.
    const bool correct = std::find(forces.begin(), forces.end(), force) != forces.end();
    const Settings::War& war = Game::settings().warSettings;
    const std::string branch = ForceTitle(force);
    if (correct) {
        game.PlayStinger("trumpet_stinger");
        // A correct refusal uses general texts, because the request's success paper is used for a
        // force that was sent.
        const bool stayedOut = force == ArmedForce::NoIntervention;
        const std::string headline = stayedOut
                                         ? game.GetString("Department_DefenseNoInterventionSuccessHeadline")
                                         : request->successPaper().headline();
        const std::string subheader = stayedOut
                                          ? game.GetString("Department_DefenseNoInterventionSuccessSubheader")
                                          : request->successPaper().subheader();
        ShowNewspaper(headline, Replace(subheader, "[thisMilitaryBranch]", branch), ImageFor(force), true);
        session.setCorrectMilitaryActions(session.correctMilitaryActions() + 1);
        // Unlike letters, military replies move the war progress without looking at a war state.
        session.setEndWarProgress(session.endWarProgress() + war.militaryCompleted);
    } else {
        game.PlayStinger("sad_horn_stinger");
        // When several forces were acceptable, the fail paper names the first in the list. An
        // empty list has no front, so the name is then left blank.
        const std::string correctBranch = forces.empty() ? std::string() : ForceTitle(forces.front());
        ShowNewspaper(request->failPaper().headline(),
                      Replace(Replace(request->failPaper().subheader(), "[thisMilitaryBranch]", branch),
                              "[correctMilitaryBranch]", correctBranch),
                      ImageFor(force), false);
        session.setIncorrectMilitaryActions(session.incorrectMilitaryActions() + 1);
        session.setEndWarProgress(session.endWarProgress() + war.militaryFailed);
    }
    co_await Platform::WaitSeconds(1);
    const auto& modifiers = Game::settings().approvalModifiers.military;
    ChangeApproval(static_cast<float>(correct ? modifiers.militaryCompleted : modifiers.militaryFailed));
}

// Fills and raises the newspaper. The continue button is enabled again here because the previous
// dismissal left it disabled.
void DelegationView::ShowNewspaper(const std::string& headline, const std::string& subheader,
                                   NewspaperImage image, bool positive) {
    Game& game = *Game::instance;
    // ParseString comes before Upper so that it sees the text in its original case.
    _newspaperHeadline->setText(Upper(game.ParseString(headline)));
    _newspaperSubheader->setText(Upper(game.ParseString(subheader)));
    SetFlag("Newspaper/On", true);
    SetFlag("DarkOverlay", true);
    // Hide all the pictures first, since the one from the previous newspaper may still be active.
    for (Platform::Node* picture : _newspaperImages) {
        picture->SetActive(false);
    }
    game.PlaySwish(0.5f);
    // The enumerator's number is the index, so the order of NewspaperImage must match the order of
    // the nodes in _newspaperImages.
    _newspaperImages[static_cast<std::size_t>(image)]->SetActive(true);
    _feedbackPositive->SetActive(positive);
    _feedbackNegative->SetActive(!positive);
    _newspaperContinue->setInteractable(true);
}

// Disabled before the routine starts, so a second click cannot begin the dismissal again.
void DelegationView::HandleNewspaperContinue() {
    _newspaperContinue->setInteractable(false);
    _dismiss.Stop();
    _dismiss = StartRoutine(NewspaperContinueRoutine());
}

Platform::Routine DelegationView::NewspaperContinueRoutine() {
    SetFlag("Newspaper/On", false);
    SetFlag("DarkOverlay", false);
    Game::instance->PlaySwish(0.5f);
    co_await Platform::WaitSeconds(0.5f);
    // Cleared after the half second given to the newspaper's closing; leaving becomes possible a
    // second later, just before the end event.
    Game::instance->session().SetCurrentTask(std::nullopt);
    co_await Platform::WaitSeconds(1);
    _buttonLeave->setInteractable(true);
    _resultLeave->setInteractable(true);
    onDelegateTaskEnd.Raise();
}
