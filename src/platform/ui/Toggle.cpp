/*
 * Keeps an on/off value and brings the check mark node, the group and listeners in line with it.
 * Paths read by Configure are resolved in Awake, and the toggle is registered with its group only
 * while it is enabled. Both setters go through Set, which asks the group's rules, stores the
 * value, lets the group turn the others off, and raises the event last.
 */
#include "platform/ui/Toggle.h"

#include "platform/resource/LayoutFields.h"
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

namespace Platform {

void Toggle::Configure(const LayoutFields& fields) {
    Selectable::Configure(fields);
    _isOn = fields.Bool("isOn", _isOn);
    _groupPath = fields.String("group", _groupPath);
    _checkmarkPath = fields.String("checkmark", _checkmarkPath);
}

void Toggle::Awake() {
    Selectable::Awake();
    if (!_groupPath.empty()) {
        _group = Bind<ToggleGroup>(_groupPath);
    }
    if (!_checkmarkPath.empty()) {
        _checkmark = BindNode(_checkmarkPath)->ref();
    }
    // Brings the check mark in line with the configured value, which did not pass through Set.
    ShowCheckmark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (_group != nullptr) {
        // Registration comes before the notice: a toggle being turned off looks for another one
        // that is on in the group's list, and refuses if it finds none.
        _group->Register(*this);
        if (_isOn) {
            _group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (_group != nullptr) {
        _group->Unregister(*this);
    }
}

void Toggle::OnDestroy() {
    if (_group != nullptr && !_group->destroyed()) {
        _group->Unregister(*this);
    }
    _group = nullptr;
}

void Toggle::setGroup(ToggleGroup* group) {
    if (_group == group) {
        return;
    }
    if (_group != nullptr) {
        _group->Unregister(*this);
    }
    _group = group;
    if (_group != nullptr && isActiveAndEnabled()) {
        _group->Register(*this);
        if (_isOn) {
            _group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::setCheckmark(Node* node) {
    _checkmark = node != nullptr ? node->ref() : NodeRef{};
    ShowCheckmark();
}

void Toggle::setIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

// The notify flag covers this toggle's event only. Others that the group turns off still raise
// theirs.
void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) {
        return;
    }
    const bool grouped = _group != nullptr && isActiveAndEnabled();
    if (!on && grouped && !_group->allowSwitchOff()) {
        // The toggle that is on stays on until another one of its group takes over.
        const auto& toggles = _group->toggles();
        if (std::none_of(toggles.begin(), toggles.end(),
                         [this](const Toggle* t) { return t != this && t->isOn(); })) {
            return;
        }
    }
    // Stored before the group is told, so that the others see this toggle on and agree to turn
    // off. If A is on and B is set, B reads as on, then A goes off and raises its event, then B
    // raises its own.
    _isOn = on;
    if (on && grouped) {
        _group->NotifyToggleOn(*this);
    }
    ShowCheckmark();
    if (notify) {
        onValueChanged.Raise(_isOn);
    }
}

void Toggle::ShowCheckmark() {
    if (Node* mark = _checkmark.get()) {
        mark->SetActive(_isOn);
    }
}

void Toggle::OnClick() {
    if (isActiveAndEnabled() && IsInteractable()) {
        setIsOn(!_isOn);
    }
}

} // namespace Platform
