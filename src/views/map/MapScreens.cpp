/*
 * Passes the game flow's requests on to the gameplay view, its buildings and its player. The only
 * state is the reference to the view, which must therefore outlive this object. Buildings and the
 * player are looked up on each call, and a request for one that the view does not have is dropped
 * silently.
 */
#include "views/map/MapScreens.h"

#include "platform/scene/Node.h"
#include "views/map/BuildingControl.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"

bool MapScreens::isMapActive() const {
    return _view.node().activeInHierarchy() && _view.visible();
}

bool MapScreens::isZoomingToBuilding() const {
    // Covers the zoom towards a building only; the view keeps a separate flag for zooming out.
    return _view.isZoomingTo();
}

void MapScreens::EnableAllBuildingClicks() {
    _view.EnableAllBuildingClicks();
}

void MapScreens::SetBuildingsAvailable(const Settings::Turn::Buildings& buildings) {
    SetBuildingAvailable(DepartmentType::Defense, buildings.defense);
    SetBuildingAvailable(DepartmentType::Health, buildings.health);
    SetBuildingAvailable(DepartmentType::Treasury, buildings.treasury);
    SetBuildingAvailable(DepartmentType::Education, buildings.education);
    SetBuildingAvailable(DepartmentType::Energy, buildings.energy);
    SetBuildingAvailable(DepartmentType::Security, buildings.security);
    SetBuildingAvailable(DepartmentType::WhiteHouse, buildings.whiteHouse);
    SetBuildingAvailable(DepartmentType::Capitol, buildings.capitol);
    SetBuildingAvailable(DepartmentType::State, buildings.state);
    SetBuildingAvailable(DepartmentType::Airport, buildings.airport);
}

void MapScreens::SetBuildingAvailable(DepartmentType department, bool available) {
    if (BuildingControl* building = _view.GetBuilding(department)) {
        building->setIsAvailable(available);
    }
}

void MapScreens::SetCongressIndicator(bool on) {
    if (on) {
        _view.EnableCongressIndicator();
    } else {
        _view.DisableCongressIndicator();
    }
}

void MapScreens::PlaceAvatarAtWhiteHouse() {
    _view.PlaceAvatarAtStart();
}

void MapScreens::PlaceAvatar(int waypointId) {
    _view.PlaceAvatar(waypointId);
}

void MapScreens::CancelWalk() {
    if (PlayerControl* player = _view.player()) {
        // Drops only the route: the player stays where it stands, even between two waypoints, and
        // turns idle on its next unpaused or paused update.
        player->CancelPath();
    }
}

void MapScreens::RefreshPlayerFigure() {
    if (PlayerControl* player = _view.player()) {
        // Switching the node off and on makes PlayerControl hide its current figure and pick again
        // from the session's gender and avatar.
        player->node().SetActive(false);
        player->node().SetActive(true);
    }
}
