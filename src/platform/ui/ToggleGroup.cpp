/*
 * Holds the enabled toggles of a group and keeps them exclusive. Toggles add and remove
 * themselves, and report when they turn on; the group answers by turning off the others through
 * their normal setter, so their events are raised.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/resource/LayoutFields.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Platform {

void ToggleGroup::Configure(const LayoutFields& fields) {
    _allowSwitchOff = fields.Bool("allowSwitchOff", _allowSwitchOff);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::copy_if(_toggles.begin(), _toggles.end(), std::back_inserter(on),
                 [](const Toggle* t) { return t->isOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = _allowSwitchOff;
    // Without this, the last toggle that is on would refuse to turn off. The group's own setting
    // is put back after the loop.
    _allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(_toggles)) {
        t->setIsOn(false);
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Walks a copy, because event handlers run inside setIsOn and may change the list.
    for (Toggle* other : std::vector<Toggle*>(_toggles)) {
        if (other != &toggle && other->isOn()) {
            other->setIsOn(false);
        }
    }
}

} // namespace Platform
