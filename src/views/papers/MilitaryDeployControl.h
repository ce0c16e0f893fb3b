#pragma once

#include "content/MilitaryTaskContent.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <array>
#include <optional>

class MilitaryContentControl;

namespace Platform {
class Animator;
class Button;
class Toggle;
class ToggleGroup;
} // namespace Platform

// The force choice paper at Defense: the printed request above five force toggles (at most one on)
// and an assign button that is live once a force is chosen. Layout: an Animator (flag "On"), Content
// (a MilitaryContentControl), Forces (a ToggleGroup) with the toggles Army, Navy, AirForce, Marines
// and CoastGuard, and Assign (a button).
class MilitaryDeployControl : public Platform::Component {
    FT_COMPONENT(MilitaryDeployControl)

public:
    using ArmedForce = MilitaryTaskContent::ArmedForce;

    void SetContent(const MilitaryTaskContent& content);
    // Opening clears the choice and lets the player pick; closing freezes it.
    void Open();
    void Close();

    std::optional<ArmedForce> selectedForce() const { return _selectedForce; }
    bool canChangeForce() const { return _canChangeForce; }
    Platform::Button* assignButton() const { return _buttonAssign; }

    Platform::Event<ArmedForce> onForceSelected;
    Platform::Event<ArmedForce> onForceAssigned;

protected:
    void Awake() override;

private:
    static constexpr std::size_t FORCE_COUNT = 5;

    void HandleToggle(ArmedForce force, bool on);
    void SetOn(bool on);

    Platform::Animator* _animator = nullptr;
    MilitaryContentControl* _content = nullptr;
    Platform::ToggleGroup* _toggleGroup = nullptr;
    std::array<Platform::Toggle*, FORCE_COUNT> _toggles{};
    Platform::Button* _buttonAssign = nullptr;
    std::optional<ArmedForce> _selectedForce;
    bool _canChangeForce = false;

    std::array<Platform::Subscription, FORCE_COUNT> _toggleChanges;
    Platform::Subscription _assignClick;
};
