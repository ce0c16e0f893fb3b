/*
 * Turns a toggle's pointer events into a click event and the animator flags for hover and
 * selection. Enter and Exit record whether the pointer is over the control, and HandleUp reads
 * that record to decide whether a release counts as a click. Without a Toggle the control reports
 * itself off and not interactable, so it raises no clicks.
 */
#include "views/tasks/AgendaToggleControl.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Toggle.h"

void AgendaToggleControl::Awake() {
    _toggle = GetComponent<Platform::Toggle>();
    _animator = GetComponent<Platform::Animator>();
    if (_toggle == nullptr) {
        Platform::Log::Error("AgendaToggleControl: " + node().name() + " has no Toggle!");
        return;
    }
    _pointer = _toggle->onPointerEvent.Subscribe(
        [this](Platform::PointerEventType type, const Platform::PointerEventData&) {
            switch (type) {
            case Platform::PointerEventType::Enter:
                HandleEnter();
                break;
            case Platform::PointerEventType::Exit:
                HandleExit();
                break;
            case Platform::PointerEventType::Down:
                _isDown = true;
                break;
            case Platform::PointerEventType::Up:
                HandleUp();
                break;
            default:
                break;
            }
        });
}

bool AgendaToggleControl::isOn() const {
    return _toggle != nullptr && _toggle->isOn();
}

void AgendaToggleControl::setIsOn(bool on) {
    if (_toggle != nullptr) {
        _toggle->SetIsOnWithoutNotify(on);
    }
}

bool AgendaToggleControl::interactable() const {
    return _toggle != nullptr && _toggle->interactable();
}

void AgendaToggleControl::setInteractable(bool interactable) {
    if (_toggle != nullptr) {
        _toggle->setInteractable(interactable);
    }
    // Both flags are cleared on enabling as well as on disabling, so a caller that wants the mark
    // kept must call setIsSelected(true) afterwards.
    SetHover(false);
    setIsSelected(false);
}

void AgendaToggleControl::setIsSelected(bool selected) {
    _isSelected = selected;
    if (AnimatorReady()) {
        _animator->SetBool("selected", selected);
    }
}

void AgendaToggleControl::HandleEnter() {
    // Recorded even while the toggle is not interactable, so that a release after it becomes live
    // still knows where the pointer is.
    _isOver = true;
    if (interactable()) {
        SetHover(true);
    }
}

void AgendaToggleControl::HandleExit() {
    _isOver = false;
    if (interactable()) {
        SetHover(false);
    }
}

void AgendaToggleControl::HandleUp() {
    _isDown = false;
    if (!_isOver) {
        SetHover(false);
    }
    if (interactable() && _isOver) {
        // The mark is set before onClick goes out, so listeners already see isSelected() as true.
        // A click on a toggle that is on skips this step but still raises the event.
        if (!isOn()) {
            setIsSelected(true);
        }
        onClick.Raise(true);
    }
}

void AgendaToggleControl::SetHover(bool hover) {
    if (AnimatorReady()) {
        _animator->SetBool("hover", hover);
    }
}

bool AgendaToggleControl::AnimatorReady() const {
    return _animator != nullptr && _animator->controller() != nullptr;
}
