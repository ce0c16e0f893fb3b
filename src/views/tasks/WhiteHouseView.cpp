/*
 * Runs a mailbox and a desk as a chain of routines. TakeNextPaper dequeues an id into
 * _currentContentId, and OpenWhenPaperArrives opens it as a bill or a letter. On a bill, the
 * thumbs decide which signature button is live; a finished signature or veto starts
 * FeedbackRoutine, which judges the lines and moves approval, and HandleOkay then starts the
 * matching dismissal. A stamped letter goes from HandleDelegate to DelegateRoutine. These paths
 * meet in DismissRoutine, which brings back the mailbox or leaves the building when the player has
 * no room.
 */
#include "views/tasks/WhiteHouseView.h"

#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "content/DiplomacyTaskContent.h"
#include "content/HelpContent.h"
#include "core/BillFeedback.h"
#include "core/BillTaskState.h"
#include "core/DiplomacyTaskState.h"
#include "core/EventState.h"
#include "flow/AideChannel.h"
#include "flow/AideTextMessage.h"
#include "flow/Game.h"
#include "flow/GameServices.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WaitState.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/service/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "views/papers/DiplomacyContentControl.h"
#include "views/papers/DiplomacyProposalControl.h"
#include "views/papers/DiplomacyStampControl.h"
#include "views/papers/LawContentControl.h"
#include "views/papers/SignatureControl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

using Feedback = LawProposalControl::FeedbackType;

// Caps only the count given to the animator; the unread label shows the real number.
constexpr int MAX_MAIL_DRAWN = 5;
// A paper may be taken while the queue is one over its nominal room.
constexpr int TAKE_PAPER_SLOT_LIMIT = -1;
constexpr float HIDE_PAPER_DELAY = 0.1f;
constexpr float TUTORIAL_DELAY = 1.0f;
constexpr float MAILBOX_RETURN_PAUSE = 1.0f;
constexpr float VETO_SEND_AWAY = 0.4f;

const char* VerdictKey(Feedback feedback) {
    switch (feedback) {
    case Feedback::GoodSign:
        return "WhiteHouse_FeedbackGoodSign";
    case Feedback::GoodVeto:
        return "WhiteHouse_FeedbackGoodVeto";
    case Feedback::BadSign:
        return "WhiteHouse_FeedbackBadSign";
    case Feedback::BadVeto:
        return "WhiteHouse_FeedbackBadVeto";
    case Feedback::None:
        break;
    }
    return "";
}

// Finds the authored line behind a line of the bill's state by matching ids. A null result means
// the content has no such line, which IsSignedCorrectly treats as not bad.
const BillTaskContent::Policy* ContentPolicy(const BillTaskContent& bill, const std::string& id) {
    const auto& policies = bill.policies();
    const auto found =
        std::find_if(policies.begin(), policies.end(),
                     [&id](const BillTaskContent::Policy& policy) { return policy.id() == id; });
    return found != policies.end() ? &*found : nullptr;
}

} // namespace

// Passes each member's present value as the fallback, so the defaults in the header stand when the
// layout leaves a field out.
void WhiteHouseView::Configure(const Platform::LayoutFields& fields) {
    BaseView::Configure(fields);
    _feedbackBannerInterval = fields.Float("feedbackBannerInterval", _feedbackBannerInterval);
    _feedbackMeterDelay = fields.Float("feedbackMeterDelay", _feedbackMeterDelay);
}

// Binding comes first because the subscriptions below dereference the bound controls. The handlers
// capture this, and their subscriptions are kept as members of the view.
void WhiteHouseView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _textName = Bind<Platform::Text>("Description/Title");
    _textDescription = Bind<Platform::Text>("Description/Text");
    _mainControls.container = BindNode("Controls");
    _mainControls.buttonLeave = Bind<Platform::Button>("Controls/Leave");
    _mainControls.buttonNextMessage = Bind<Platform::Button>("Controls/NextMessage");
    _mainControls.buttonEnvelope = Bind<Platform::Button>("Mailbox/Envelope");
    _mainControls.buttonDismiss = Bind<Platform::Button>("Papers/Okay");
    _mailCount = Bind<Platform::Text>("Mailbox/Unread/Label");
    _mailCountPanel = BindNode("Mailbox/Unread");
    _papersContainer = BindNode("Papers");
    _lawControl = Bind<LawProposalControl>("Papers/Law");
    _diplomacyControl = Bind<DiplomacyProposalControl>("Papers/Diplomacy");
    _signatureControl = Bind<SignatureControl>("Papers/Signature");
    _diplomacyStampControl = Bind<DiplomacyStampControl>("Papers/Stamps");
    _verdict = BindNode("Verdict");
    _verdictTitle = Bind<Platform::Text>("Verdict/Title");
    _verdictLine = Bind<Platform::Text>("Verdict/Line");
    _verdictMark = BindNode("Verdict/Mark");
    _verdictWhy = Bind<Platform::Text>("Verdict/Why");
    _verdictGain = Bind<Platform::Text>("Verdict/Gain");
    _verdictLoss = Bind<Platform::Text>("Verdict/Loss");

    _subscriptions.push_back(_mainControls.buttonLeave->onClick.Subscribe([this] { Hide(); }));
    _subscriptions.push_back(_mainControls.buttonNextMessage->onClick.Subscribe([this] { TakeNextPaper(); }));
    _subscriptions.push_back(_mainControls.buttonEnvelope->onClick.Subscribe([this] { TakeNextPaper(); }));
    _subscriptions.push_back(_mainControls.buttonDismiss->onClick.Subscribe([this] { HandleOkay(); }));
    _subscriptions.push_back(_lawControl->onThumbsUp.Subscribe([this] { HandleThumbs(); }));
    _subscriptions.push_back(_lawControl->onThumbsDown.Subscribe([this] { HandleThumbs(); }));
    _subscriptions.push_back(_signatureControl->onSignClick.Subscribe([this] { HandleSignClick(); }));
    // The action is recorded before the verdicts play, so HandleOkay later knows which dismissal
    // to run. The veto handler below does the same with its own action.
    _subscriptions.push_back(_signatureControl->onSignComplete.Subscribe([this] {
        _okayAction = OkayAction::Approval;
        _sequence = StartRoutine(FeedbackRoutine(true));
    }));
    _subscriptions.push_back(_signatureControl->onVetoClick.Subscribe([this] { HandleVetoClick(); }));
    _subscriptions.push_back(_signatureControl->onVetoComplete.Subscribe([this] {
        _okayAction = OkayAction::Veto;
        _sequence = StartRoutine(FeedbackRoutine(false));
    }));
    _subscriptions.push_back(
        _diplomacyStampControl->onPresidentClick.Subscribe([this] { HandleDelegate(true); }));
    _subscriptions.push_back(
        _diplomacyStampControl->onSecretaryOfStateClick.Subscribe([this] { HandleDelegate(false); }));

    // The papers start inactive; OpenBill or OpenDiplomacy switches on the ones that suit the
    // paper taken.
    for (Platform::Component* paper : std::initializer_list<Platform::Component*>{
             _lawControl, _diplomacyControl, _signatureControl, _diplomacyStampControl}) {
        paper->node().SetActive(false);
    }
    if (ContentManager::instance != nullptr) {
        if (const HelpContent* help = ContentManager::instance->GetHelp("Instructions_WhiteHouse")) {
            _textName->setText(help->title());
            _textDescription->setText(help->content());
        }
    }
    _ignoreThumbs = true;
}

bool WhiteHouseView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    // Each visit starts with nothing to save; TakeNextPaper raises this once a paper has left the
    // queue.
    _canSave = false;
    _okayAction = OkayAction::None;
    HideVerdict();
    UpdateUnread();
    ShowMailbox();
    _mainControls.buttonLeave->setInteractable(true);
    if (Game::instance != nullptr) {
        const Settings::General& general = Game::settings().generalSettings;
        Game::instance->SetMusicVolume(general.buildingMusicVolume, general.buildingMusicVolumeDuration);
    }
    return true;
}

// Statistics go out before LeaveBuilding, and both depend on whether a paper was taken during this
// visit. The music returns to full volume over the same duration that Show used to change it.
bool WhiteHouseView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    if (Game::instance != nullptr) {
        SendStatistics();
        Game::instance->LeaveBuilding(_canSave);
        Game::instance->SetMusicVolume(1, Game::settings().generalSettings.buildingMusicVolumeDuration);
    }
    return true;
}

// Hide has already checked Game::instance, which is used here without a test. The figures are the
// session's running totals, not counts for this visit, and they are sent only for a logged-in user
// who took a paper.
void WhiteHouseView::SendStatistics() {
    GameServices& services = Game::instance->services();
    if (!_canSave || !services.isUserLoggedIn()) {
        return;
    }
    const GameSession& session = Game::instance->session();
    services.SetStatistic("Bills Signed Correctly", std::to_string(session.billsSignedCorrectly()));
    services.SetStatistic("Bills Signed Incorrectly", std::to_string(session.billsSignedIncorrectly()));
    services.SetStatistic("Bad Policy Lines Vetoed", std::to_string(session.badPoliciesVetoed()));
}

// Does nothing without an animator, as do the two setters below, so callers can drive the
// animation without checking for one.
void WhiteHouseView::SetFlag(const char* name, bool value) {
    if (_animator != nullptr) {
        _animator->SetBool(name, value);
    }
}

void WhiteHouseView::SetInteger(const char* name, int value) {
    if (_animator != nullptr) {
        _animator->SetInteger(name, value);
    }
}

void WhiteHouseView::SetTrigger(const char* name) {
    if (_animator != nullptr) {
        _animator->SetTrigger(name);
    }
}

void WhiteHouseView::SetMailboxButtonsLive(bool live) {
    _mainControls.buttonNextMessage->setInteractable(live);
    _mainControls.buttonEnvelope->setInteractable(live);
}

void WhiteHouseView::UpdateUnread() {
    const std::size_t count = Game::instance != nullptr ? Game::instance->session().mailboxQueue().size() : 0;
    _mailCount->setText(std::to_string(count) + " UNREAD");
}

// Puts the view into its resting state, both on Show and after a paper is dismissed. It also
// switches off papers that a dismissal left active, as the veto path does with the bill and its
// signature control.
void WhiteHouseView::ShowMailbox() {
    const int count =
        Game::instance != nullptr ? static_cast<int>(Game::instance->session().mailboxQueue().size()) : 0;
    SetFlag("WhiteHouseDescription", true);
    SetMailboxButtonsLive(count > 0);
    // With eight papers waiting, the animator gets 5 while the label still reads 8 UNREAD.
    SetInteger("MailCount", std::min(MAX_MAIL_DRAWN, count));
    for (Platform::Component* paper : std::initializer_list<Platform::Component*>{
             _lawControl, _diplomacyControl, _signatureControl, _diplomacyStampControl}) {
        paper->node().SetActive(false);
    }
    _mailCountPanel->SetActive(true);
    _ignoreThumbs = true;
}

// Serves both the next-message button and the envelope. An empty queue is checked first because
// front() below needs an element.
void WhiteHouseView::TakeNextPaper() {
    if (Game::instance == nullptr || Game::instance->session().mailboxQueue().empty()) {
        return;
    }
    GameSession& session = Game::instance->session();
    Game::instance->PlaySFX("paperswish07");
    // Both ways of taking mail are shut at once, so a second click can't dequeue another paper
    // while this one is on its way to the desk.
    SetMailboxButtonsLive(false);
    SetFlag("WhiteHouseDescription", false);
    // Checked against the front of the queue before it is removed, so a refused paper stays in the
    // mailbox. A result of -1 still passes; -2 is refused.
    if (session.GetAvailableSlots(session.mailboxQueue().front()) < TAKE_PAPER_SLOT_LIMIT) {
        Platform::Log::Error("Player queue is full!");
        return;
    }
    _currentContentId = session.DequeueMailboxTask();
    const auto* content = ContentManager::FindLoaded<BaseTaskContent>(_currentContentId);
    const bool bill = content != nullptr && content->type() == TaskType::Bill;
    const bool letter = content != nullptr && content->type() == TaskType::Diplomacy;
    UpdateUnread();
    // Set before the type check, because the mailbox has already changed even if the paper turns
    // out to be unusable.
    _canSave = true;
    if (!bill && !letter) {
        // Only bills and letters come by mail; anything else goes back to the mailbox view so the
        // player is never left without a way out.
        Platform::Log::Error("WhiteHouseView: paper '" + _currentContentId +
                             "' is neither a bill nor a letter");
        ShowMailbox();
        return;
    }
    SetFlag("MailboxOn", false);
    SetFlag("Buttons/NavOn", false);
    _mailCountPanel->SetActive(false);
    // The player can't leave with a paper on the desk; DismissRoutine makes this button live
    // again.
    _mainControls.buttonLeave->setInteractable(false);
    SetFlag("PaperPositionOn", true);
    _sequence = StartRoutine(OpenWhenPaperArrives(bill));
}

// Holds back the content until the animator enters PaperOn. Without a controller there is no state
// to wait for, so one frame passes instead and the paper still opens.
Platform::Routine WhiteHouseView::OpenWhenPaperArrives(bool bill) {
    if (_animator != nullptr && _animator->controller() != nullptr) {
        Platform::WaitState arrived(*_animator, "PaperOn", Platform::StatePhase::Entered);
        co_await std::move(arrived);
    } else {
        co_await Platform::WaitFrame();
    }
    if (bill) {
        OpenBill();
    } else {
        OpenDiplomacy();
    }
}

// Looks the content up by id on each call instead of caching a pointer. Callers must handle null.
const BillTaskContent* WhiteHouseView::CurrentBill() const {
    return ContentManager::FindLoaded<BillTaskContent>(_currentContentId);
}

// Gives null when there is no game, no task under the current id, or a task that is not a bill.
BillTaskState* WhiteHouseView::CurrentBillState() const {
    return Game::instance != nullptr
               ? dynamic_cast<BillTaskState*>(Game::instance->session().GetTask(_currentContentId))
               : nullptr;
}

void WhiteHouseView::OpenBill() {
    const BillTaskContent* bill = CurrentBill();
    if (bill == nullptr) {
        return;
    }
    _lawControl->node().SetActive(true);
    _lawControl->SetContent(*bill);
    // Must be read before the player judges anything. MarkVetoedPolicies later adds this reading's
    // vetoes to the same state, and FeedbackRoutine needs the earlier ones kept apart.
    _struckThrough = BillFeedback::StruckThrough(*CurrentBillState());
    _lawControl->EnableThumbs();
    // Neither button works yet; UpdateSignatureButtons enables one when the thumbs allow it.
    _signatureControl->Show(SignatureControl::State::Off);
    _signatureControl->setSignButtonEnabled(false);
    _signatureControl->setVetoButtonEnabled(false);
    // Lowered after the paper is filled and the signature control reset, so thumb events raised
    // during that setup are dropped by HandleThumbs.
    _ignoreThumbs = false;
    if (!Game::instance->session().hasSeenBillTutorial()) {
        StartRoutine(BillTutorialRoutine());
    } else {
        SetFlag("Tutorial/On", false);
    }
}

// Letters have no thumbs, signature or verdicts: a click on one of the two stamps goes to
// HandleDelegate and settles the letter.
void WhiteHouseView::OpenDiplomacy() {
    const auto* content = ContentManager::FindLoaded<DiplomacyTaskContent>(_currentContentId);
    if (content == nullptr) {
        return;
    }
    _diplomacyControl->node().SetActive(true);
    _diplomacyControl->paper()->SetContent(*content);
    _diplomacyStampControl->node().SetActive(true);
}

Platform::Routine WhiteHouseView::BillTutorialRoutine() {
    co_await Platform::WaitSeconds(TUTORIAL_DELAY);
    // Recorded only after the delay, just as the tutorial comes on, so bills opened after that
    // skip it.
    Game::instance->session().setHasSeenBillTutorial(true);
    SetFlag("Tutorial/On", true);
}

// Thumbs up and thumbs down share this handler because UpdateSignatureButtons reads the whole
// paper again and does not need to know which line changed.
void WhiteHouseView::HandleThumbs() {
    if (_ignoreThumbs) {
        return;
    }
    UpdateSignatureButtons();
    SetTrigger("Tutorial/Next");
}

// One veto outweighs everything else, while signing needs every line approved. With three lines,
// two up and one undecided leaves both buttons off, three up allows signing, and a single thumbs
// down allows a veto even if the others are undecided. The two buttons are never enabled together.
void WhiteHouseView::UpdateSignatureButtons() {
    if (_lawControl->areAnyPolicyVetoed()) {
        _signatureControl->setVetoButtonEnabled(true);
        _signatureControl->setSignButtonEnabled(false);
        _signatureControl->SetState(SignatureControl::State::Veto);
        return;
    }
    const bool approved = _lawControl->areAllPoliciesApproved();
    _signatureControl->setSignButtonEnabled(approved);
    _signatureControl->setVetoButtonEnabled(false);
    _signatureControl->SetState(approved ? SignatureControl::State::Sign : SignatureControl::State::Off);
}

// Copies the vetoes on the paper into the bill's state, pairing them by index, so the paper must
// list its lines in the order of state->policies(). It only sets the mark and never clears it, so
// vetoes from an earlier reading of the same bill remain.
void WhiteHouseView::MarkVetoedPolicies() {
    BillTaskState* state = CurrentBillState();
    if (state == nullptr) {
        return;
    }
    const auto& policies = state->policies();
    for (std::size_t i = 0; i < policies.size(); ++i) {
        if (_lawControl->IsPolicyVetoed(static_cast<int>(i))) {
            policies[i]->setIsVetoed(true);
        }
    }
}

// Fixes the player's choices at the click. The vetoes are stored here because FeedbackRoutine,
// started by onSignComplete, judges the bill from its state, and the thumbs are locked so the
// paper can't drift away from what was stored.
void WhiteHouseView::HandleSignClick() {
    SetFlag("Tutorial/On", false);
    MarkVetoedPolicies();
    _lawControl->DisableThumbs();
    _ignoreThumbs = true;
}

void WhiteHouseView::HandleVetoClick() {
    SetFlag("Tutorial/On", false);
    MarkVetoedPolicies();
    _lawControl->DisableThumbs();
    _ignoreThumbs = true;
}

// Each line's veto mark must equal its badness. A good line left alone and a bad line vetoed give
// true; a bad line left alone or a good line vetoed gives false at once. A bill without lines
// counts as correct.
bool WhiteHouseView::IsSignedCorrectly(const BillTaskContent& bill, const BillTaskState& state) {
    for (const auto& policy : state.policies()) {
        const BillTaskContent::Policy* line = ContentPolicy(bill, policy->id());
        const bool bad = line != nullptr && line->type() == BillTaskContent::Policy::Type::Bad;
        if (policy->isVetoed() != bad) {
            return false;
        }
    }
    return true;
}

// Plays the judgement one line at a time: mark on the paper, verdict panel, pause, approval
// change, pause. The bill, its state and the session are held by pointer or reference across the
// waits, so they must stay alive until the routine ends.
Platform::Routine WhiteHouseView::FeedbackRoutine(bool signing) {
    const BillTaskContent* bill = CurrentBill();
    BillTaskState* state = CurrentBillState();
    if (bill == nullptr || state == nullptr) {
        co_return;
    }
    GameSession& session = Game::instance->session();
    const Settings::ApprovalModifiers::Bills& modifiers = Game::settings().approvalModifiers.bills;
    // The lines struck out when the bill was opened are passed along, which keeps a returning bill
    // from being scored twice for the same veto.
    const auto lines = BillFeedback::ForReading(
        *bill, *state, signing ? BillFeedback::Verdict::Sign : BillFeedback::Verdict::Veto, _struckThrough);
    for (const BillFeedback::Line& line : lines) {
        // The cast relies on Mark and FeedbackType giving the same verdict the same numeric value;
        // changing one enum means changing the other. ShowVerdict relies on it too.
        const auto feedback = static_cast<Feedback>(line.mark);
        // The modifiers are named after the line: vetoBad rewards vetoing a bad line.
        int change = 0;
        switch (line.mark) {
        case BillFeedback::Mark::GoodSign:
            // A good line earns the agenda modifier in place of the ordinary one, not on top of
            // it, when the bill's issue matches the session's.
            change = bill->issue() == session.issue() ? modifiers.passAgendaRelated : modifiers.passGood;
            break;
        case BillFeedback::Mark::BadSign:
            change = modifiers.passBad;
            break;
        case BillFeedback::Mark::GoodVeto:
            change = modifiers.vetoBad;
            // Counted per line, so vetoing a bill with two newly struck bad lines adds 2 to the
            // statistic.
            session.setBadPoliciesVetoed(session.badPoliciesVetoed() + 1);
            break;
        case BillFeedback::Mark::BadVeto:
            change = modifiers.vetoGood;
            break;
        }
        // Cleared before ShowFeedback is called. If the callback fired inside that call, clearing
        // afterwards would erase its signal and the wait below would never end.
        _showNextFeedback = false;
        _lawControl->ShowFeedback(line.index, feedback, [this] { _showNextFeedback = true; });
        Platform::WaitUntil marked([this] { return _showNextFeedback; });
        co_await std::move(marked);
        ShowVerdict(line);
        co_await Platform::WaitSeconds(_feedbackMeterDelay);
        // The rating moves only after the verdict has been readable for the meter delay, together
        // with the figure on the panel.
        session.SetApproval(session.approvalRating() + static_cast<float>(change), true);
        ShowApprovalChange(change);
        co_await Platform::WaitSeconds(_feedbackBannerInterval);
    }
    if (signing) {
        // On signing, the okay button waits for the callback from ChangeToLaw; a veto has no such
        // step and brings it up directly. The signed counters below don't wait for that callback.
        _lawControl->ChangeToLaw([this] { SetInteger("Button/OkayOn", 1); });
        if (IsSignedCorrectly(*bill, *state)) {
            session.setBillsSignedCorrectly(session.billsSignedCorrectly() + 1);
        } else {
            session.setBillsSignedIncorrectly(session.billsSignedIncorrectly() + 1);
        }
    } else {
        SetInteger("Button/OkayOn", 1);
    }
}

// Fills the panel for one line but hides both approval figures, so the change from the previous
// line isn't shown beside the new verdict. ShowApprovalChange brings one back after the meter
// delay.
void WhiteHouseView::ShowVerdict(const BillFeedback::Line& line) {
    const auto feedback = static_cast<Feedback>(line.mark);
    _verdict->SetActive(true);
    for (std::size_t i = 0; i < _verdictMark->childCount(); ++i) {
        Platform::Node& mark = _verdictMark->child(i);
        // Children of the mark node are picked by name, so the layout must name them as
        // FeedbackName does; the others are switched off.
        mark.SetActive(mark.name() == LawProposalControl::FeedbackName(feedback));
    }
    _verdictTitle->setText(Game::instance->GetString(VerdictKey(feedback)));
    _verdictLine->setText("\u201C" + line.text + "\u201D");
    _verdictWhy->setText(line.why);
    _verdictWhy->node().SetActive(!line.why.empty());
    _verdictGain->node().SetActive(false);
    _verdictLoss->node().SetActive(false);
}

// Shows the sign and the absolute value separately: -3 becomes a minus sign and 3 in the loss
// text, 5 becomes +5 in the gain text, and 0 appears unsigned in the gain text.
void WhiteHouseView::ShowApprovalChange(int change) {
    Platform::Text& shown = change < 0 ? *_verdictLoss : *_verdictGain;
    const std::string sign = change > 0 ? "+" : change < 0 ? "\u2212" : "";
    shown.setText(Game::instance->GetString("WhiteHouse_Approval") + " " + sign +
                  std::to_string(std::abs(change)));
    shown.node().SetActive(true);
}

void WhiteHouseView::HideVerdict() {
    _verdict->SetActive(false);
}

void WhiteHouseView::HandleOkay() {
    // The action is taken and cleared in one step, so a second press finds None and can't start
    // another dismissal.
    const OkayAction action = std::exchange(_okayAction, OkayAction::None);
    if (action == OkayAction::Approval) {
        _sequence = StartRoutine(ApprovalDismissRoutine());
    } else if (action == OkayAction::Veto) {
        _sequence = StartRoutine(VetoDismissRoutine());
    }
}

// Turns the signed bill into a player task. It is hidden after a short delay and marked Ready, and
// the common dismissal follows.
Platform::Routine WhiteHouseView::ApprovalDismissRoutine() {
    GameSession& session = Game::instance->session();
    HideVerdict();
    if (session.GetAvailableSlots(_currentContentId) >= TAKE_PAPER_SLOT_LIMIT) {
        session.AddPlayerTask(_currentContentId, -1, TaskLocation::PaperWhiteHouse);
        co_await Platform::WaitSeconds(HIDE_PAPER_DELAY);
        _lawControl->node().SetActive(false);
        _signatureControl->Hide();
        if (BillTaskState* state = CurrentBillState()) {
            state->setState(BaseTaskState::State::Ready);
        }
    } else {
        Platform::Log::Error("Player queue is full!");
    }
    DismissPaper();
}

Platform::Routine WhiteHouseView::VetoDismissRoutine() {
    HideVerdict();
    if (BillTaskState* state = CurrentBillState()) {
        // A bill with no line left standing is finished. Otherwise it stays open and an event is
        // queued to bring it back.
        if (state->allPoliciesVetoed()) {
            state->setState(BaseTaskState::State::Complete);
        } else {
            // The bill goes back to Congress and comes back revised.
            const Utils::MinMaxInt& delay = Game::settings().generalSettings.updatedBillDelay;
            auto event = std::make_unique<EventState>();
            event->setType(GameEventType::TaskEvent);
            // The delay is drawn in whole units and added to the present turn time: at time 30
            // with a draw of 12, the event is set for 42.
            event->setTime(Game::instance->turnTimer().time() +
                           static_cast<float>(Platform::Random::Range(delay.min, delay.max)));
            event->setContentId(_currentContentId);
            event->setTaskType(TaskType::Bill);
            Game::instance->AddEvent(std::move(event));
        }
    }
    // The vetoed paper has its own exit. The two waits below add up to half a second before the
    // swish plays and the common dismissal starts.
    SetTrigger("PaperPositionVeto");
    SetInteger("Button/OkayOn", 3);
    co_await Platform::WaitSeconds(VETO_SEND_AWAY);
    co_await Platform::WaitSeconds(HIDE_PAPER_DELAY);
    Game::instance->PlaySwish(0.5f);
    DismissPaper();
}

// Room is checked before the letter's state is touched, so a refusal leaves it unchanged and still
// on the desk. Otherwise the chosen delegate is stored, the task marked Ready and added to the
// player's tasks, and the paper cleared.
void WhiteHouseView::HandleDelegate(bool president) {
    GameSession& session = Game::instance->session();
    if (session.GetAvailableSlots(_currentContentId) < TAKE_PAPER_SLOT_LIMIT) {
        Platform::Log::Error("Player queue is full!");
        return;
    }
    if (auto* state = dynamic_cast<DiplomacyTaskState*>(session.GetTask(_currentContentId))) {
        state->setSelectedDelegate(president ? DiplomacyTaskState::SelectedDelegate::President
                                             : DiplomacyTaskState::SelectedDelegate::SecretaryOfState);
        state->setState(BaseTaskState::State::Ready);
    }
    session.AddPlayerTask(_currentContentId, -1, TaskLocation::PaperWhiteHouse);
    _sequence = StartRoutine(DelegateRoutine());
}

Platform::Routine WhiteHouseView::DelegateRoutine() {
    co_await Platform::WaitSeconds(HIDE_PAPER_DELAY);
    _diplomacyControl->node().SetActive(false);
    _diplomacyStampControl->node().SetActive(false);
    DismissPaper();
}

void WhiteHouseView::DismissPaper() {
    _sequence = StartRoutine(DismissRoutine());
}

// The last step for every paper: it leaves the desk, the mailbox comes back, and only then are the
// controls restored.
Platform::Routine WhiteHouseView::DismissRoutine() {
    const bool animated = _animator != nullptr && _animator->controller() != nullptr;
    SetFlag("PaperPositionOn", false);
    SetInteger("Button/OkayOn", 2);
    SetFlag("MailboxPop", false);
    if (animated) {
        Platform::WaitState paperOff(*_animator, "PaperOff", Platform::StatePhase::Finished);
        co_await std::move(paperOff);
        // Created before MailboxOn is set, so the wait already exists when the animator reacts to
        // the flag.
        Platform::WaitState mailboxBack(*_animator, "MailboxOn", Platform::StatePhase::Finished);
        SetFlag("MailboxOn", true);
        co_await std::move(mailboxBack);
    } else {
        SetFlag("MailboxOn", true);
    }
    co_await Platform::WaitSeconds(MAILBOX_RETURN_PAUSE);
    SetFlag("MailboxPop", true);
    SetFlag("Buttons/NavOn", true);
    _mainControls.buttonLeave->setInteractable(true);
    GameSession& session = Game::instance->session();
    const auto bills = ContentManager::instance != nullptr
                           ? ContentManager::instance->GetTasks(TaskType::Bill)
                           : std::vector<const BaseTaskContent*>{};
    // Any bill answers for the room left for bills and letters alike.
    const bool queueFull = !bills.empty() && session.GetAvailableSlots(bills.front()->id()) <= 0;
    // A full queue matters only while mail is waiting. The player is then sent out of the
    // building, and the aide's message is held until the turn timer next starts.
    if (queueFull && !session.mailboxQueue().empty()) {
        _queueFullNotice = Game::instance->turnTimer().onStart.SubscribeOnce([this](Utils::Timer&) {
            _queueFullNotice.Reset();
            Game::instance->aide().Show(
                std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_QueueFull"}));
        });
        Hide();
    } else {
        ShowMailbox();
    }
}
