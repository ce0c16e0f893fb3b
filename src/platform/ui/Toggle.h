#pragma once

#include "platform/event/Event.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Platform {

class ToggleGroup;

// An on/off control. Its check mark node is shown while it is on. In a group, turning one toggle on
// turns the others off (their events first, while the new one already reads as on).
class Toggle : public Selectable {
    FT_COMPONENT(Toggle)

public:
    bool isOn() const { return _isOn; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return _group; }
    void setGroup(ToggleGroup* group);
    Node* checkmark() const { return _checkmark.get(); }
    void setCheckmark(Node* node);

    Event<bool> onValueChanged;

    void Configure(const LayoutFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnClick() override;

private:
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool _isOn = false;
    ToggleGroup* _group = nullptr;
    NodeRef _checkmark;
    std::string _groupPath;
    std::string _checkmarkPath;
};

} // namespace Platform
