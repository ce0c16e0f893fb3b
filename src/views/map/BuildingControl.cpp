/*
 * Turns a click on a map building into a visit: the player walks to the door, the map zooms in,
 * the department's screen opens, and closing it usually leads back to the map. Control passes
 * through GotoBuilding, HandleArrive, ArriveRoutine, EnterBuilding, OpenScreen and LeaveRoutine,
 * linked by events, callbacks and timed waits. Arriving stops the turn timer and disables building
 * clicks, and LeaveRoutine brings them back in stages. Subscriptions held as members stand for the
 * stage being waited on; assigning an empty one cancels it.
 */
#include "views/map/BuildingControl.h"

#include "flow/AideChannel.h"
#include "flow/AideTextMessage.h"
#include "flow/Game.h"
#include "map/Waypoint.h"
#include "map/WaypointManager.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Image.h"
#include "platform/view/ViewManager.h"
#include "util/Util.h"
#include "views/map/GameplayView.h"
#include "views/map/PlayerControl.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/SpeechView.h"

namespace {

// Seconds for which a returned task is both queued and current.
constexpr float TASK_RETURN_DELAY = 0.1f;
// Seconds from the start of the zoom-out until the next queued task becomes current.
constexpr float NEXT_TASK_DELAY = 0.85f;
// Seconds between the turn timer's restart and the building clicks coming back.
constexpr float CLICKS_DELAY = 0.85f;
const std::string QUEUE_PROBE_BILL = "BillKids01";

} // namespace

// An unknown department or facing is reported and leaves the earlier value in place.
void BuildingControl::Configure(const Platform::LayoutFields& fields) {
    Component::Configure(fields);
    if (fields.Has("department")) {
        if (auto department = Utils::Util::TryParseEnum<DepartmentType>(fields.String("department", ""))) {
            _department = *department;
        } else {
            fields.Error("department", "unknown department");
        }
    }
    for (auto [name, facing] : {std::pair{"avatarEnterFacing", &_avatarEnterFacing},
                                std::pair{"avatarExitFacing", &_avatarExitFacing}}) {
        if (fields.Has(name)) {
            if (auto parsed = AvatarControl::ParseFacing(fields.String(name, ""))) {
                *facing = *parsed;
            } else {
                fields.Error(name, "unknown facing");
            }
        }
    }
    _waypoint = fields.String("waypoint", _waypoint);
    _graphicPath = fields.String("graphic", _graphicPath);
    _zoomPointPath = fields.String("zoomPoint", _zoomPointPath);
    _sprite = fields.String("sprite", _sprite);
    _closedSprite = fields.String("closedSprite", _closedSprite);
    _colorNormal = fields.ColorValue("colorNormal", _colorNormal);
    _colorHover = fields.ColorValue("colorHover", _colorHover);
    _disableCurrentTask = fields.Bool("disableCurrentTask", _disableCurrentTask);
}

void BuildingControl::Awake() {
    _view = node().GetComponentInParent<GameplayView>();
    _graphic = Bind<Platform::Image>(_graphicPath);
    _zoomPoint = BindNode(_zoomPointPath);
    UpdateTint();
}

// Hover flags are cleared because the pointer may have left while the building was inactive.
void BuildingControl::OnEnable() {
    _isOver = false;
    _isOverTooltip = false;
    UpdateTint();
}

bool BuildingControl::HandlesPointer(Platform::PointerEventType type) const {
    return type == Platform::PointerEventType::Enter || type == Platform::PointerEventType::Exit ||
           type == Platform::PointerEventType::Up || type == Platform::PointerEventType::Down;
}

void BuildingControl::OnPointer(Platform::PointerEventType type, const Platform::PointerEventData&) {
    switch (type) {
    case Platform::PointerEventType::Enter:
        _isOver = true;
        UpdateTint();
        onPointerOver.Raise(true);
        break;
    case Platform::PointerEventType::Exit:
        _isOver = false;
        UpdateTint();
        onPointerOver.Raise(false);
        break;
    case Platform::PointerEventType::Up:
        GotoBuilding();
        break;
    default:
        break;
    }
}

// The sprite is swapped only when both an open and a closed one are configured. Awake has to come
// first, as it binds _graphic.
void BuildingControl::setIsAvailable(bool available) {
    _isAvailable = available;
    if (!_sprite.empty() && !_closedSprite.empty()) {
        _graphic->setSprite(available ? _sprite : _closedSprite);
    }
    UpdateTint();
    onAvailableChange.Raise(available);
}

void BuildingControl::setIsOverTooltip(bool over) {
    _isOverTooltip = over;
    UpdateTint();
}

void BuildingControl::UpdateTint() {
    _graphic->setColor(_isAvailable && (_isOver || _isOverTooltip) ? _colorHover : _colorNormal);
}

// True means the click was accepted, not that the player has arrived; an unclickable or closed
// building or a missing door gives false. A player already standing at the door skips the walk and
// goes straight to HandleArrive.
bool BuildingControl::GotoBuilding() {
    if (!isClickable) {
        return false;
    }
    if (!_isAvailable) {
        // Without an answer a closed building looks broken to a player.
        if (Game::instance != nullptr) {
            Game::instance->PlaySFX("ui_click_disabled");
        }
        onClosedClick.Raise();
        return false;
    }
    if (Game::instance != nullptr) {
        Game::instance->PlaySFX("click_to_move_indicator");
    }
    WaypointManager* graph = _view != nullptr ? _view->waypointManager() : nullptr;
    Waypoint* door = graph != nullptr ? graph->GetWaypointByName(_waypoint) : nullptr;
    if (door == nullptr) {
        Platform::Log::Error("BuildingControl " + node().name() + ": no door waypoint '" + _waypoint + "'");
        return false;
    }
    PlayerControl* player = _view->player();
    if (player->currentWaypoint() != door) {
        player->SetDestination(*door);
        _arrive = player->onArrive.Subscribe([this] { HandleArrive(); });
        // Listens only after this visit's own SetDestination, so that a later destination, not
        // this one, cancels the pending arrival.
        _destinationSet = player->onDestinationSet.Subscribe([this] {
            _arrive = {};
            _destinationSet = {};
        });
    } else if (!player->isMoving()) {
        HandleArrive();
    }
    return true;
}

void BuildingControl::HandleArrive() {
    // The White House is entered only with room left in the task queue. A full queue brings up the
    // aide's message instead, before the timer or the clicks are touched.
    if (_department == DepartmentType::WhiteHouse && Game::instance != nullptr &&
        Game::instance->session().GetAvailableSlots(QUEUE_PROBE_BILL) <= 0) {
        Game::instance->aide().Show(
            std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_QueueFull"}));
        return;
    }
    StartRoutine(ArriveRoutine());
}

Platform::Routine BuildingControl::ArriveRoutine() {
    Platform::WaitEndOfFrame endOfFrame;
    // Waiting for the end of the frame lets the enter facing win over one set earlier in the same
    // frame.
    co_await std::move(endOfFrame);
    if (_view != nullptr) {
        _view->player()->SetFacing(_avatarEnterFacing);
    }
    _arrive = {};
    _destinationSet = {};
    if (_view != nullptr) {
        _view->DisableAllBuildingClicks();
    }
    if (Game::instance != nullptr) {
        Game::instance->turnTimer().Stop();
    }
    if (_disableCurrentTask && Game::instance != nullptr) {
        GameSession& session = Game::instance->session();
        if (auto current = session.currentTaskId()) {
            // The unfinished task goes to the front of the queue before it stops being current, so
            // the session isn't without it in between.
            session.AddPlayerTask(*current, 0, TaskLocation::PaperPreview);
            Platform::WaitSeconds pause(TASK_RETURN_DELAY);
            co_await std::move(pause);
            session.SetCurrentTask(std::nullopt);
        }
    }
    EnterBuilding();
}

void BuildingControl::EnterBuilding() {
    if (Game::instance == nullptr || !Game::instance->isTurnActive() || _view == nullptr) {
        return;
    }
    // Covers the zoom-in only: a turn that ends before the screen opens resets the view, and
    // OpenScreen drops this listener.
    _turnEnded = Game::instance->onTurnEnded.Subscribe([this] {
        _turnEnded = {};
        if (_view != nullptr) {
            _view->ResetZoom();
        }
    });
    Platform::Vec2 target{0, 0};
    // Takes the zoom point's origin through world space into the content's own coordinates. The
    // target is its negation, since the content has to shift the opposite way: a point at (300,
    // -120) gives (-300, 120).
    if (_view->content() != nullptr) {
        const Platform::Vec2 point =
            _view->content()->worldTransform().Inverse().Apply(_zoomPoint->worldTransform().Apply({0, 0}));
        target = {-point.x, -point.y};
    }
    _view->ZoomTo(target, [this] { OpenScreen(); });
    onEnterBuilding.Raise();
}

// Looks up the current turn by zero-based index: with ten turns in the settings, turn 9 is the
// last with an entry and turn 10 gives no value.
std::optional<Settings::Turn::CongressType> BuildingControl::CongressType() const {
    if (Game::instance == nullptr) {
        return std::nullopt;
    }
    const auto& turns = Game::settings().turns;
    const int turn = Game::instance->session().currentTurn();
    if (turn < 0 || static_cast<std::size_t>(turn) >= turns.size()) {
        return std::nullopt;
    }
    return turns[static_cast<std::size_t>(turn)].congressType;
}

// An empty name for the Capitol tells OpenScreen to end the game; that covers the farewell as well
// as a turn without a type. Departments without a case of their own share DelegationView.
std::string BuildingControl::ScreenClass() const {
    switch (_department) {
    case DepartmentType::WhiteHouse:
        return "WhiteHouseView";
    case DepartmentType::Capitol: {
        const auto type = CongressType();
        if (!type) {
            return {};
        }
        switch (*type) {
        case Settings::Turn::CongressType::Inaguration:
            return std::string(AgendaSelectionView::componentName);
        case Settings::Turn::CongressType::AgendaSpeech:
            return std::string(SpeechView::componentName);
        case Settings::Turn::CongressType::Farewell:
            return {};
        }
        return {};
    }
    default:
        return std::string(DelegationView::componentName);
    }
}

void BuildingControl::OpenScreen() {
    _turnEnded = {};
    if (_department == DepartmentType::Capitol && Game::instance != nullptr &&
        CongressType() == Settings::Turn::CongressType::AgendaSpeech) {
        Game::instance->AcceptCongressInvitation();
    }
    const std::string screenClass = ScreenClass();
    if (_department == DepartmentType::Capitol && screenClass.empty()) {
        _view->ResetZoom();
        if (Game::instance != nullptr) {
            Game::instance->EndGame();
        }
        return;
    }
    Platform::BaseView* screen = Platform::ViewManager::instance != nullptr
                                     ? Platform::ViewManager::instance->GetView(screenClass)
                                     : nullptr;
    // With no screen whose closing could start LeaveRoutine, it is started here, so the visit
    // still unwinds.
    if (screen == nullptr) {
        Platform::Log::Info("BuildingControl: " + std::string(Utils::Util::EnumName(_department)) +
                            " would open " + screenClass + ", which is not loaded");
        _view->StartRoutine(LeaveRoutine());
        return;
    }
    const bool inauguration = screenClass == AgendaSelectionView::componentName;
    // Registered before the screen is shown. Closing the agenda selection ends the turn, while
    // closing another screen brings the map back and starts LeaveRoutine.
    _screenHidden = screen->onHide.Subscribe([this, inauguration](Platform::BaseView&) {
        _screenHidden = {};
        if (inauguration) {
            if (Game::instance != nullptr) {
                Game::instance->EndTurn();
            }
        } else {
            _view->Show();
            _view->StartRoutine(LeaveRoutine());
        }
    });
    _view->Hide();
    // The agenda selection doesn't return through LeaveRoutine, so zoom and clicks are restored
    // here.
    if (inauguration) {
        _view->ResetZoom();
        _view->EnableAllBuildingClicks();
    }
    // DelegationView serves several departments and has to be told which one to show.
    if (auto* department = dynamic_cast<DelegationView*>(screen)) {
        department->Show(_department);
    } else {
        screen->Show();
    }
}

// Zooming out and fetching the next task overlap; the timer restarts when both are done, and the
// clicks follow last. If the zoom-out takes 0.5 seconds and a task is waiting, the timer starts
// after 0.85 seconds and the clicks return after about 1.7.
Platform::Routine BuildingControl::LeaveRoutine() {
    GameplayView* view = _view;
    // A zoom-in ends only after its completion has run, which is where a missing screen leaves from.
    Platform::WaitFrame zoomInEnded;
    co_await std::move(zoomInEnded);
    view->player()->SetFacing(_avatarExitFacing);
    // The callback refers to this local, so the routine must not finish before the flag is set;
    // the WaitUntil below sees to that.
    bool unzoomed = false;
    view->Unzoom([&unzoomed] { unzoomed = true; });
    if (Game::instance != nullptr) {
        GameSession& session = Game::instance->session();
        // A task is taken from the queue only when none is current, so one still in progress isn't
        // replaced.
        if (!session.currentTaskId() && !session.playerTasks().empty()) {
            if (auto next = session.DequeuePlayerTask(TaskLocation::PaperPreview)) {
                Platform::WaitSeconds pause(NEXT_TASK_DELAY);
                co_await std::move(pause);
                session.SetCurrentTask(*next);
            }
        }
    }
    Platform::WaitUntil zoomedOut([&unzoomed] { return unzoomed; });
    co_await std::move(zoomedOut);
    if (Game::instance != nullptr) {
        Game::instance->turnTimer().Start();
    }
    Platform::WaitSeconds pause(CLICKS_DELAY);
    co_await std::move(pause);
    // An aide who came up meanwhile gives the clicks back herself when she leaves.
    if (Game::instance == nullptr ||
        (!Game::instance->aide().visible() && Game::instance->aide().queuedMessageCount() == 0)) {
        view->EnableAllBuildingClicks();
    }
    onExitBuilding.Raise();
}
