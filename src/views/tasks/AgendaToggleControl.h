#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

namespace Platform {
class Animator;
class Toggle;
} // namespace Platform

// One agenda issue button: lights up under the pointer and stays marked once picked.
// Layout: <AgendaToggleControl/> beside a Toggle and an Animator (flags "selected" and "hover").
class AgendaToggleControl : public Platform::Component {
    FT_COMPONENT(AgendaToggleControl)

public:
    // Raised with true when the player releases the pointer over the live toggle.
    Platform::Event<bool> onClick;

    bool isOn() const;
    void setIsOn(bool on);
    bool interactable() const;
    void setInteractable(bool interactable);
    bool isSelected() const { return _isSelected; }
    void setIsSelected(bool selected);

    Platform::Toggle* toggle() const { return _toggle; }

protected:
    void Awake() override;

private:
    void HandleEnter();
    void HandleExit();
    void HandleUp();
    void SetHover(bool hover);
    bool AnimatorReady() const;

    Platform::Toggle* _toggle = nullptr;
    Platform::Animator* _animator = nullptr;
    Platform::Subscription _pointer;
    bool _isSelected = false;
    bool _isOver = false;
    bool _isDown = false;
};
