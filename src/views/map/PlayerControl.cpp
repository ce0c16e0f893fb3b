/*
 * Walks the player along the waypoint graph and shows it as one of two figures. SetDestination
 * stores a route, Update moves towards the waypoint at _pathIndex and steps the index on arrival,
 * and onArrive follows the last one. _position is in graph units and SetPosition projects it to
 * pixels for the node. Stopping the turn timer pauses the walk but keeps the route, so it resumes
 * when the timer starts. A waypoint manager and a current waypoint are needed before a destination
 * can be set.
 */
#include "views/map/PlayerControl.h"

#include "audio/SoundManager.h"
#include "flow/Game.h"
#include "map/Waypoint.h"
#include "map/WaypointManager.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "views/map/WaypointCreator.h"

#include <cmath>
#include <numbers>

namespace {

// In graph units, like _position, not in pixels.
constexpr float ARRIVAL_DISTANCE = 0.01f;

float Distance(Platform::Vec2 a, Platform::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

void PlayerControl::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    if (fields.Has("startFacing")) {
        if (auto facing = AvatarControl::ParseFacing(fields.String("startFacing", ""))) {
            _startFacing = *facing;
        } else {
            fields.Error("startFacing", "unknown facing");
        }
    }
    _projection.unitPixels = fields.Float("unitPixels", _projection.unitPixels);
}

void PlayerControl::Awake() {
    _femaleAvatar = Bind<AvatarControl>("Female");
    _maleAvatar = Bind<AvatarControl>("Male");
    // Both figures start hidden with the same facing; OnEnable then activates the one that fits
    // the session.
    for (AvatarControl* figure : {_femaleAvatar, _maleAvatar}) {
        figure->SetFacing(_startFacing);
        figure->node().SetActive(false);
    }
    if (Game::instance != nullptr) {
        Utils::Timer& timer = Game::instance->turnTimer();
        _timerStop = timer.onStop.Subscribe([this](Utils::Timer&) { _isPaused = true; });
        _timerStart = timer.onStart.Subscribe([this](Utils::Timer&) { _isPaused = false; });
        _walkSfx = Lanthorn::Audio::SoundManager::PlaySFXLoop("walk");
        // The loop is started once and held paused; SetWalkSfx only resumes and pauses it.
        _walkSfx.Pause();
    }
}

void PlayerControl::OnEnable() {
    const bool female = Game::instance != nullptr && Game::instance->session().gender() == GenderType::Female;
    _avatar = female ? _femaleAvatar : _maleAvatar;
    _avatar->node().SetActive(true);
    if (Game::instance != nullptr) {
        _avatar->SetAvatar(Game::instance->session().avatar());
    }
}

void PlayerControl::OnDisable() {
    SetWalkSfx(false);
    _avatar->node().SetActive(false);
}

// Jumps without walking. A route under way is kept; CancelPath is what drops it.
void PlayerControl::MoveTo(Waypoint& waypoint) {
    SetCurrentWaypoint(waypoint);
    SetPosition(waypoint.position);
}

void PlayerControl::MoveTo(const WaypointCreator& creator) {
    Waypoint* waypoint = _manager != nullptr ? _manager->GetWaypointByName(creator.node().name()) : nullptr;
    if (waypoint == nullptr) {
        Platform::Log::Error("PlayerControl: no waypoint named " + creator.node().name());
        return;
    }
    MoveTo(*waypoint);
}

void PlayerControl::SetDestination(Waypoint& waypoint) {
    if (_manager == nullptr || _currentWaypoint == nullptr) {
        Platform::Log::Error("Unable to find path to waypoint " + waypoint.name + "!");
        return;
    }
    std::optional<std::vector<Waypoint*>> route;
    if (!_path) {
        route = _manager->FindPath(_currentWaypoint, &waypoint);
    } else {
        // In the middle of a walk the player is between two waypoints, so routes are tried both
        // from the one behind and from the one ahead.
        auto back = _manager->FindPath(_currentWaypoint, &waypoint);
        auto onward = _manager->FindPath((*_path)[_pathIndex], &waypoint);
        // The shorter route wins, and a tie goes onward. Walking from A (0,0) to B (4,0) with the
        // goal C (0,3) joined only to A, back is 3 and onward is 4 + 3 = 7, so the player turns
        // round. The stretch from the player to either waypoint is not counted.
        if (back && (!onward || RouteLength(*back) < RouteLength(*onward))) {
            route = std::move(back);
        } else {
            route = std::move(onward);
        }
    }
    // On failure the previous route stays in force and the player keeps walking it.
    if (!route) {
        Platform::Log::Error("Unable to find path to waypoint " + waypoint.name + "!");
        return;
    }
    _path = std::move(route);
    _pathIndex = 0;
    FaceToward(*_path->front());
    onDestinationSet.Raise();
}

void PlayerControl::SetFacing(AvatarControl::Facing facing) {
    for (AvatarControl* figure : {_femaleAvatar, _maleAvatar}) {
        figure->SetFacing(facing);
    }
}

void PlayerControl::CancelPath() {
    _path.reset();
    _pathIndex = 0;
}

bool PlayerControl::isNearDestination() const {
    if (!_path) {
        return false;
    }
    // Measured in a straight line to the last waypoint, not along the route, so a winding path can
    // count as near early.
    return Distance(_position, _path->back()->position) <=
           Game::settings().generalSettings.queueMessageDistance;
}

void PlayerControl::Update() {
    if (!_path || _isPaused) {
        SetWalkSfx(false);
        _avatar->SetMovement(AvatarControl::Movement::Idle);
        return;
    }
    SetWalkSfx(true);
    Waypoint& target = *(*_path)[_pathIndex];
    if (Distance(_position, target.position) < ARRIVAL_DISTANCE) {
        SetCurrentWaypoint(target);
        if (_pathIndex + 1 >= _path->size()) {
            // Cleared before the event, so that a handler can set a new destination without this
            // code wiping it afterwards.
            _path.reset();
            onArrive.Raise();
        } else {
            ++_pathIndex;
            FaceToward(*(*_path)[_pathIndex]);
        }
    } else {
        const float step = Game::settings().generalSettings.playerSpeed * engine().time().deltaTime();
        const float remaining = Distance(_position, target.position);
        // Landing exactly on the target prevents overshooting. With a step of 0.1 and 0.25 to go,
        // two steps leave 0.05, the third snaps to the target, and the next update counts the
        // arrival. The division below is never by zero, as remaining is at least ARRIVAL_DISTANCE
        // here.
        if (step >= remaining) {
            SetPosition(target.position);
        } else {
            const Platform::Vec2 direction = (target.position - _position) * (1.0f / remaining);
            SetPosition(_position + direction * step);
        }
    }
    _avatar->SetMovement(AvatarControl::Movement::Walking);
}

void PlayerControl::LateUpdate() {
    SortAmongObjects();
}

void PlayerControl::SortAmongObjects() {
    Platform::Node* parent = node().parent();
    if (parent == nullptr) {
        return;
    }
    // The vertical position serves as depth, and the index is the number of siblings with a
    // smaller z. At 50 among siblings of 10, 40 and 70 the player gets index 2, between 40 and 70.
    // This relies on the siblings already being in ascending order.
    node().rect().z = node().rect().position.y;
    int index = 0;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const Platform::Node& sibling = parent->child(i);
        if (&sibling != &node() && sibling.rect().z < node().rect().z) {
            ++index;
        }
    }
    if (node().siblingIndex() != index) {
        node().SetSiblingIndex(index);
    }
}

AvatarControl::Facing PlayerControl::FacingFor(Platform::Vec2 direction) {
    if (direction.x == 0 && direction.y == 0) {
        return AvatarControl::Facing::None;
    }
    // The angle runs from 0 to 360 and each quarter has one facing, with positive y meaning back:
    // (1,1) is 45, BackRight, and (-1,-1) is -135 + 360 = 225, FrontLeft. Exactly right, angle 0,
    // gives None like a zero direction, and FaceToward then keeps the present facing.
    float angle = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    if (angle < 0) {
        angle += 360.0f;
    }
    if (angle == 0) {
        return AvatarControl::Facing::None;
    }
    if (angle <= 90) {
        return AvatarControl::Facing::BackRight;
    }
    if (angle <= 180) {
        return AvatarControl::Facing::BackLeft;
    }
    if (angle <= 270) {
        return AvatarControl::Facing::FrontLeft;
    }
    return AvatarControl::Facing::FrontRight;
}

void PlayerControl::SetCurrentWaypoint(Waypoint& waypoint) {
    _currentWaypoint = &waypoint;
    if (Game::instance != nullptr) {
        // Stored before the event, so listeners already find the new id in the session.
        Game::instance->session().setWaypointID(waypoint.id);
    }
    onCurrentWaypointChanged.Raise(waypoint);
}

void PlayerControl::FaceToward(const Waypoint& target) {
    const AvatarControl::Facing facing = FacingFor(target.position - _position);
    if (facing != AvatarControl::Facing::None) {
        SetFacing(facing);
    }
}

void PlayerControl::SetPosition(Platform::Vec2 position) {
    _position = position;
    node().rect().position = _projection.ToPixels(position);
}

float PlayerControl::RouteLength(const std::vector<Waypoint*>& route) const {
    float length = 0;
    // Sums the gaps between neighbours, so an empty route or a single waypoint has length 0.
    for (std::size_t i = 1; i < route.size(); ++i) {
        length += Distance(route[i - 1]->position, route[i]->position);
    }
    return length;
}

void PlayerControl::SetWalkSfx(bool playing) {
    // Update calls this every frame, so only a real change reaches the sound.
    if (playing == _isWalkSfxPlaying) {
        return;
    }
    _isWalkSfxPlaying = playing;
    if (playing) {
        _walkSfx.UnPause();
    } else {
        _walkSfx.Pause();
    }
}
