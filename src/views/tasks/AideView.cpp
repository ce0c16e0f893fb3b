/*
 * Presents the aide's messages one at a time, as plain speech or as speech followed by a military,
 * war or peace paper. Show either puts a message on screen or queues it, and HandleMessage picks
 * the presentation by the message's type. Hide goes straight on to the next valid queued message
 * if there is one, and otherwise plays the exit and restores the turn clock and the map clicks.
 * The later steps read the message from _current, so it must stay in place until its choice has
 * been accepted. _sequence holds the one timed routine in progress, and starting another stops it.
 */
#include "views/tasks/AideView.h"

#include "content/MilitaryTaskContent.h"
#include "flow/AideMilitaryMessage.h"
#include "flow/AidePeaceMessage.h"
#include "flow/AideTextMessage.h"
#include "flow/AideWarMessage.h"
#include "flow/Game.h"
#include "flow/GameScreens.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "views/papers/MilitaryContentControl.h"
#include "views/papers/PeaceContentControl.h"
#include "views/papers/SignatureControl.h"
#include "views/papers/WarContentControl.h"
#include "views/tasks/SpeechBubbleControl.h"

// Destroying the owned messages needs the complete AideMessage type, which this file's includes
// provide.
AideView::~AideView() = default;

void AideView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _speechBubble = Bind<SpeechBubbleControl>("SpeechBubble");
    _portraitNeutral = BindNode("Aide/Neutral");
    _portraitDisappointed = BindNode("Aide/Disappointed");
    _militaryControl = Bind<MilitaryContentControl>("Papers/Military");
    _warControl = Bind<WarContentControl>("Papers/War");
    _peaceControl = Bind<PeaceContentControl>("Papers/Peace");
    _signatureControl = Bind<SignatureControl>("Papers/Signature");
    _buttonClose = Bind<Platform::Button>("Papers/Close");
    _signComplete = _signatureControl->onSignComplete.Subscribe([this] { HandleSignComplete(); });
    _vetoComplete = _signatureControl->onVetoComplete.Subscribe([this] { HandleVetoComplete(); });
    // onHidden goes first. If a listener shows a message of its own, the view is visible again and
    // ShowNextQueued leaves the queue alone.
    _hidden = onHide.Subscribe([this](Platform::BaseView&) {
        onHidden.Raise();
        // A message sent while the aide was leaving gets its turn now.
        ShowNextQueued();
    });
    _canShowMessage = true;
    SubscribeToTimer();
}

void AideView::OnDestroy() {
    UnsubscribeFromTimer();
}

// Takes ownership of the message. True means it went on screen at once; false also covers a
// message that was queued for later.
bool AideView::Show(std::unique_ptr<AideMessage> message) {
    if (!message) {
        return false;
    }
    if (visible() || !_canShowMessage) {
        _queuedMessages.push_back(std::move(message));
        Platform::Log::Info("Queued aide message.");
        return false;
    }
    if (_isNearDestination && _isNearDestination()) {
        _queuedMessages.push_back(std::move(message));
        Platform::Log::Info("Player is near destination, queued aide message.");
        return false;
    }
    if (!BaseView::Show()) {
        return false;
    }
    _timeWasPaused = false;
    if (Game::instance != nullptr) {
        Utils::Timer& timer = Game::instance->turnTimer();
        if (timer.active()) {
            _timeWasPaused = true;
            // The view stops listening before it stops the clock. Otherwise its own pause would
            // reach HandleTimerStopped and could block further messages.
            UnsubscribeFromTimer();
            timer.Stop();
        }
        // The map under the aide takes no clicks until the aide has gone.
        Game::instance->screens().DisableAllBuildingClicks();
    }
    Swish();
    SetFlag("On", true);
    SetFlag("Fader", true);
    HidePapers();
    HandleMessage(std::move(message));
    return true;
}

bool AideView::Hide() {
    // The exit is already running. Messages still in the queue wait for onHide at its end.
    if (_hiding) {
        return true;
    }
    // The aide stays up between queued messages, so the clock remains paused and the map clicks
    // remain off until the last one is done.
    if (auto next = NextValidMessage()) {
        SetFlag("On", true);
        SetFlag("Fader", true);
        SetFlag("SpeechBubble", true);
        // The last message's paper does not stay up under the next one.
        SetFlag("Paper/On", false);
        SetFlag("CloseButtonOn", false);
        // The old close handler belongs to the message being replaced and must not act on the next
        // one.
        _closeClick.Reset();
        HidePapers();
        _canShowMessage = true;
        _speechBubble->PlayChange();
        HandleMessage(std::move(next));
        return true;
    }
    if (visible()) {
        _hiding = true;
        Swish();
        SetFlag("On", false);
        SetFlag("Fader", false);
        SetFlag("SpeechBubble", false);
        SetFlag("Paper/On", false);
        _sequence.Stop();
        _sequence = StartRoutine(HideRoutine());
    }
    return true;
}

// Waits 0.3 seconds for the exit, during which visible() still holds and new messages are queued
// by Show.
Platform::Routine AideView::HideRoutine() {
    co_await Platform::WaitSeconds(0.3f);
    if (Game::instance != nullptr) {
        // A turn that ended while the aide spoke keeps its clock stopped.
        if (_timeWasPaused && Game::instance->isTurnActive()) {
            // Restarted before SubscribeToTimer below, so the view does not take its own restart
            // for a new start of the clock.
            Game::instance->turnTimer().Start();
        }
        // A click while the camera still moves would be lost to the zoom that runs.
        if (!Game::instance->screens().isMapBusy()) {
            Game::instance->screens().EnableAllBuildingClicks();
        }
    }
    _timeWasPaused = false;
    SubscribeToTimer();
    _closeClick.Reset();
    _current.reset();
    // Everything is reset before BaseView::Hide, because onHide may show the next queued message
    // from inside that call. With _hiding still true, that message's own Hide would return early
    // and leave it on screen.
    _hiding = false;
    BaseView::Hide();
}

// Validity is checked when a message is taken out, since it may have lapsed while waiting. With
// one stale message ahead of two valid ones, the first is dropped, the second returned and the
// third kept.
std::unique_ptr<AideMessage> AideView::NextValidMessage() {
    while (!_queuedMessages.empty()) {
        std::unique_ptr<AideMessage> next = std::move(_queuedMessages.front());
        _queuedMessages.pop_front();
        if (next->IsStillValid()) {
            return next;
        }
        Platform::Log::Info("Queued aide message no longer valid, discarding.");
    }
    return nullptr;
}

void AideView::ShowNextQueued() {
    // The same conditions as in Show, tested before anything is taken out. Otherwise Show would
    // put the front message back at the end of the queue, behind those sent after it.
    if (visible() || !_canShowMessage || (_isNearDestination && _isNearDestination())) {
        return;
    }
    if (auto next = NextValidMessage()) {
        Show(std::move(next));
    }
}

void AideView::HandleMessage(std::unique_ptr<AideMessage> message) {
    // Replaces and destroys the previous message, so references to it end here.
    _current = std::move(message);
    AideMessage& shown = *_current;
    if (const auto* text = dynamic_cast<const AideTextMessage*>(&shown)) {
        ShowText(*text);
    } else if (const auto* military = dynamic_cast<const AideMilitaryMessage*>(&shown)) {
        ShowMilitary(*military);
    } else if (const auto* war = dynamic_cast<const AideWarMessage*>(&shown)) {
        ShowWar(*war);
    } else if (dynamic_cast<const AidePeaceMessage*>(&shown) != nullptr) {
        ShowPeace();
    }
    ShowFace(shown.expression);
    // Complete runs as soon as the message is presented. The effects of a paper wait for Accept,
    // once the player has closed or decided it.
    shown.Complete();
}

void AideView::ShowText(const AideTextMessage& message) {
    SetFlag("SpeechBubble", true);
    Say(message.keys, [this] { Hide(); });
}

void AideView::ShowMilitary(const AideMilitaryMessage& message) {
    SetFlag("SpeechBubble", true);
    // The paper is filled while still hidden and is activated once the aide's line has been read.
    _militaryControl->SetContent(*message.content);
    if (Game::instance != nullptr) {
        Game::instance->PlayStinger("war_drums");
    }
    Say({"Aide_MilitaryProposal"}, [this] {
        _militaryControl->node().SetActive(true);
        SetFlag("SpeechBubble", false);
        SetFlag("Paper/On", true);
        SetFlag("CloseButtonOn", true);
        BindClose(&AideView::HandleMilitaryClose);
    });
}

// Dropping the click first keeps a second press from restarting the routine. The aide and fader go
// down now, while the paper's flag stays up until Hide.
void AideView::HandleMilitaryClose() {
    _closeClick.Reset();
    SetFlag("CloseButtonOn", false);
    SetFlag("SpeechBubble", false);
    SetFlag("On", false);
    SetFlag("Fader", false);
    _sequence.Stop();
    _sequence = StartRoutine(MilitaryCloseRoutine());
}

// The request is accepted after 0.5 seconds and Hide follows 0.1 seconds later. With nothing
// queued, HideRoutine adds 0.3, so the view is gone about 0.9 seconds after the click.
Platform::Routine AideView::MilitaryCloseRoutine() {
    co_await Platform::WaitSeconds(0.5f);
    if (const auto* military = dynamic_cast<const AideMilitaryMessage*>(_current.get());
        military != nullptr && Game::instance != nullptr) {
        military->Accept(Game::instance->session());
    }
    co_await Platform::WaitSeconds(0.1f);
    HidePapers();
    // Kept as the last step, since Hide can replace _sequence, the handle this routine was started
    // under.
    Hide();
}

void AideView::ShowPeace() {
    SetFlag("SpeechBubble", true);
    Say({"Aide_Peace"}, [this] {
        _peaceControl->node().SetActive(true);
        SetFlag("SpeechBubble", false);
        SetFlag("Paper/On", true);
        SetFlag("CloseButtonOn", true);
        BindClose(&AideView::HandlePeaceClose);
    });
}

void AideView::HandlePeaceClose() {
    _closeClick.Reset();
    SetFlag("CloseButtonOn", false);
    if (const auto* peace = dynamic_cast<const AidePeaceMessage*>(_current.get());
        peace != nullptr && Game::instance != nullptr) {
        // Accept comes before Hide, which may already put the next message into _current.
        peace->Accept(*Game::instance);
    }
    Hide();
}

void AideView::ShowWar(const AideWarMessage& message) {
    SetFlag("SpeechBubble", true);
    _warControl->SetContent(*message.content);
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX("war_drums");
    }
    Say({"Aide_WarDeclared"}, [this] {
        _warControl->node().SetActive(true);
        SetFlag("SpeechBubble", false);
        SetFlag("Paper/On", true);
        // This paper has no close button: the player leaves it by signing or vetoing, and Off
        // starts with both buttons live.
        _signatureControl->Show(SignatureControl::State::Off);
    });
}

void AideView::HandleSignComplete() {
    // Only a war message is decided by signature, so a completion under another message, or under
    // none, is ignored.
    if (dynamic_cast<const AideWarMessage*>(_current.get()) == nullptr) {
        return;
    }
    _sequence.Stop();
    _sequence = StartRoutine(SignedRoutine());
}

void AideView::HandleVetoComplete() {
    if (dynamic_cast<const AideWarMessage*>(_current.get()) == nullptr) {
        return;
    }
    _sequence.Stop();
    _sequence = StartRoutine(VetoedRoutine());
}

Platform::Routine AideView::SignedRoutine() {
    SetFlag("Paper/On", false);
    co_await Platform::WaitSeconds(0.1f);
    HidePapers();
    co_await Platform::WaitSeconds(0.1f);
    SetFlag("SpeechBubble", true);
    Say({"Aide_WarDeclaredSign", "Aide_War"}, [this] { BeginWar(); });
}

// The paper starts to leave after 1 second, is switched off at 2, and the aide speaks at 2.5. Once
// that line is read the aide steps out for 2 seconds and returns with the override, so a veto
// delays the war but ends in BeginWar like a signature.
Platform::Routine AideView::VetoedRoutine() {
    co_await Platform::WaitSeconds(1.0f);
    SetFlag("Paper/On", false);
    co_await Platform::WaitSeconds(1.0f);
    HidePapers();
    co_await Platform::WaitSeconds(0.5f);
    SetFlag("SpeechBubble", true);
    // Shared by the bubble's callback and the wait below, so the flag lives as long as either of
    // them holds it.
    auto dismissed = std::make_shared<bool>(false);
    Say({"Aide_WarDeclaredVeto"}, [dismissed] { *dismissed = true; });
    Platform::WaitUntil vetoRead([dismissed] { return *dismissed; });
    co_await std::move(vetoRead);
    SetFlag("SpeechBubble", false);
    // Only the animation leaves here. The view still counts as visible, so messages sent during
    // the pause are queued.
    SetFlag("On", false);
    co_await Platform::WaitSeconds(2.0f);
    // Congress overrides the veto.
    SetFlag("SpeechBubble", true);
    SetFlag("On", true);
    Say({"Aide_WarDeclaredVetoOverride", "Aide_War"}, [this] { BeginWar(); });
}

// Accepts first because Hide may move on to another message, after which the cast would no longer
// find this war.
void AideView::BeginWar() {
    if (const auto* war = dynamic_cast<const AideWarMessage*>(_current.get());
        war != nullptr && Game::instance != nullptr) {
        war->Accept(*Game::instance);
    }
    Hide();
}

void AideView::ShowFace(AideMessage::Expression expression) {
    // Each portrait is set on its own, so an expression other than these two shows neither.
    _portraitDisappointed->SetActive(expression == AideMessage::Expression::Disappointed);
    _portraitNeutral->SetActive(expression == AideMessage::Expression::Neutral);
}

void AideView::HidePapers() {
    // The list type is spelled out because the papers have different pointer types, from which no
    // common element type could be deduced.
    for (Platform::Component* paper : std::initializer_list<Platform::Component*>{
             _militaryControl, _warControl, _peaceControl, _signatureControl}) {
        paper->node().SetActive(false);
    }
}

void AideView::BindClose(void (AideView::*handler)()) {
    // The one _closeClick slot is overwritten, so the button serves the paper shown last.
    _closeClick = _buttonClose->onClick.Subscribe([this, handler] { (this->*handler)(); });
}

void AideView::Say(const std::vector<std::string>& keys, std::function<void()> then) {
    _speechBubble->ShowKeys(keys, std::move(then));
}

void AideView::SetFlag(const char* name, bool value) {
    // Without an animator controller the flags are skipped, and the message flow runs on
    // unchanged.
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetBool(name, value);
    }
}

void AideView::Swish() {
    if (Game::instance != nullptr) {
        Game::instance->PlaySwish(0.5f);
    }
}

void AideView::SubscribeToTimer() {
    // Show unsubscribes only if the clock was running, so HideRoutine can arrive here with the
    // subscriptions still held. The check keeps them from being doubled.
    if (Game::instance == nullptr || !_timerSubscriptions.empty()) {
        return;
    }
    Utils::Timer& timer = Game::instance->turnTimer();
    _timerSubscriptions.push_back(timer.onStop.Subscribe([this](Utils::Timer&) { HandleTimerStopped(); }));
    _timerSubscriptions.push_back(
        timer.onComplete.Subscribe([this](Utils::Timer&) { HandleTimerStopped(); }));
    _timerSubscriptions.push_back(timer.onStart.Subscribe([this](Utils::Timer&) { HandleTimerStarted(); }));
}

void AideView::UnsubscribeFromTimer() {
    _timerSubscriptions.clear();
}

// Serves both onStop and onComplete. Messages are held back only if the clock stops early in a
// turn with a duration of 0 or more: a stop midway through a turn of 60 blocks them, while a
// duration of -1 or a completed clock changes nothing.
void AideView::HandleTimerStopped() {
    Game* game = Game::instance;
    if (game == nullptr) {
        return;
    }
    const Settings& settings = Game::settings();
    const int turn = game->session().currentTurn();
    // Keeps the index below within the configured turns.
    if (turn < 0 || turn >= static_cast<int>(settings.turns.size())) {
        return;
    }
    if (settings.turns[static_cast<std::size_t>(turn)].duration >= 0 && !game->turnTimer().complete()) {
        _canShowMessage = false;
    }
}

// Lifts the block first, because ShowNextQueued does nothing while _canShowMessage is false.
void AideView::HandleTimerStarted() {
    _canShowMessage = true;
    ShowNextQueued();
}
