#pragma once

#include "core/Enumerations.h"
#include "map/MapCurve.h"
#include "map/MapProjection.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BuildingControl;
class PlayerControl;
class WaypointCreator;
class WaypointManager;
namespace Platform {
class Animator;
class Text;
} // namespace Platform

// The capital map: tiles, the ten buildings, the President and the walking graph, and the camera's
// zoom into a building and back. Layout: <GameplayView graph="map/waypoints.json" zoom="1.8"
// inZoomCurve="0 0, 1 1" inPanCurve="0 0, 0.8 1" outZoomCurve="..." outPanCurve="..."/> with the
// children Map (scaled by the zoom), Map/Content (panned), Map/Content/Board (the map at its fitted
// scale) with Board/Waypoints, Board/Objects/Player and the buildings under Board/Objects,
// Board/CongressIndicator (over the buildings, under their labels), and Mailbox over the map beside
// the clock (an Animator, with Mailbox/Count a Text).
class GameplayView : public Platform::BaseView {
    FT_COMPONENT(GameplayView)

public:
    GameplayView();
    ~GameplayView() override;

    Platform::Event<> onZoomStart;
    Platform::Event<> onZoomEnd;

    void Configure(const Platform::LayoutFields& fields) override;
    bool Show() override;
    bool Hide() override;

    PlayerControl* player() const { return _player; }
    WaypointManager* waypointManager() const { return _waypointManager.get(); }
    const std::vector<BuildingControl*>& buildings() const { return _buildingsList; }
    BuildingControl* GetBuilding(DepartmentType department) const;
    WaypointCreator* GetWaypointCreator(const std::string& name) const;

    void DisableAllBuildingClicks();
    void EnableAllBuildingClicks();
    void EnableCongressIndicator();
    void DisableCongressIndicator();

    // `position` is in the content's pixels; the zoom brings its negation to the centre.
    void ZoomTo(Platform::Vec2 position, std::function<void()> onComplete);
    void Unzoom(std::function<void()> onComplete);
    void ResetZoom();
    bool isZoomingTo() const { return _isZoomingTo; }
    bool isUnZooming() const { return _isUnZooming; }

    // At once, on the graph's start waypoint (the White House door), facing front-right.
    void PlaceAvatarAtStart();
    void PlaceAvatar(int waypointId);

    // The mailbox badge: the count, "On" while above 0, "NewMail" and a chime when it grew.
    void RefreshMailbox();
    int lastMailCount() const { return _lastMailCount; }

    Platform::Node* map() const { return _map; }
    Platform::Node* content() const { return _content; }
    const MapProjection& projection() const { return _projection; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BuildGraph();
    void UpdatePositions();
    Platform::Routine ZoomRoutine(Platform::Vec2 target, float scale, MapCurve zoomCurve, MapCurve panCurve,
                                  bool unzoom);
    void ReadCurve(const Platform::LayoutFields& fields, const char* name, MapCurve& curve);

    PlayerControl* _player = nullptr;
    std::vector<BuildingControl*> _buildingsList;
    Platform::Node* _map = nullptr;
    Platform::Node* _content = nullptr;
    Platform::Node* _waypointContainer = nullptr;
    Platform::Animator* _congressIndicatorAnimator = nullptr;
    Platform::Animator* _mailboxAnimator = nullptr;
    Platform::Text* _mailboxText = nullptr;
    int _lastMailCount = 0;
    Platform::Subscription _mailboxChanged;
    Platform::Subscription _capitolExit;
    // Covering screens freeze the congress indicator while they are up.
    std::vector<Platform::Subscription> _coverSubscriptions;
    std::unique_ptr<WaypointManager> _waypointManager;
    std::string _graphFile = "map/waypoints.json";
    std::string _startWaypoint;
    MapProjection _projection;

    float _zoom = 1.8f;
    MapCurve _inZoomCurve{{{0, 0}, {1, 1}}};
    MapCurve _inPanCurve{{{0, 0}, {1, 1}}};
    MapCurve _outZoomCurve{{{0, 0}, {1, 1}}};
    MapCurve _outPanCurve{{{0, 0}, {1, 1}}};

    bool _isZoomingTo = false;
    bool _isUnZooming = false;
    std::function<void()> _zoomComplete;
    Platform::RoutineHandle _zoomRoutine;
};
