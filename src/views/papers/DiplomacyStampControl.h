#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {
class Animator;
class Button;
} // namespace Platform

// The two rubber stamps under a diplomacy letter: the President goes in person, or the Secretary of
// State is sent.
// Layout: <DiplomacyStampControl/> with an Animator (triggers "Stamp/InPerson" and "Stamp/Delegate")
// and the buttons President and SecretaryOfState.
class DiplomacyStampControl : public Platform::Component {
    FT_COMPONENT(DiplomacyStampControl)

public:
    Platform::Event<> onPresidentClick;
    Platform::Event<> onSecretaryOfStateClick;

    Platform::Button* presidentButton() const { return _president; }
    Platform::Button* secretaryOfStateButton() const { return _secretaryOfState; }
    bool hasClicked() const { return _hasClicked; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Stamp(bool inPerson);
    Platform::Routine StampRoutine(bool inPerson);

    Platform::Animator* _animator = nullptr;
    Platform::Button* _secretaryOfState = nullptr;
    Platform::Button* _president = nullptr;
    Platform::Subscription _presidentClick;
    Platform::Subscription _secretaryClick;
    bool _hasClicked = false;
};
