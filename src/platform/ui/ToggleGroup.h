#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <vector>

namespace Platform {

class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff, the one that is on cannot be turned off
// by clicking it.
class ToggleGroup : public Component {
    FT_COMPONENT(ToggleGroup)

public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void setAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return _toggles; }

    void Configure(const LayoutFields& fields) override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

} // namespace Platform
