/*
 * Turns pointer events, the interactable flag and the focus display into one of four looks,
 * painted as a tint on a target graphic. OnPointer(), Update() and setInteractable() record flags
 * and then call ApplyTint(), which asks state() for the look those flags add up to. Configure()
 * and Awake() only store settings and the target; OnEnable() does the painting. Clicks do not
 * touch the flags: they go to the listeners first and then to OnClick().
 */
#include "platform/ui/Selectable.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"

namespace Platform {

// Drops a press in progress, so that switching back on does not show a pressed look left from
// before. The hover stays, since the pointer may still be over the control.
void Selectable::setInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        _pressed = false;
    }
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) {
        return false;
    }
    // Starts at the control's own node, so a group there counts too. One enabled group that
    // forbids interaction is enough, whatever the groups above it say.
    for (const Node* n = &node(); n != nullptr; n = n->parent()) {
        if (const auto* group = n->GetComponent<CanvasGroup>();
            group != nullptr && group->isActiveAndEnabled() && !group->interactable()) {
            return false;
        }
    }
    return true;
}

// The order of the tests is the ranking: a control that is hovered and pressed is Pressed, and
// Disabled beats both.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (_pressed) {
        return State::Pressed;
    }
    return _hovered && !_keyboard ? State::Hovered : State::Normal;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    if (_target != nullptr && _target != graphic) {
        // The old graphic goes back to the default tint, as this control no longer repaints it.
        _target->setTint({});
    }
    _target = graphic;
    ApplyTint();
}

void Selectable::Configure(const LayoutFields& fields) {
    _interactable = fields.Bool("interactable", _interactable);
    normalColor = fields.ColorValue("normalColor", normalColor);
    hoverColor = fields.ColorValue("hoverColor", hoverColor);
    pressedColor = fields.ColorValue("pressedColor", pressedColor);
    disabledColor = fields.ColorValue("disabledColor", disabledColor);
    _targetPath = fields.String("target", _targetPath);
    _focusable = fields.Bool("focusable", _focusable);
    _focusOrder = fields.Int("focusOrder", _focusOrder);
}

void Selectable::Awake() {
    // A path from the layout replaces a target set earlier. Without one, a target already given
    // through setTargetGraphic() is kept.
    if (!_targetPath.empty()) {
        _target = Bind<Graphic>(_targetPath);
    } else if (_target == nullptr) {
        _target = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    _hovered = false;
    _pressed = false;
    ApplyTint();
}

void Selectable::Update() {
    const bool keyboard = engine().input().focusVisible();
    if (keyboard != _keyboard) {
        _keyboard = keyboard;
        ApplyTint();
    }
}

void Selectable::ApplyTint() {
    if (_target == nullptr) {
        return;
    }
    switch (state()) {
    case State::Normal:
        _target->setTint(normalColor);
        break;
    case State::Hovered:
        _target->setTint(hoverColor);
        break;
    case State::Pressed:
        _target->setTint(pressedColor);
        break;
    case State::Disabled:
        _target->setTint(disabledColor);
        break;
    }
}

bool Selectable::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Enter || type == PointerEventType::Exit ||
           type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

void Selectable::OnPointer(PointerEventType type, const PointerEventData& data) {
    switch (type) {
    case PointerEventType::Enter:
        _hovered = true;
        break;
    case PointerEventType::Exit:
        _hovered = false;
        break;
    case PointerEventType::Down:
        // A press that starts while the control is not interactable stays unrecorded, even if the
        // control becomes interactable before the release.
        _pressed = IsInteractable();
        break;
    case PointerEventType::Up:
        _pressed = false;
        break;
    default:
        break;
    }
    ApplyTint();
    // A listener may destroy the node, so the reference is taken before raising. It is tested
    // before destroyed(), which reads this object and must not run once the object is gone.
    NodeRef self = node().ref();
    onPointerEvent.Raise(type, data);
    if (type == PointerEventType::Click && self && !destroyed()) {
        OnClick();
    }
}

} // namespace Platform
