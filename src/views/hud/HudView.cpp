/*
 * Keeps the clock, the task queue, the paper in hand and the End the Year button in step with the
 * game. Awake binds the children and their click handlers for the view's whole life, while Show
 * subscribes to the game, session, timer, map and task screens, and Hide drops those again.
 * Session events reach the queue and the paper through the Handle methods, which send a flight
 * through the overlay when they can and otherwise update at once. Two flags gate the player's
 * clicks: one for locks by other screens, one for a running queue swap.
 */
#include "views/hud/HudView.h"

#include "flow/Game.h"
#include "flow/PlayerPreferences.h"
#include "platform/anim/Animator.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/view/ViewManager.h"
#include "views/hud/ClockControl.h"
#include "views/hud/CurrentTaskControl.h"
#include "views/hud/OverlayView.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"
#include "views/map/GameplayView.h"
#include "views/map/HelpView.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/SpeechView.h"
#include "views/tasks/WhiteHouseView.h"

HudView::HudView() = default;
HudView::~HudView() = default;

// These subscriptions sit in their own members and not in _subscriptions, so Unsubscribe leaves
// them alone and the buttons stay connected across Hide and Show.
void HudView::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _clock = Bind<ClockControl>("Clock");
    _buttonHelp = Bind<Platform::Button>("Buttons/Help");
    _buttonAnimator = Bind<Platform::Animator>("Buttons");
    _sidebar = Bind<SidebarControl>("Sidebar");
    _helpClick = _buttonHelp->onClick.Subscribe([this] { HandleHelp(); });
    _buttonEndYear = Bind<Platform::Button>("EndYear");
    _endYearClick = _buttonEndYear->onClick.Subscribe([] {
        if (Game::instance != nullptr) {
            Game::instance->EndYear();
        }
    });
    // The sidebar binds its own children only when it wakes, after the HUD.
    _queue = Bind<TaskQueueControl>("Sidebar/Queue");
    _queueClick =
        _queue->onQueuedTaskClick.Subscribe([this](QueuedTaskControl& card) { HandleQueueClick(card); });
    _currentTaskControl = Bind<CurrentTaskControl>("CurrentTask");
    _previewShown = _currentTaskControl->onFullPreviewShow.Subscribe([this] { HandleFullPreview(true); });
    _previewHidden = _currentTaskControl->onFullPreviewHide.Subscribe([this] { HandleFullPreview(false); });
}

// The delayed hiding of the papers uses _currentTaskControl, so it is stopped together with the
// subscriptions whose handlers capture this view.
void HudView::OnDestroy() {
    Unsubscribe();
    _hidePapers.Stop();
}

// False as well when a parent node is inactive. Handlers can still fire then, because
// subscriptions last until Hide, so many of them ask this before touching the children.
bool HudView::active() const {
    return node().activeInHierarchy();
}

bool HudView::Show() {
    if (!BaseView::Show()) {
        return false;
    }
    // Nothing was heard from the session or the timer while the view was hidden, so after
    // subscribing the clock, the year, the paper and the button are set from the current values.
    Subscribe();
    if (Game::instance != nullptr) {
        if (Game::instance->turnTimer().active()) {
            _clock->Open(true);
        } else {
            _clock->Close(true);
        }
        ApplyYear(Game::instance->session().currentTurn());
        _clock->SetTime(Game::instance->turnTimer().percent());
        RefreshCurrentTask();
    }
    RefreshEndYear();
    return true;
}

bool HudView::Hide() {
    if (!BaseView::Hide()) {
        return false;
    }
    Unsubscribe();
    return true;
}

// Can be called repeatedly: the old subscriptions go first, so no handler is connected twice.
// Without a game the list stays empty until the next call.
void HudView::Subscribe() {
    Unsubscribe();
    if (Game::instance == nullptr) {
        return;
    }
    Game& game = *Game::instance;
    GameSession& session = game.session();
    _subscriptions.push_back(game.onTurnStarted.Subscribe([this] { SetTaskInteraction(true); }));
    _subscriptions.push_back(game.onTurnEnded.Subscribe([this] {
        SetTaskInteraction(false);
        // A year that ends mid-zoom puts the camera back without a zoom end.
        _mapZooming = false;
        RefreshEndYear();
    }));
    _subscriptions.push_back(game.onYearAwaitsEnd.Subscribe([this] { RefreshEndYear(); }));
    if (PlayerPreferences::instance != nullptr) {
        _subscriptions.push_back(PlayerPreferences::instance->onChanged.Subscribe(
            [this](const PreferenceValues&) { RefreshEndYear(); }));
    }
    _subscriptions.push_back(session.onCurrentTurnChanged.Subscribe([this](int turn) {
        if (active()) {
            ApplyYear(turn);
        }
    }));
    _subscriptions.push_back(session.onPlayerAddedTask.Subscribe(
        [this](const std::string& id, int index, std::optional<TaskLocation> origin) {
            HandleQueueAdd(id, index, origin);
        }));
    _subscriptions.push_back(session.onPlayerRemovedTask.Subscribe(
        [this](const std::string& id, int index, std::optional<TaskLocation> destination) {
            HandleQueueRemove(id, index, destination);
        }));
    _subscriptions.push_back(session.onCurrentTaskChanged.Subscribe(
        [this](const std::optional<std::string>& id, std::optional<TaskLocation> origin) {
            HandleCurrentTask(id, origin);
        }));
    _subscriptions.push_back(session.onCurrentTaskCompleted.Subscribe([this](const std::string&) {
        if (active()) {
            _currentTaskControl->Finish();
        }
    }));
    Utils::Timer& timer = game.turnTimer();
    _subscriptions.push_back(timer.onUpdate.Subscribe([this](Utils::Timer& t) {
        if (active()) {
            _clock->SetTime(t.percent());
        }
    }));
    _subscriptions.push_back(timer.onStop.Subscribe([this](Utils::Timer&) { _clock->Close(enableClock()); }));
    _subscriptions.push_back(timer.onStart.Subscribe([this](Utils::Timer&) { _clock->Open(enableClock()); }));
    // The session handlers above are tied to the session object that was current when they were
    // made, so a replaced session needs the whole set built again.
    _subscriptions.push_back(game.onSessionReplaced.Subscribe([this](GameSession&) { Subscribe(); }));
    if (auto* map = Platform::ViewManager::instance != nullptr
                        ? Platform::ViewManager::instance->GetView<GameplayView>()
                        : nullptr) {
        // During a zoom, queue clicks, the preview and the help button are off. The flag is set
        // before RefreshEndYear, which reads it to hide the button.
        _subscriptions.push_back(map->onZoomStart.Subscribe([this] {
            SetTaskInteraction(false);
            _buttonHelp->setInteractable(false);
            _mapZooming = true;
            RefreshEndYear();
        }));
        _subscriptions.push_back(map->onZoomEnd.Subscribe([this] {
            SetTaskInteraction(true);
            _buttonHelp->setInteractable(true);
            _mapZooming = false;
            RefreshEndYear();
        }));
        _subscriptions.push_back(map->onShow.Subscribe([this](Platform::BaseView&) { RefreshEndYear(); }));
        _subscriptions.push_back(map->onHide.Subscribe([this](Platform::BaseView&) { RefreshEndYear(); }));
    }
    SubscribeToScreens();
}

void HudView::Unsubscribe() {
    _subscriptions.clear();
}

// The button belongs to the map: a building's screen or the camera moving into one hides it, and
// it comes only once there is a year to end, so it is never a dead box over the map.
void HudView::RefreshEndYear() {
    const auto* map = Platform::ViewManager::instance != nullptr
                          ? Platform::ViewManager::instance->GetView<GameplayView>()
                          : nullptr;
    // With no map view registered the map counts as in front, and the button then depends on the
    // waiting year alone.
    const bool mapInFront = map == nullptr || (map->visible() && !_mapZooming);
    _buttonEndYear->node().SetActive(Game::instance != nullptr && Game::instance->yearAwaitsEnd() &&
                                     mapInFront);
}

// The flag is kept in two places: HandleQueueClick and HandleFullPreview read the one here, the
// paper in hand reads its own. Setting both together keeps the cards and the paper agreed on
// whether a click counts.
void HudView::SetTaskInteraction(bool interactive) {
    _canInteractWithTasks = interactive;
    _currentTaskControl->setCanPreview(interactive);
}

void HudView::ApplyYear(int turn) {
    const auto& turns = Game::settings().turns;
    // A turn outside the configured list leaves the year on the clock as it was. With 8 turns, 0
    // to 7 are accepted and 8 is ignored.
    if (turn >= 0 && turn < static_cast<int>(turns.size())) {
        _clock->SetYear(turns[static_cast<std::size_t>(turn)].displayYear);
    }
}

OverlayView* HudView::overlay() const {
    return Platform::ViewManager::instance != nullptr
               ? Platform::ViewManager::instance->GetView<OverlayView>()
               : nullptr;
}

// Relies on the queue locations having consecutive values from Queue1 on: slot 0 gives Queue1 and
// slot 2 the value two above it. The slot is not range checked, so callers must pass a real one.
TaskLocation HudView::QueueLocation(int slot) {
    return static_cast<TaskLocation>(static_cast<int>(TaskLocation::Queue1) + slot);
}

void HudView::HandleQueueAdd(const std::string& taskId, int index, std::optional<TaskLocation> origin) {
    if (!active() || _isSwappingTasks) {
        return;
    }
    _queue->Add(taskId, index);
    OverlayView* flights = overlay();
    if (!origin || flights == nullptr || flights->isSwapping()) {
        return;
    }
    const int slot = _queue->GetSlot(taskId);
    // The card is already in the queue but stays hidden while the flying paper stands for it. The
    // slot is looked up again on landing, since the queue may have shifted during the flight, and
    // a task that has left it by then is skipped.
    _queue->HideSlot(slot);
    flights->TaskTransition(taskId, *origin, QueueLocation(slot), nullptr, [this, taskId] {
        const int landed = _queue->GetSlot(taskId);
        if (landed >= 0) {
            _queue->ShowSlot(landed);
        }
    });
}

void HudView::HandleQueueRemove(const std::string& taskId, int index,
                                std::optional<TaskLocation> destination) {
    OverlayView* flights = overlay();
    // Without a visible HUD, a destination, a free overlay or a valid index there is nothing to
    // fly, and the card is removed at once.
    if (!active() || !destination || flights == nullptr || flights->isSwapping() || index < 0) {
        _queue->Remove(taskId, true);
        return;
    }
    const int slot = _queue->GetSlot(taskId);
    // The card keeps its place in the queue during the flight: the first callback hides it, the
    // second removes it. If the queue does not know the task, the index from the event gives the
    // starting point.
    flights->TaskTransition(
        taskId, QueueLocation(slot < 0 ? index : slot), *destination,
        [this, taskId] { _queue->HideSlot(_queue->GetSlot(taskId)); },
        [this, taskId] { _queue->Remove(taskId, true); });
}

// A hidden HUD just puts the paper away, as Show brings it back from the session. A change without
// an origin, or while the overlay is busy, is shown without a flight.
void HudView::HandleCurrentTask(const std::optional<std::string>& taskId,
                                std::optional<TaskLocation> origin) {
    if (!active()) {
        _currentTaskControl->GotoState(CurrentTaskControl::State::Off);
        return;
    }
    if (_isSwappingTasks) {
        return;
    }
    OverlayView* flights = overlay();
    if (!taskId || !origin || flights == nullptr || flights->isSwapping()) {
        RefreshCurrentTask();
        return;
    }
    // The paper lands in hand at the end of its flight; until then the hand shows what it held.
    _currentTaskControl->GotoState(CurrentTaskControl::State::Off);
    // On landing the current task is read from the session again, not taken from the captured id,
    // so a change made during the flight is what ends up in hand.
    flights->TaskTransition(*taskId, *origin, TaskLocation::PaperPreview, nullptr, [this] {
        if (active()) {
            RefreshCurrentTask();
        }
    });
}

// Starts a swap in which only the pictures move; the session is changed in FinishQueueSwap when
// the flight ends. Clicks are refused while tasks are locked, a swap or another flight runs, or
// the paper is open at full size.
void HudView::HandleQueueClick(QueuedTaskControl& card) {
    OverlayView* flights = overlay();
    if (!active() || !_canInteractWithTasks || _isSwappingTasks || Game::instance == nullptr ||
        _currentTaskControl->state() == CurrentTaskControl::State::FullPreview ||
        (flights != nullptr && flights->isSwapping())) {
        return;
    }
    const std::string clicked = card.taskId();
    const int slot = _queue->GetSlot(clicked);
    if (slot < 0) {
        Platform::Log::Error("Task '" + clicked + "' does not exist in queue!");
        return;
    }
    // Remembered before the flight so that the same task goes back into the queue at the end. It
    // is empty when the hand is empty, and then a single paper flies instead of two.
    const std::optional<std::string> current = Game::instance->session().currentTaskId();
    _isSwappingTasks = true;
    _currentTaskControl->setCanPreview(false);
    // From here the flying papers stand for both the card and the paper in hand, so the originals
    // are hidden. FinishQueueSwap shows them again.
    auto onSwap = [this, clicked] {
        const int at = _queue->GetSlot(clicked);
        if (at < 0) {
            Platform::Log::Error("Task '" + clicked + "' does not exist in queue!");
            return;
        }
        _queue->HideSlot(at);
        _currentTaskControl->node().SetActive(false);
    };
    auto onComplete = [this, clicked, current] { FinishQueueSwap(clicked, current); };
    // Without an overlay the swap completes on the spot, and the start event is raised first so
    // that listeners still get start before end.
    if (flights == nullptr) {
        onTaskSwapStart.Raise();
        FinishQueueSwap(clicked, current);
        return;
    }
    if (current) {
        flights->TaskSwap(*current, TaskLocation::PaperPreview, clicked, QueueLocation(slot), onSwap,
                          onComplete);
    } else {
        flights->TaskTransition(clicked, QueueLocation(slot), TaskLocation::PaperPreview, onSwap, onComplete);
    }
    onTaskSwapStart.Raise();
}

void HudView::FinishQueueSwap(const std::string& clicked, const std::optional<std::string>& current) {
    // Cleared before the session is changed, because HandleQueueAdd and HandleCurrentTask ignore
    // events while it is set and the queue and the hand would miss the result.
    _isSwappingTasks = false;
    _currentTaskControl->node().SetActive(true);
    _currentTaskControl->setCanPreview(true);
    const int slot = _queue->GetSlot(clicked);
    if (slot < 0 || Game::instance == nullptr) {
        Platform::Log::Error("Task '" + clicked + "' does not exist in queue!");
        // The end event is raised on this path too, so whoever reacted to the start is not left
        // waiting.
        onTaskSwapEnd.Raise();
        return;
    }
    _queue->ShowSlot(slot);
    GameSession& session = Game::instance->session();
    // The clicked task leaves first, and the old one takes its slot. With A, B, C queued, D in
    // hand and B clicked, slot is 1: B is removed, D is added at index 1 and B becomes the current
    // task.
    session.RemovePlayerTask(clicked);
    if (current) {
        session.AddPlayerTask(*current, slot);
    }
    session.SetCurrentTask(clicked);
    onTaskSwapEnd.Raise();
}

void HudView::ExpireTask(int index) {
    _queue->Expire(index);
}

void HudView::ExpireCurrentTask() {
    _currentTaskControl->Expire();
}

void HudView::Lock() {
    SetTaskInteraction(false);
    _queue->DisableTasks();
}

void HudView::Unlock(bool animate) {
    SetTaskInteraction(true);
    _queue->EnableTasks(animate);
}

// Sets the paper from the session without a flight. The task is printed before the paper moves to
// its place, which is the department's position while _isDelegating is set.
void HudView::RefreshCurrentTask() {
    const std::optional<std::string> current =
        Game::instance != nullptr ? Game::instance->session().currentTaskId() : std::nullopt;
    if (!current) {
        _currentTaskControl->GotoState(CurrentTaskControl::State::Off);
        return;
    }
    _currentTaskControl->SetTask(*current);
    _currentTaskControl->GotoState(_isDelegating ? CurrentTaskControl::State::Delegate
                                                 : CurrentTaskControl::State::Preview);
}

void HudView::HandleFullPreview(bool shown) {
    // A lock has already disabled the cards, so a preview that closes during it must not enable
    // them again.
    if (!_canInteractWithTasks) {
        return;
    }
    if (shown) {
        _queue->DisableTasks();
    } else {
        _queue->EnableTasks(false);
    }
    SetFlag(_animator, "Fader", shown);
    SetFlag(_animator, "ContinueButton", shown);
}

// With an empty hand no paper is moved, but the flag is still stored, so a task that arrives later
// goes to the right position through RefreshCurrentTask.
void HudView::HandleDelegationShown(bool shown) {
    const bool holding = Game::instance != nullptr && Game::instance->session().currentTaskId().has_value();
    if (holding) {
        _currentTaskControl->GotoState(shown ? CurrentTaskControl::State::Delegate
                                             : CurrentTaskControl::State::Preview);
    }
    _isDelegating = shown;
    setClockBuildingMode(shown);
}

void HudView::HandleDeployTroops(bool started) {
    if (!started) {
        // Stops a hide that is still pending. If the choice ended within the 0.4 seconds, the
        // routine would otherwise hide the papers just after they were shown. This branch does not
        // unlock tasks; the onDelegateTaskEnd handler does.
        _hidePapers.Stop();
        _currentTaskControl->ShowPapers();
        return;
    }
    Lock();
    _currentTaskControl->GotoState(CurrentTaskControl::State::Military);
    _hidePapers.Stop();
    _hidePapers = StartRoutine(HidePapersRoutine());
}

Platform::Routine HudView::HidePapersRoutine() {
    // The request glides onto the force choice first, which then lies over it.
    co_await Platform::WaitSeconds(0.4f);
    _currentTaskControl->HidePapers();
}

// Screens that are not registered are skipped. The handlers join _subscriptions, so they are
// dropped and rebuilt with the rest.
void HudView::SubscribeToScreens() {
    Platform::ViewManager* views = Platform::ViewManager::instance;
    if (views == nullptr) {
        return;
    }
    if (auto* whiteHouse = views->GetView<WhiteHouseView>()) {
        _subscriptions.push_back(whiteHouse->onShow.Subscribe([this](Platform::BaseView&) {
            Lock();
            setClockBuildingMode(true);
        }));
        _subscriptions.push_back(whiteHouse->onHide.Subscribe([this](Platform::BaseView&) {
            Unlock(false);
            setClockBuildingMode(false);
        }));
    }
    if (auto* speech = views->GetView<SpeechView>()) {
        _subscriptions.push_back(speech->onShow.Subscribe([this](Platform::BaseView&) {
            // enableClock reads this same flag, so a timer that starts or stops during the speech
            // passes false to the clock's Open or Close.
            SetFlag(_animator, "ClockPosition/On", false);
            Lock();
        }));
        _subscriptions.push_back(speech->onHide.Subscribe([this](Platform::BaseView&) {
            SetFlag(_animator, "ClockPosition/On", true);
            Unlock(true);
        }));
    }
    if (auto* department = views->GetView<DelegationView>()) {
        _subscriptions.push_back(
            department->onShow.Subscribe([this](Platform::BaseView&) { HandleDelegationShown(true); }));
        _subscriptions.push_back(
            department->onHide.Subscribe([this](Platform::BaseView&) { HandleDelegationShown(false); }));
        _subscriptions.push_back(department->onDelegateTaskStart.Subscribe([this] { Lock(); }));
        _subscriptions.push_back(department->onDelegateTaskEnd.Subscribe([this] { Unlock(true); }));
        _subscriptions.push_back(
            department->onDeployTroopsStart.Subscribe([this] { HandleDeployTroops(true); }));
        _subscriptions.push_back(
            department->onDeployTroopsEnd.Subscribe([this] { HandleDeployTroops(false); }));
    }
}

void HudView::HandleHelp() {
    auto* help = Platform::ViewManager::instance != nullptr
                     ? Platform::ViewManager::instance->GetView<HelpView>()
                     : nullptr;
    if (help == nullptr) {
        return;
    }
    _clock->node().SetActive(false);
    // Subscribed before help is shown, so its closing cannot be missed, and for one time only, as
    // each click on the button subscribes anew.
    _helpHidden = help->onHide.SubscribeOnce([this](Platform::BaseView&) { _clock->node().SetActive(true); });
    help->Show();
}

void HudView::SetFlag(Platform::Animator* animator, const char* name, bool value) {
    if (animator != nullptr) {
        animator->SetBool(name, value);
    }
}

void HudView::ApplyOptions(const Settings::Turn::HudOptions& options) {
    setEnableClock(options.enableClock);
    setEnableSidebar(options.enableSidebar);
    setEnableHelp(options.enableHelp);
}

// The animator's flag is the stored state, so without an animator this is false whatever the clock
// node shows.
bool HudView::enableClock() const {
    return _animator != nullptr && _animator->GetBool("ClockPosition/On");
}

void HudView::setEnableClock(bool enable) {
    SetFlag(_animator, "ClockPosition/On", enable);
    _clock->node().SetActive(enable);
}

bool HudView::enableSidebar() const {
    return _sidebar->node().activeSelf();
}

// The flag goes to the animator of the Buttons node, not the root's. The getter reads the sidebar
// node's own active state, which does not change when the HUD around it is hidden.
void HudView::setEnableSidebar(bool enable) {
    SetFlag(_buttonAnimator, "Sidebar", enable);
    _sidebar->node().SetActive(enable);
}

bool HudView::enableHelp() const {
    return _buttonHelp->node().activeSelf();
}

void HudView::setEnableHelp(bool enable) {
    _buttonHelp->node().SetActive(enable);
}

bool HudView::clockBuildingMode() const {
    return _clockBuildingMode;
}

void HudView::setClockBuildingMode(bool inBuilding) {
    _clockBuildingMode = inBuilding;
    SetFlag(_animator, "ClockPosition/InBuilding", inBuilding);
}
