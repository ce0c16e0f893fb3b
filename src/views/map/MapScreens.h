#pragma once

#include "flow/GameScreens.h"

class GameplayView;

// The game controller's hooks into the capital map, installed while the gameplay view is loaded.
class MapScreens : public GameScreens {
public:
    explicit MapScreens(GameplayView& view) : _view(view) {}

    bool isMapActive() const override;
    bool isZoomingToBuilding() const override;
    void EnableAllBuildingClicks() override;
    void SetBuildingsAvailable(const Settings::Turn::Buildings& buildings) override;
    void SetBuildingAvailable(DepartmentType department, bool available) override;
    void SetCongressIndicator(bool on) override;
    void PlaceAvatarAtWhiteHouse() override;
    void PlaceAvatar(int waypointId) override;
    void CancelWalk() override;
    void RefreshPlayerFigure() override;

private:
    GameplayView& _view;
};
