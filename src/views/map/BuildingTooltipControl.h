#pragma once

#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/PointerHandler.h"

#include <string>
#include <vector>

class BuildingControl;
namespace Platform {
class Animator;
class FocusTarget;
class Image;
class Text;
} // namespace Platform

// The label over a building: its name always, and, expanded, whether it is open this turn. It
// expands while the pointer is over the building or the label, or while the building's FocusTarget
// has the keyboard focus, whichever of the two the player used last; for a moment after a click on
// the closed building; and on a first tap, a second tap walks there. Layout:
// <BuildingTooltipControl building="../../Objects/Defense" department="Defense"
// availableColor="CapitolBlue" unavailableColor="Slate" iconUnavailableAlpha="0.45"/> with
// children Small (the label's hit area), Small/Icon, Small/Label, Large/State, and the root's
// Animator taking the bool "Tooltip".
class BuildingTooltipControl : public Platform::Component, public Platform::PointerHandler {
    FT_COMPONENT(BuildingTooltipControl)

public:
    void Configure(const Platform::LayoutFields& fields) override;
    bool HandlesPointer(Platform::PointerEventType type) const override;
    void OnPointer(Platform::PointerEventType type, const Platform::PointerEventData& data) override;

    void HideTooltip();
    bool expanded() const { return _shown; }
    const std::string& label() const;
    const std::string& stateText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleAvailableChange(bool available);
    void ShowState();
    void HandleClosedClick();
    void Refresh();
    Platform::Routine ClosedNoticeRoutine();

    std::string _buildingPath;
    std::string _department;
    std::string _openKey = "Tooltip_Open";
    std::string _openByKeysKey = "Tooltip_OpenByKeys";
    std::string _closedKey = "Tooltip_Closed";
    BuildingControl* _building = nullptr;
    Platform::FocusTarget* _focusTarget = nullptr;
    Platform::Animator* _animator = nullptr;
    Platform::Text* _textLabel = nullptr;
    Platform::Text* _stateLabel = nullptr;
    std::vector<Platform::Image*> _tintImages;
    std::vector<Platform::Image*> _icon;
    Platform::Color _availableColor{0.24f, 0.435f, 0.659f, 1};
    Platform::Color _unavailableColor{0.357f, 0.404f, 0.439f, 1};
    float _iconUnavailableAlpha = 0.45f;
    float _closedNoticeTime = 2.0f;
    bool _isDown = false;
    bool _isActive = false;
    bool _overBuilding = false;
    bool _overTooltip = false;
    bool _focused = false;
    bool _keyboard = false;
    bool _closedNotice = false;
    bool _shown = false;
    Platform::RoutineHandle _closedNoticeRoutine;
    Platform::Subscription _available;
    Platform::Subscription _pointerOver;
    Platform::Subscription _closedClick;
};
