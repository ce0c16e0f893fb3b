#pragma once

#include "flow/GameScreens.h"
#include "platform/event/Subscription.h"

// The screens the app plugs into the controller: each call finds its view through the view manager
// when it is made, so a view set that is not loaded is skipped.
class AppScreens : public GameScreens {
public:
    ViewSets viewSets() const override;

    // Nobody sits at the screen (a console script): the news plays by itself.
    void setScriptedPlayer(bool scripted) { _scriptedPlayer = scripted; }

    bool isMapActive() const override;
    bool isZoomingToBuilding() const override;
    bool isMapBusy() const override;
    void ShowMap() override;
    void HideMap() override;
    void EnableAllBuildingClicks() override;
    void DisableAllBuildingClicks() override;
    void SetBuildingsAvailable(const Settings::Turn::Buildings& buildings) override;
    void SetBuildingAvailable(DepartmentType department, bool available) override;
    void SetCongressIndicator(bool on) override;
    void PlaceAvatarAtWhiteHouse() override;
    void PlaceAvatar(int waypointId) override;
    void CancelWalk() override;
    void RefreshPlayerFigure() override;
    void ShowHud() override;
    void HideHud() override;
    void SetHudOptions(const Settings::Turn::HudOptions& options) override;
    void PlayHeldTaskExpiry() override;
    void PlayQueueSlotExpiry(int index) override;
    void ShowSavingIndicator() override;
    void HideSavingIndicator() override;

    void ShowLoading() override;
    void HideLoading() override;
    void HideAllViews() override;
    void ShowIntermission(IntermissionType type, std::function<void()> onHidden) override;
    bool isIntermissionUp() const override;
    void ShowEndScreen() override;
    void ShowTitleMenu(bool splash) override;

private:
    Platform::Subscription _intermissionHidden;
    bool _scriptedPlayer = false;
};
