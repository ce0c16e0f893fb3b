/*
 * Passes the controller's requests on to whichever views are loaded at that moment. Apart from the
 * subscription for the intermission, nothing is kept between calls: each request looks its view up
 * again, does nothing if it is absent, and the map queries then give a fixed answer. The
 * intermission is the exception, because its caller waits for a callback: without the view, both
 * showing it and asking whether it is up go to the GameScreens versions.
 */
#include "app/AppScreens.h"

#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/view/ViewManager.h"
#include "platform/view/ViewNames.h"
#include "util/Util.h"
#include "views/common/LoadingView.h"
#include "views/end/CertificateView.h"
#include "views/end/EndScreenView.h"
#include "views/end/IntermissionView.h"
#include "views/hud/HudView.h"
#include "views/hud/OverlayView.h"
#include "views/map/BuildingControl.h"
#include "views/map/GameplayView.h"
#include "views/map/HelpView.h"
#include "views/map/PlayerControl.h"
#include "views/menu/AvatarSelectionView.h"
#include "views/menu/CreditsView.h"
#include "views/menu/LoginView.h"
#include "views/menu/TitleMenuView.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AideView.h"
#include "views/tasks/CongressCutsceneView.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"
#include "views/tasks/SpeechView.h"
#include "views/tasks/WhiteHouseView.h"

namespace {

// Gives null when there is no view manager as well as when the view is not loaded, so each caller
// checks the result. Look the view up for each call rather than storing it, as view sets come and
// go.
template <typename T>
T* Find() {
    return Platform::ViewManager::instance ? Platform::ViewManager::instance->GetView<T>() : nullptr;
}

} // namespace

// The departments lie under the HUD, whose sidebar and paper in hand stay in view there; the trip
// covers it with its own copy of the sidebar. The walk into the chamber plays in front of the speech
// and the farewell it opens.
GameScreens::ViewSets AppScreens::viewSets() const {
    // The three lists are the menus, the map and the views used during play, matched to the fields
    // of ViewSets by position. Within a list a later name lies in front of an earlier one, so
    // moving a name changes what covers what; OverlayView comes last to stay on top.
    return {Platform::ViewNames<LoginView, TitleMenuView, CreditsView, AvatarSelectionView>(),
            Platform::ViewNames<GameplayView>(),
            Platform::ViewNames<AgendaSelectionView, DelegationView, HudView, AideView, HelpView, SpeechView,
                                IntermissionView, EndScreenView, CongressCutsceneView, CertificateView,
                                WhiteHouseView, DiplomacyCutsceneView, OverlayView>()};
}

// Without a map the answer is true, so code that waits for the map is not held up by one that is
// not loaded. A loaded map must be both active in the tree and visible.
bool AppScreens::isMapActive() const {
    const GameplayView* map = Find<GameplayView>();
    return map == nullptr || (map->node().activeInHierarchy() && map->visible());
}

bool AppScreens::isZoomingToBuilding() const {
    const GameplayView* map = Find<GameplayView>();
    return map != nullptr && map->isZoomingTo();
}

// A map that is loaded but hidden counts as busy, while an absent one does not. Zooming in either
// direction counts too, unlike isZoomingToBuilding(), which looks at the way in only.
bool AppScreens::isMapBusy() const {
    const GameplayView* map = Find<GameplayView>();
    return map != nullptr && (!isMapActive() || map->isZoomingTo() || map->isUnZooming());
}

void AppScreens::ShowMap() {
    if (GameplayView* map = Find<GameplayView>()) {
        map->Show();
    }
}

void AppScreens::HideMap() {
    if (GameplayView* map = Find<GameplayView>()) {
        map->Hide();
    }
}

void AppScreens::EnableAllBuildingClicks() {
    if (GameplayView* map = Find<GameplayView>()) {
        map->EnableAllBuildingClicks();
    }
}

void AppScreens::DisableAllBuildingClicks() {
    if (GameplayView* map = Find<GameplayView>()) {
        map->DisableAllBuildingClicks();
    }
}

// Each department is set from its own flag, whether true or false, so nothing carries over from
// the turn before. A new department needs a line here, or it keeps the availability it had.
void AppScreens::SetBuildingsAvailable(const Settings::Turn::Buildings& buildings) {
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

void AppScreens::SetBuildingAvailable(DepartmentType department, bool available) {
    GameplayView* map = Find<GameplayView>();
    // The map may have no building for a department; that is skipped just like a missing map.
    if (BuildingControl* building = map != nullptr ? map->GetBuilding(department) : nullptr) {
        building->setIsAvailable(available);
    }
}

void AppScreens::SetCongressIndicator(bool on) {
    GameplayView* map = Find<GameplayView>();
    if (map == nullptr) {
        return;
    }
    if (on) {
        map->EnableCongressIndicator();
    } else {
        map->DisableCongressIndicator();
    }
}

void AppScreens::PlaceAvatarAtWhiteHouse() {
    if (GameplayView* map = Find<GameplayView>()) {
        map->PlaceAvatarAtStart();
    }
}

void AppScreens::PlaceAvatar(int waypointId) {
    if (GameplayView* map = Find<GameplayView>()) {
        map->PlaceAvatar(waypointId);
    }
}

void AppScreens::CancelWalk() {
    GameplayView* map = Find<GameplayView>();
    if (PlayerControl* player = map != nullptr ? map->player() : nullptr) {
        player->CancelPath();
    }
}

// The figure is refreshed by switching its node off and on again. The order matters, as the node
// must end up active, and a figure that was inactive before the call is active after it.
void AppScreens::RefreshPlayerFigure() {
    GameplayView* map = Find<GameplayView>();
    if (PlayerControl* player = map != nullptr ? map->player() : nullptr) {
        player->node().SetActive(false);
        player->node().SetActive(true);
    }
}

void AppScreens::ShowSavingIndicator() {
    if (OverlayView* overlay = Find<OverlayView>()) {
        overlay->ShowSavingIndicator();
    }
}

void AppScreens::HideSavingIndicator() {
    if (OverlayView* overlay = Find<OverlayView>()) {
        overlay->HideSavingIndicator();
    }
}

// LoadingView is in none of the lists from viewSets(), so it has to be loaded separately from them
// for this to show anything.
void AppScreens::ShowLoading() {
    if (LoadingView* loading = Find<LoadingView>()) {
        loading->Show();
    }
}

void AppScreens::HideLoading() {
    if (LoadingView* loading = Find<LoadingView>()) {
        loading->Hide();
    }
}

void AppScreens::HideAllViews() {
    if (Platform::ViewManager::instance) {
        Platform::ViewManager::instance->HideAllViews();
    }
}

void AppScreens::ShowHud() {
    if (HudView* hud = Find<HudView>()) {
        hud->Show();
    }
}

void AppScreens::HideHud() {
    if (HudView* hud = Find<HudView>()) {
        hud->Hide();
    }
}

// The options are not remembered here: if the HUD is not loaded they are dropped, and must be sent
// again once it is.
void AppScreens::SetHudOptions(const Settings::Turn::HudOptions& options) {
    if (HudView* hud = Find<HudView>()) {
        hud->ApplyOptions(options);
    }
}

void AppScreens::PlayHeldTaskExpiry() {
    if (HudView* hud = Find<HudView>()) {
        hud->ExpireCurrentTask();
    }
}

void AppScreens::PlayQueueSlotExpiry(int index) {
    if (HudView* hud = Find<HudView>()) {
        hud->ExpireTask(index);
    }
}

void AppScreens::ShowIntermission(IntermissionType type, std::function<void()> onHidden) {
    IntermissionView* intermission = Find<IntermissionView>();
    if (intermission == nullptr) {
        GameScreens::ShowIntermission(type, std::move(onHidden));
        return;
    }
    Platform::Log::Info("Intermission: " + std::string(Utils::Util::EnumName(type)));
    // Set before Show(), so that the showing starts in the right mode.
    intermission->setPlaysByItself(_scriptedPlayer);
    // Subscribed before Show(), so that no hide can be missed. There is one slot: if news A is
    // still up when B is requested, B's subscription replaces A's, Show() refuses, and the Hide()
    // below then runs B's onHidden, not A's.
    _intermissionHidden = intermission->onHide.Subscribe([this, onHidden](Platform::BaseView&) {
        // Cleared before onHidden runs, because onHidden may ask for another intermission;
        // clearing afterwards would drop the subscription that request had just made.
        _intermissionHidden = {};
        if (onHidden) {
            onHidden();
        }
    });
    if (!intermission->Show(type)) {
        // One showing at a time: a second request ends the first.
        intermission->Hide();
    }
}

// Falls back in the same case as ShowIntermission(), so the answer comes from whichever side took
// the request.
bool AppScreens::isIntermissionUp() const {
    const IntermissionView* intermission = Find<IntermissionView>();
    return intermission != nullptr ? intermission->visible() : GameScreens::isIntermissionUp();
}

void AppScreens::ShowEndScreen() {
    if (EndScreenView* end = Find<EndScreenView>()) {
        end->Show();
    }
}

void AppScreens::ShowTitleMenu(bool splash) {
    if (TitleMenuView* title = Find<TitleMenuView>()) {
        title->Show(splash);
    }
}
