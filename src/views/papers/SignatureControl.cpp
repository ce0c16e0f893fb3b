#include "views/papers/SignatureControl.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WaitState.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

void SignatureControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _sign = Bind<Platform::Button>("Buttons/Sign");
    _veto = Bind<Platform::Button>("Buttons/Veto");
    _signClick = _sign->onClick.Subscribe([this] { Choose(State::Sign); });
    _vetoClick = _veto->onClick.Subscribe([this] { Choose(State::Veto); });
}

void SignatureControl::Show(State state) {
    node().SetActive(true);
    SetButtonsLive(state == State::Off);
    if (_animator != nullptr) {
        _animator->SetInteger("SignVeto", static_cast<int>(state));
        _animator->SetBool("ButtonsOn", state == State::Off);
    }
}

void SignatureControl::Hide() {
    _stamp.Stop();
    node().SetActive(false);
}

void SignatureControl::SetButtonsLive(bool live) {
    _sign->setInteractable(live);
    _veto->setInteractable(live);
}

void SignatureControl::Choose(State state) {
    SetButtonsLive(false);
    if (Game::instance != nullptr) {
        Game::instance->PlaySwish(0.5f);
    }
    _stamp.Stop();
    _stamp = StartRoutine(Stamp(state));
}

Platform::Routine SignatureControl::Stamp(State state) {
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetInteger("SignVeto", static_cast<int>(state));
        _animator->SetBool("ButtonsOn", false);
        _animator->SetTrigger("Action");
        Platform::WaitState stamped(*_animator, state == State::Sign ? "Sign" : "Veto",
                                    Platform::StatePhase::Finished);
        co_await std::move(stamped);
    } else {
        co_await Platform::WaitFrame();
    }
    (state == State::Sign ? onSignComplete : onVetoComplete).Raise();
}
