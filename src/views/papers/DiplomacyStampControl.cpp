/*
 * Turns a click on either stamp button into a timed sequence: animation trigger, sound, then the
 * event for that choice. Both buttons share _hasClicked, so the first click locks out the other
 * until the control is enabled again.
 */
#include "views/papers/DiplomacyStampControl.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/ui/Button.h"

void DiplomacyStampControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _president = Bind<Platform::Button>("President");
    _secretaryOfState = Bind<Platform::Button>("SecretaryOfState");
    _presidentClick = _president->onClick.Subscribe([this] { Stamp(true); });
    _secretaryClick = _secretaryOfState->onClick.Subscribe([this] { Stamp(false); });
}

void DiplomacyStampControl::OnEnable() {
    _hasClicked = false;
}

void DiplomacyStampControl::Stamp(bool inPerson) {
    if (_hasClicked) {
        return;
    }
    _hasClicked = true;
    StartRoutine(StampRoutine(inPerson));
}

Platform::Routine DiplomacyStampControl::StampRoutine(bool inPerson) {
    // Both choices take one second in total, but the sound comes at 0.25 s for the President and
    // at 0.5 s for the Secretary of State.
    const float landing = inPerson ? 0.25f : 0.5f;
    const float settle = inPerson ? 0.75f : 0.5f;
    if (_animator != nullptr && _animator->controller() != nullptr) {
        _animator->SetTrigger(inPerson ? "Stamp/InPerson" : "Stamp/Delegate");
    }
    co_await Platform::WaitSeconds(landing);
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX("diplo_stamp");
    }
    co_await Platform::WaitSeconds(settle);
    (inPerson ? onPresidentClick : onSecretaryOfStateClick).Raise();
}
