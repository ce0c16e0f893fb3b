/*
 * Takes one sign or veto click, plays the matching animation and sound, and reports the end
 * through onSignComplete or onVetoComplete. A click sets _hasClicked and turns both buttons off,
 * then starts SignRoutine or VetoRoutine, whose handle is kept in _sequence. _state tells those
 * routines whether the pen or stamp is already in place. Without a usable animator the routines
 * wait a frame instead, so the completion events are still raised.
 */
#include "views/papers/SignatureControl.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WaitState.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

#include <utility>

void SignatureControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _sign = Bind<Platform::Button>("Buttons/Sign");
    _veto = Bind<Platform::Button>("Buttons/Veto");
    _signClick = _sign->onClick.Subscribe([this] { HandleSign(); });
    _vetoClick = _veto->onClick.Subscribe([this] { HandleVeto(); });
}

void SignatureControl::OnEnable() {
    _hasClicked = false;
}

void SignatureControl::Show(State state) {
    node().SetActive(true);
    // Cleared here as well as in OnEnable, so a node that was already active takes a click again.
    _hasClicked = false;
    setSignButtonEnabled(state == State::Off);
    setVetoButtonEnabled(state == State::Off);
    _state = state;
    if (_animator != nullptr) {
        // The enum's order matters: Off, Sign and Veto reach the animator as 0, 1 and 2.
        _animator->SetInteger("SignVeto", static_cast<int>(state));
        _animator->SetBool("ButtonsOn", true);
    }
}

void SignatureControl::Hide() {
    // Stopping the running sequence first means its completion event is not raised after the
    // control is hidden.
    _sequence.Stop();
    node().SetActive(false);
}

void SignatureControl::SetState(State state) {
    _state = state;
    if (AnimatorReady()) {
        _animator->SetInteger("SignVeto", static_cast<int>(state));
    }
}

bool SignatureControl::AnimatorReady() const {
    return _animator != nullptr && _animator->controller() != nullptr;
}

bool SignatureControl::signButtonEnabled() const {
    return _sign->interactable();
}

void SignatureControl::setSignButtonEnabled(bool enabled) {
    _sign->setInteractable(enabled);
}

bool SignatureControl::vetoButtonEnabled() const {
    return _veto->interactable();
}

void SignatureControl::setVetoButtonEnabled(bool enabled) {
    _veto->setInteractable(enabled);
}

void SignatureControl::HideButtons(std::function<void()> onComplete) {
    StartRoutine(HideButtonsRoutine(std::move(onComplete)));
}

Platform::Routine SignatureControl::HideButtonsRoutine(std::function<void()> onComplete) {
    if (AnimatorReady()) {
        _animator->SetBool("ButtonsOn", false);
        Platform::WaitState gone(*_animator, "ButtonsOff", Platform::StatePhase::Finished);
        co_await std::move(gone);
    } else {
        // Even with nothing to animate, the callback runs a frame later and not inside the
        // caller's HideButtons call.
        co_await Platform::WaitFrame();
    }
    if (onComplete) {
        onComplete();
    }
}

void SignatureControl::HandleSign() {
    if (_hasClicked) {
        return;
    }
    onSignClick.Raise();
    _hasClicked = true;
    setSignButtonEnabled(false);
    setVetoButtonEnabled(false);
    // The buttons leave while the signature is already under way; a veto waits for them to be gone
    // first.
    if (AnimatorReady()) {
        _animator->SetBool("ButtonsOn", false);
    }
    _sequence.Stop();
    _sequence = StartRoutine(SignRoutine());
}

void SignatureControl::HandleVeto() {
    if (_hasClicked) {
        return;
    }
    _hasClicked = true;
    setSignButtonEnabled(false);
    setVetoButtonEnabled(false);
    // VetoRoutine starts from the callback, once the "ButtonsOff" state has finished.
    HideButtons([this] {
        _sequence.Stop();
        _sequence = StartRoutine(VetoRoutine());
    });
    // Raised last, so listeners already see hasClicked() as true and both buttons off.
    onVetoClick.Raise();
}

Platform::Routine SignatureControl::PlayLater(float seconds, const char* sound) {
    co_await Platform::WaitSeconds(seconds);
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX(sound);
    }
}

Platform::Routine SignatureControl::SignRoutine() {
    // A control shown with State::Sign has its pen in place and skips this 0.2 second wait.
    if (_state == State::Off) {
        SetState(State::Sign);
        co_await Platform::WaitSeconds(0.2f);
    }
    if (AnimatorReady()) {
        Platform::WaitState signed_(*_animator, "Sign", Platform::StatePhase::Finished);
        _animator->SetTrigger("Action");
        // Started without being awaited, so the sound runs alongside the animation.
        StartRoutine(PlayLater(0.2f, "writing_fast"));
        co_await std::move(signed_);
        // A paper that becomes law gets its seal after the signature.
        if (_animator->HasParameter("ApprovalStamp")) {
            // The seal has its own wait, so onSignComplete comes after the seal and not after the
            // signature.
            Platform::WaitState sealed(*_animator, "ApproveStamp", Platform::StatePhase::Finished);
            _animator->SetTrigger("ApprovalStamp");
            StartRoutine(PlayLater(0.3f, "firework4"));
            co_await std::move(sealed);
        }
    } else {
        co_await Platform::WaitFrame();
    }
    onSignComplete.Raise();
}

Platform::Routine SignatureControl::VetoRoutine() {
    // From Off, the stamp is triggered after 0.2 seconds and its sound follows 0.3 later, about
    // 0.5 seconds into the routine.
    if (_state == State::Off) {
        SetState(State::Veto);
        co_await Platform::WaitSeconds(0.2f);
    }
    if (AnimatorReady()) {
        Platform::WaitState vetoed(*_animator, "Veto", Platform::StatePhase::Finished);
        _animator->SetTrigger("Action");
        StartRoutine(PlayLater(0.3f, "firework4"));
        co_await std::move(vetoed);
    } else {
        co_await Platform::WaitFrame();
    }
    onVetoComplete.Raise();
}
