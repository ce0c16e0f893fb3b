#pragma once

#include "core/Enumerations.h"
#include "core/Settings.h"
#include "platform/routine/RoutineHandle.h"

#include <functional>
#include <string>
#include <vector>

// What the game controller asks of the screens: the view sets, the map, the HUD, the intermission,
// the loading and end screens and the saving indicator. The app plugs in the real screens; this
// stand-in does nothing: the map counts as in front, a view set loads at once and an intermission
// is over on the frame after it starts.
class GameScreens {
public:
    GameScreens() = default;
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;
    virtual ~GameScreens();

    // The views of a game (the map on the back layer, the rest in the middle), and of the menus.
    struct ViewSets {
        std::vector<std::string> menu;
        std::vector<std::string> map;
        std::vector<std::string> gameplay;
    };
    virtual ViewSets viewSets() const { return {}; }

    // The gameplay view is active: the player is on the map, not inside a building.
    virtual bool isMapActive() const { return true; }
    // The map camera is zooming towards a building.
    virtual bool isZoomingToBuilding() const { return false; }
    // The map is hidden behind a building's screen or its camera moves in or out; the visit gives
    // the building clicks back when it has left.
    virtual bool isMapBusy() const { return false; }
    virtual void ShowMap() {}
    virtual void HideMap() {}
    virtual void EnableAllBuildingClicks() {}
    virtual void DisableAllBuildingClicks() {}
    virtual void SetBuildingsAvailable(const Settings::Turn::Buildings&) {}
    virtual void SetBuildingAvailable(DepartmentType, bool) {}
    virtual void SetCongressIndicator(bool) {}
    // At once, facing front-right.
    virtual void PlaceAvatarAtWhiteHouse() {}
    virtual void PlaceAvatar(int) {}
    virtual void CancelWalk() {}
    // Hides and shows the player's figure so that it takes the session's avatar.
    virtual void RefreshPlayerFigure() {}

    virtual void ShowHud() {}
    virtual void HideHud() {}
    virtual void SetHudOptions(const Settings::Turn::HudOptions&) {}
    // The expiry animation of the paper in hand, and of a queue slot (0 is the front).
    virtual void PlayHeldTaskExpiry() {}
    virtual void PlayQueueSlotExpiry(int) {}

    // Shows the intermission and calls `onHidden` once it has hidden.
    virtual void ShowIntermission(IntermissionType type, std::function<void()> onHidden);
    virtual bool isIntermissionUp() const;

    virtual void ShowLoading() {}
    virtual void HideLoading() {}
    virtual void ShowEndScreen() {}
    virtual void ShowSavingIndicator() {}
    virtual void HideSavingIndicator() {}
    virtual void HideAllViews() {}
    virtual void ShowTitleMenu(bool) {}

private:
    bool _intermissionUp = false;
    // The stand-in intermissions still running; they end with the screens.
    std::vector<Platform::RoutineHandle> _intermissionEnds;
};
