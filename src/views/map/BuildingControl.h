#pragma once

#include "core/Enumerations.h"
#include "core/Settings.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "platform/ui/PointerHandler.h"
#include "views/map/AvatarControl.h"

#include <optional>
#include <string>

class GameplayView;
namespace Platform {
class Image;
}

// A building of the capital map: hover tint, open or closed look, a click sends the President to its
// door and, on arrival, stops the clock, zooms in and opens the building's screen. A click on a closed
// building answers with the disabled-click sound. Layout:
// <BuildingControl department="Health" waypoint="Health" zoomPoint="ZoomPoint" graphic="Picture"
// sprite="art/buildings/health.svg" closedSprite="art/buildings/health_closed.svg"/>.
class BuildingControl : public Platform::Component, public Platform::PointerHandler {
    FT_COMPONENT(BuildingControl)

public:
    Platform::Event<bool> onAvailableChange;
    Platform::Event<> onEnterBuilding;
    Platform::Event<> onExitBuilding;
    // The pointer came over the building's hit area (true) or left it (false).
    Platform::Event<bool> onPointerOver;
    // A click on the building while it is closed this turn.
    Platform::Event<> onClosedClick;

    void Configure(const Platform::LayoutFields& fields) override;
    bool HandlesPointer(Platform::PointerEventType type) const override;
    void OnPointer(Platform::PointerEventType type, const Platform::PointerEventData& data) override;

    bool GotoBuilding();

    DepartmentType department() const { return _department; }
    const std::string& waypoint() const { return _waypoint; }
    bool isAvailable() const { return _isAvailable; }
    void setIsAvailable(bool available);
    bool isOverTooltip() const { return _isOverTooltip; }
    void setIsOverTooltip(bool over);
    bool isClickable = true;

    // The class of the screen entering opens in the current turn; empty when none opens.
    std::string ScreenClass() const;
    // What entering the Capitol does this turn; none outside a game's turns.
    std::optional<Settings::Turn::CongressType> CongressType() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void UpdateTint();
    void HandleArrive();
    Platform::Routine ArriveRoutine();
    void EnterBuilding();
    void OpenScreen();
    Platform::Routine LeaveRoutine();

    GameplayView* _view = nullptr;
    Platform::Image* _graphic = nullptr;
    std::string _graphicPath = "Picture";
    std::string _zoomPointPath = "ZoomPoint";
    Platform::Node* _zoomPoint = nullptr;
    std::string _sprite;
    std::string _closedSprite;
    Platform::Color _colorNormal{1, 1, 1, 1};
    Platform::Color _colorHover{1, 1, 1, 1};
    std::string _waypoint;
    DepartmentType _department = DepartmentType::Defense;
    bool _disableCurrentTask = false;
    AvatarControl::Facing _avatarEnterFacing = AvatarControl::Facing::BackLeft;
    AvatarControl::Facing _avatarExitFacing = AvatarControl::Facing::FrontRight;
    bool _isAvailable = true;
    bool _isOverTooltip = false;
    bool _isOver = false;
    Platform::Subscription _arrive;
    Platform::Subscription _destinationSet;
    Platform::Subscription _turnEnded;
    Platform::Subscription _screenHidden;
};
