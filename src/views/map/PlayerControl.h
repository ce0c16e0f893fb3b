#pragma once

#include "audio/SoundInterface.h"
#include "map/MapProjection.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "views/map/AvatarControl.h"

#include <optional>
#include <vector>

class Waypoint;
class WaypointCreator;
class WaypointManager;

// The President on the capital map: stands on a waypoint, walks routes of the graph at the
// settings' player speed, stops while the turn clock is stopped. Layout: <PlayerControl
// startFacing="FrontRight"/> with the two figures as children Female and Male.
class PlayerControl : public Platform::Component {
    FT_COMPONENT(PlayerControl)

public:
    Platform::Event<> onArrive;
    Platform::Event<> onDestinationSet;
    Platform::Event<const Waypoint&> onCurrentWaypointChanged;

    void Configure(const Platform::LayoutFields& fields) override;
    void setWaypointManager(WaypointManager* manager) { _manager = manager; }
    void setProjection(MapProjection projection) { _projection = projection; }

    void MoveTo(Waypoint& waypoint);
    void MoveTo(const WaypointCreator& creator);
    void SetDestination(Waypoint& waypoint);
    void CancelPath();
    // Both figures, so the one taken next shows the same facing.
    void SetFacing(AvatarControl::Facing facing);
    void PausePath() { _isPaused = true; }
    void ResumePath() { _isPaused = false; }

    AvatarControl* avatar() const { return _avatar; }
    Waypoint* currentWaypoint() const { return _currentWaypoint; }
    const std::optional<std::vector<Waypoint*>>& path() const { return _path; }
    bool isMoving() const { return _path.has_value(); }
    bool isPaused() const { return _isPaused; }
    bool isNearDestination() const;
    bool isWalkSfxPlaying() const { return _isWalkSfxPlaying; }
    // In map units.
    Platform::Vec2 position() const { return _position; }

    // The facing for walking along `direction`; None when the direction leaves it unchanged.
    static AvatarControl::Facing FacingFor(Platform::Vec2 direction);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetCurrentWaypoint(Waypoint& waypoint);
    void FaceToward(const Waypoint& target);
    void SetPosition(Platform::Vec2 position);
    float RouteLength(const std::vector<Waypoint*>& route) const;
    void SetWalkSfx(bool playing);
    // Keeps the figure between the map objects in front of and behind it (ordered by their z).
    void SortAmongObjects();

    WaypointManager* _manager = nullptr;
    MapProjection _projection;
    AvatarControl::Facing _startFacing = AvatarControl::Facing::FrontRight;
    AvatarControl* _maleAvatar = nullptr;
    AvatarControl* _femaleAvatar = nullptr;
    AvatarControl* _avatar = nullptr;
    Waypoint* _currentWaypoint = nullptr;
    std::optional<std::vector<Waypoint*>> _path;
    std::size_t _pathIndex = 0;
    bool _isPaused = false;
    Platform::Vec2 _position;
    Lanthorn::Audio::SoundInterface _walkSfx;
    bool _isWalkSfxPlaying = false;
    Platform::Subscription _timerStop;
    Platform::Subscription _timerStart;
};
