#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {
class Animator;
class Button;
} // namespace Platform

// The sign and veto buttons under a paper, with the stamp that comes down when one is pressed.
// Layout: <SignatureControl/> with an Animator (flag "ButtonsOn", int "SignVeto" 1 sign / 2 veto,
// trigger "Action", states "Sign" and "Veto") and the buttons Buttons/Sign and Buttons/Veto.
class SignatureControl : public Platform::Component {
    FT_COMPONENT(SignatureControl)

public:
    enum class State { Off, Sign, Veto };

    // Shows the control in `state`; Off leaves both buttons live.
    void Show(State state);
    void Hide();

    Platform::Event<> onSignComplete;
    Platform::Event<> onVetoComplete;

    Platform::Button* signButton() const { return _sign; }
    Platform::Button* vetoButton() const { return _veto; }

protected:
    void Awake() override;

private:
    void Choose(State state);
    void SetButtonsLive(bool live);
    Platform::Routine Stamp(State state);

    Platform::Animator* _animator = nullptr;
    Platform::Button* _sign = nullptr;
    Platform::Button* _veto = nullptr;
    Platform::Subscription _signClick;
    Platform::Subscription _vetoClick;
    Platform::RoutineHandle _stamp;
};
