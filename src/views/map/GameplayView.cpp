/*
 * Runs the capital map: its waypoint graph, the camera zoom, the mailbox counter, the Congress
 * indicator and the placing of the President's figure. Awake binds the nodes, lists the buildings
 * by department and builds the graph before handing it to the player control. Waypoints live
 * twice, as scene nodes in pixels and in the WaypointManager in map units, and UpdatePositions
 * copies from the first to the second. Show subscribes to the session and the covering screens,
 * and Hide drops those subscriptions. ZoomTo and Unzoom share one routine, one callback and a pair
 * of busy flags, so one zoom runs at a time.
 */
#include "views/map/GameplayView.h"

#include "flow/Game.h"
#include "flow/MessageManager.h"
#include "map/WaypointGraphFile.h"
#include "map/WaypointManager.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/resource/Resources.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Text.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"
#include "views/map/BuildingControl.h"
#include "views/map/HelpView.h"
#include "views/map/PlayerControl.h"
#include "views/map/WaypointCreator.h"
#include "views/tasks/AideView.h"

#include <algorithm>

namespace {

// Pause between the last step of a zoom and onZoomEnd, so a move of 1 second reports its end after
// about 1.25.
constexpr float ZOOM_SETTLE_SECONDS = 0.25f;

} // namespace

// Defined here, where WaypointManager is a complete type, as a std::unique_ptr needs to destroy
// it.
GameplayView::GameplayView() = default;
GameplayView::~GameplayView() = default;

void GameplayView::Configure(const Platform::LayoutFields& fields) {
    BaseView::Configure(fields);
    _graphFile = fields.String("graph", _graphFile);
    _projection.unitPixels = fields.Float("unitPixels", _projection.unitPixels);
    _zoom = fields.Float("zoom", _zoom);
    ReadCurve(fields, "inZoomCurve", _inZoomCurve);
    ReadCurve(fields, "inPanCurve", _inPanCurve);
    ReadCurve(fields, "outZoomCurve", _outZoomCurve);
    ReadCurve(fields, "outPanCurve", _outPanCurve);
}

// An absent attribute leaves the curve as it was. So does one that fails to parse, but that is
// also reported against the layout.
void GameplayView::ReadCurve(const Platform::LayoutFields& fields, const char* name, MapCurve& curve) {
    if (!fields.Has(name)) {
        return;
    }
    if (auto parsed = MapCurve::Parse(fields.String(name, ""))) {
        curve = std::move(*parsed);
    } else {
        fields.Error(name, "expected 'time value, time value, ...' with rising times");
    }
}

void GameplayView::Awake() {
    _map = BindNode("Map");
    _content = BindNode("Map/Content");
    _waypointContainer = BindNode("Map/Content/Board/Waypoints");
    _player = Bind<PlayerControl>("Map/Content/Board/Objects/Player");
    _congressIndicatorAnimator = Bind<Platform::Animator>("Map/Content/Board/CongressIndicator");
    _mailboxAnimator = Bind<Platform::Animator>("Mailbox");
    _mailboxText = Bind<Platform::Text>("Mailbox/Count");
    _mailboxText->setText("0");
    std::vector<BuildingControl*> found = _content->GetComponentsInChildren<BuildingControl>(true);
    // GetBuilding uses the department's numeric value as an index into this list, so the entries
    // must run in the order of those values, starting at 0.
    for (const auto& [department, name] : Utils::EnumNames<DepartmentType>::entries) {
        // A copy: lambdas capture structured bindings only from clang 16 on (the web compiler is 14).
        const DepartmentType wanted = department;
        auto it = std::find_if(found.begin(), found.end(), [wanted](const BuildingControl* building) {
            return building->department() == wanted;
        });
        if (it == found.end()) {
            Platform::Log::Error("GameplayView: no building for " + std::string(name));
        }
        // A missing building still takes its place as null. Were the third one skipped, the fourth
        // would move to index 2 and be returned for the wrong department.
        _buildingsList.push_back(it != found.end() ? *it : nullptr);
    }
    BuildGraph();
    _player->setProjection(_projection);
    // Passes null when BuildGraph failed. The view keeps ownership of the manager.
    _player->setWaypointManager(_waypointManager.get());
    // Leaving the Capitol is where the agenda tutorial may speak up.
    if (BuildingControl* capitol = GetBuilding(DepartmentType::Capitol)) {
        _capitolExit = capitol->onExitBuilding.Subscribe([] {
            if (MessageManager::instance != nullptr) {
                MessageManager::instance->HandleCapitolExit();
            }
        });
    }
}

void GameplayView::OnDestroy() {
    // The zoom routine works on this view's nodes after each wait, so it must not resume once the
    // view is gone.
    _zoomRoutine.Stop();
}

// Creates one node per waypoint, links the nodes, then builds the manager from the same list.
// Either early return leaves _waypointManager null, which the methods that use it check for.
void GameplayView::BuildGraph() {
    auto text = engine().resources().Text(_graphFile);
    if (text == nullptr) {
        Platform::Log::Error("GameplayView: cannot read the map graph " + _graphFile);
        return;
    }
    WaypointGraphFile::Result result = WaypointGraphFile::Parse(*text, _graphFile);
    if (!result.graph) {
        Platform::Log::Error("GameplayView: " + result.error);
        return;
    }
    _startWaypoint = result.graph->startWaypoint;
    std::vector<WaypointCreator*> creators;
    for (std::size_t i = 0; i < result.graph->waypoints.size(); ++i) {
        const WaypointDefinition& definition = result.graph->waypoints[i];
        Platform::Node& point = _waypointContainer->AddChild(definition.name);
        point.rect().size = {0, 0};
        point.rect().position = _projection.ToPixels(definition.position);
        auto& creator = point.AddComponent<WaypointCreator>();
        creator.flags = definition.flags;
        creators.push_back(&creator);
    }
    // Links need a second pass because a waypoint may name one further down the list: if 0
    // connects to 2, creator 2 must already exist.
    for (std::size_t i = 0; i < creators.size(); ++i) {
        for (int connection : result.graph->waypoints[i].connections) {
            // A negative index or one past the end is skipped, so a bad link in the file costs
            // that link and not the whole graph.
            if (connection >= 0 && static_cast<std::size_t>(connection) < creators.size()) {
                creators[i]->connections.push_back(creators[static_cast<std::size_t>(connection)]);
            }
        }
    }
    _waypointManager = std::make_unique<WaypointManager>(result.graph->waypoints);
    for (const auto& [id, waypoint] : _waypointManager->waypoints()) {
        // Uses the manager's id as an index into creators, so ids must match the places in the
        // list the manager was built from.
        creators[static_cast<std::size_t>(id)]->id = id;
    }
}

// Reads the node positions back into map units, the reverse of ToPixels in BuildGraph. A waypoint
// whose node is not found keeps the position it has.
void GameplayView::UpdatePositions() {
    if (_waypointManager == nullptr) {
        return;
    }
    _waypointManager->UpdatePositions([this](const Waypoint& waypoint) {
        const WaypointCreator* creator = GetWaypointCreator(waypoint.name);
        return creator != nullptr ? _projection.ToMap(creator->node().rect().position) : waypoint.position;
    });
}

void GameplayView::OnEnable() {
    // Skipped during an unzoom, because ZoomRoutine updates the positions itself when that ends.
    if (_waypointManager != nullptr && !_isUnZooming) {
        UpdatePositions();
    }
    if (Game::instance != nullptr) {
        // Sets the number alone; the animation and sound for new mail belong to RefreshMailbox.
        _mailboxText->setText(std::to_string(Game::instance->session().mailboxQueue().size()));
    }
    if (BuildingControl* capitol = GetBuilding(DepartmentType::Capitol); capitol != nullptr) {
        if (capitol->isAvailable()) {
            EnableCongressIndicator();
        } else {
            DisableCongressIndicator();
        }
    }
}

bool GameplayView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    if (Game::instance != nullptr) {
        Game::instance->PlayMusic(Game::instance->session().warState() == WarState::Peace
                                      ? Game::MusicType::GamePeaceTime
                                      : Game::MusicType::GameWarTime);
        _mailboxChanged = Game::instance->session().onMailboxQueueChanged.Subscribe(
            [this](const auto&) { RefreshMailbox(); });
        // Taken before the refresh so that waiting mail does not count as new. With 3 letters at
        // this point, 3 > 3 is false and nothing sounds; a fourth gives 4 > 3 and does.
        _lastMailCount = static_cast<int>(Game::instance->session().mailboxQueue().size());
        RefreshMailbox();
    }
    // Emptied first so that a repeated Show does not leave two handlers for the same screen.
    _coverSubscriptions.clear();
    if (Platform::ViewManager::instance != nullptr) {
        // The screens that cover the map while they are up.
        const Platform::ViewManager& views = *Platform::ViewManager::instance;
        for (Platform::BaseView* cover : std::initializer_list<Platform::BaseView*>{
                 views.GetView<AideView>(), views.GetView<HelpView>()}) {
            if (cover != nullptr) {
                // Freezes the indicator's animation while the screen is up; the onHide handler
                // sets it running again.
                _coverSubscriptions.push_back(cover->onShow.Subscribe(
                    [this](Platform::BaseView&) { _congressIndicatorAnimator->setSpeed(0); }));
                _coverSubscriptions.push_back(cover->onHide.Subscribe(
                    [this](Platform::BaseView&) { _congressIndicatorAnimator->setSpeed(1); }));
            }
        }
    }
    return true;
}

bool GameplayView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    // Mail that arrives while the view is hidden no longer reaches it; Show reads the count
    // afresh.
    _mailboxChanged = {};
    _coverSubscriptions.clear();
    return true;
}

void GameplayView::RefreshMailbox() {
    if (!isActiveAndEnabled() || Game::instance == nullptr) {
        return;
    }
    const int count = static_cast<int>(Game::instance->session().mailboxQueue().size());
    _mailboxText->setText(std::to_string(count));
    // The parameters are set only once the animator is initialised. The text above and the sound
    // below do not depend on it.
    if (_mailboxAnimator->initialised()) {
        _mailboxAnimator->SetBool("On", count > 0);
        if (count > _lastMailCount) {
            _mailboxAnimator->SetTrigger("NewMail");
        }
    }
    if (count > _lastMailCount) {
        Game::instance->PlaySFX("nice_nav_08");
    }
    // Stored last, since both comparisons above need the old count. A fall from 4 to 3 changes the
    // number without trigger or sound.
    _lastMailCount = count;
}

// Returns null for a department without a building and for a value outside the list; a negative
// value becomes a huge index and fails the same test. Callers must check.
BuildingControl* GameplayView::GetBuilding(DepartmentType department) const {
    const auto index = static_cast<std::size_t>(department);
    return index < _buildingsList.size() ? _buildingsList[index] : nullptr;
}

// Finds the node by the waypoint's name, which BuildGraph gave it. Names must therefore be unique
// for the right one to be found.
WaypointCreator* GameplayView::GetWaypointCreator(const std::string& name) const {
    Platform::Node* point = _waypointContainer->Find(name);
    return point != nullptr ? point->GetComponent<WaypointCreator>() : nullptr;
}

// Changes isClickable alone, so whether a building is open this turn stays as it was.
void GameplayView::DisableAllBuildingClicks() {
    for (BuildingControl* building : _buildingsList) {
        if (building != nullptr) {
            building->isClickable = false;
        }
    }
}

void GameplayView::EnableAllBuildingClicks() {
    for (BuildingControl* building : _buildingsList) {
        if (building != nullptr) {
            building->isClickable = true;
        }
    }
}

void GameplayView::EnableCongressIndicator() {
    // A call before the animator is initialised is dropped; OnEnable sets the indicator again at
    // the next activation.
    if (_congressIndicatorAnimator->initialised()) {
        _congressIndicatorAnimator->SetBool("CongressTooltip", true);
    }
}

void GameplayView::DisableCongressIndicator() {
    if (_congressIndicatorAnimator->initialised()) {
        _congressIndicatorAnimator->SetBool("CongressTooltip", false);
    }
}

void GameplayView::ZoomTo(Platform::Vec2 position, std::function<void()> onComplete) {
    // A refused call leaves the running zoom and its callback untouched, and its own onComplete is
    // not run.
    if (_isZoomingTo || _isUnZooming) {
        Platform::Log::Error("Busy!");
        return;
    }
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX("cameraMove");
    }
    // The callback and the flag are in place before the routine starts and onZoomStart is raised,
    // so a listener that asks for another zoom is refused as busy.
    _zoomComplete = std::move(onComplete);
    _isZoomingTo = true;
    _zoomRoutine = StartRoutine(ZoomRoutine(position, _zoom, _inZoomCurve, _inPanCurve, false));
    onZoomStart.Raise();
}

void GameplayView::Unzoom(std::function<void()> onComplete) {
    if (_isZoomingTo || _isUnZooming) {
        Platform::Log::Error("Busy!");
        return;
    }
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX("cameraMove");
    }
    _zoomComplete = std::move(onComplete);
    _isUnZooming = true;
    // Scale 1 and position (0, 0) are the map's resting state, the same values ResetZoom sets.
    _zoomRoutine = StartRoutine(ZoomRoutine({0, 0}, 1, _outZoomCurve, _outPanCurve, true));
    onZoomStart.Raise();
}

// Snaps the map back at once. The stopped routine never reaches its end, so onZoomEnd is not
// raised, the callback is discarded, and both busy flags have to be cleared here.
void GameplayView::ResetZoom() {
    _zoomRoutine.Stop();
    _zoomComplete = nullptr;
    _map->rect().scale = {1, 1, 1};
    _content->rect().position = {0, 0};
    _isZoomingTo = false;
    _isUnZooming = false;
}

// Moves scale and position from wherever they are now to the target. The curves come by value so
// that the coroutine holds its own copies across its waits.
Platform::Routine GameplayView::ZoomRoutine(Platform::Vec2 target, float scale, MapCurve zoomCurve,
                                            MapCurve panCurve, bool unzoom) {
    // The pan curve's last time sets the length of the whole move, zoom included. At 0.8 seconds,
    // 0.2 seconds in gives a t of 0.25 for both curves.
    const float duration = panCurve.lastTime();
    const double start = engine().time().time();
    const float startScale = _map->rect().scale.x;
    const Platform::Vec2 startPosition = _content->rect().position;
    const float scaleChange = scale - startScale;
    const Platform::Vec2 positionChange = target - startPosition;
    float t = 0;
    while (t < 1) {
        // A duration of zero makes t 1 at once, which avoids the division and finishes in a single
        // pass without waiting a frame.
        t = duration > 0 ? static_cast<float>(engine().time().time() - start) / duration : 1;
        // The curve gives the share of the change covered: from scale 1 to 2, a value of 0.5 gives
        // 1.5.
        const float newScale = startScale + scaleChange * zoomCurve.Evaluate(t);
        _map->rect().scale = {newScale, newScale, 1};
        // The content pans in the map's own pixels, which the map's scale already magnifies.
        _content->rect().position = startPosition + positionChange * panCurve.Evaluate(t);
        if (t < 1) {
            Platform::WaitFrame frame;
            co_await std::move(frame);
        }
    }
    Platform::WaitSeconds settle(ZOOM_SETTLE_SECONDS);
    co_await std::move(settle);
    // Lets go of the handle before outside code runs, so a ResetZoom made from a listener or the
    // callback does not stop this routine while it is executing.
    _zoomRoutine = {};
    onZoomEnd.Raise();
    if (unzoom) {
        // Comes before the callback, so that code already finds the waypoint positions updated.
        UpdatePositions();
    }
    // Moved out first, so the member is empty while the callback runs and it cannot be run twice.
    std::function<void()> complete = std::move(_zoomComplete);
    _zoomComplete = nullptr;
    if (complete) {
        complete();
    }
    // Cleared after the callback, so a ZoomTo or Unzoom made directly from it is still refused as
    // busy.
    if (unzoom) {
        _isUnZooming = false;
    } else {
        _isZoomingTo = false;
    }
}

// Does nothing without a graph. If the graph's start waypoint has no node, the figure stays where
// it is but still turns to FrontRight.
void GameplayView::PlaceAvatarAtStart() {
    if (_waypointManager == nullptr) {
        return;
    }
    if (WaypointCreator* start = GetWaypointCreator(_startWaypoint)) {
        _player->MoveTo(*start);
    }
    _player->SetFacing(AvatarControl::Facing::FrontRight);
}

void GameplayView::PlaceAvatar(int waypointId) {
    if (_waypointManager == nullptr) {
        return;
    }
    if (Waypoint* waypoint = _waypointManager->GetWaypointById(waypointId)) {
        _player->MoveTo(*waypoint);
    } else {
        // An unknown id is logged and the figure goes to the start waypoint, so it still gets a
        // place on the map.
        Platform::Log::Error("GameplayView: no waypoint with id " + std::to_string(waypointId));
        PlaceAvatarAtStart();
    }
}
