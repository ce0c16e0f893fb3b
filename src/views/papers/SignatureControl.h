#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <functional>

namespace Platform {
class Animator;
class Button;
} // namespace Platform

// The sign and veto buttons under a paper, with the pen or stamp that comes down when one is pressed.
// Layout: <SignatureControl/> with an Animator (flag "ButtonsOn", int "SignVeto" 1 sign / 2 veto,
// trigger "Action", states "ButtonsOff", "Sign" and "Veto"; optionally trigger "ApprovalStamp" with
// state "ApproveStamp", the seal that follows a signature) and the buttons Buttons/Sign and
// Buttons/Veto.
class SignatureControl : public Platform::Component {
    FT_COMPONENT(SignatureControl)

public:
    enum class State { Off, Sign, Veto };

    // Shows the control in `state`; Off leaves both buttons live.
    void Show(State state);
    void Hide();

    // The pen position: where the signature or the veto stamp will go.
    void SetState(State state);
    State state() const { return _state; }
    // Takes the buttons away; `onComplete` runs once they are gone.
    void HideButtons(std::function<void()> onComplete);

    bool signButtonEnabled() const;
    void setSignButtonEnabled(bool enabled);
    bool vetoButtonEnabled() const;
    void setVetoButtonEnabled(bool enabled);

    // A click was taken; the next one is ignored until the control is shown again.
    bool hasClicked() const { return _hasClicked; }

    Platform::Event<> onSignClick;
    Platform::Event<> onSignComplete;
    Platform::Event<> onVetoClick;
    Platform::Event<> onVetoComplete;

    Platform::Button* signButton() const { return _sign; }
    Platform::Button* vetoButton() const { return _veto; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void HandleSign();
    void HandleVeto();
    bool AnimatorReady() const;
    Platform::Routine HideButtonsRoutine(std::function<void()> onComplete);
    Platform::Routine SignRoutine();
    Platform::Routine VetoRoutine();
    Platform::Routine PlayLater(float seconds, const char* sound);

    Platform::Animator* _animator = nullptr;
    Platform::Button* _sign = nullptr;
    Platform::Button* _veto = nullptr;
    Platform::Subscription _signClick;
    Platform::Subscription _vetoClick;
    Platform::RoutineHandle _sequence;
    State _state = State::Off;
    bool _hasClicked = false;
};
