/*
 * Flies one or two task papers between task locations and fades the saving indicator in and out. A
 * flight passes through Begin, which claims the overlay and stores the callbacks, then Prepare,
 * which dresses and places a paper, then a timed routine that ends in Finish. Only one flight runs
 * at a time, guarded by _isSwapping, and both kinds share the two papers and the callback members.
 * The indicator has its own routine and is independent of flights.
 */
#include "views/hud/OverlayView.h"

#include "content/BaseTaskContent.h"
#include "content/ContentManager.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "util/Util.h"
#include "views/hud/PaperSwapControl.h"

#include <utility>

namespace {

// Waits in seconds, each counted from the one before: the swap callback comes at 0.1, take-off at
// 0.5, the completion callback at 1.35 and the end at 1.45. A paper's own flightTime should stay
// within FLIGHT, or completion is reported before it lands.
constexpr float SWAP_POINT = 0.1f;
constexpr float TAKE_OFF = 0.4f;
constexpr float FLIGHT = 0.85f;
constexpr float SETTLE = 0.1f;
constexpr float INDICATOR_FADE = 1.0f;
constexpr float SWISH_VOLUME = 1.0f;

} // namespace

void OverlayView::Configure(const Platform::LayoutFields& fields) {
    BaseView::Configure(fields);
    _paperTemplate = fields.String("paper", _paperTemplate);
}

void OverlayView::Awake() {
    _locations = BindNode("Locations");
    _papers = BindNode("Papers");
    _savingIndicator = BindNode("SavingIndicator");
    _indicatorAnimator = Bind<Platform::Animator>("SavingIndicator");
    _swap1 = Utils::Util::Mount<PaperSwapControl>(_paperTemplate, *_papers);
    _swap2 = Utils::Util::Mount<PaperSwapControl>(_paperTemplate, *_papers);
    // Both papers come from one template, so the suffix gives them distinct node names. Either can
    // be null if mounting failed, which Begin checks later.
    for (auto [paper, suffix] : {std::pair{_swap1, "1"}, std::pair{_swap2, "2"}}) {
        if (paper != nullptr) {
            paper->node().setName(paper->node().name() + suffix);
            paper->node().SetActive(false);
        }
    }
    _savingIndicator->SetActive(false);
}

void OverlayView::OnDestroy() {
    _flight.Stop();
    _hideIndicator.Stop();
}

Platform::RoutineHandle OverlayView::Schedule(Platform::Routine routine) {
    // On the engine's scheduler: a flight finishes, and its callbacks run, even if the view is hidden.
    return Platform::Engine::instance->routines().Start(std::move(routine));
}

// Takes the marker's origin to world space and back into the space of Papers, since a paper's
// position is relative to that parent. A missing marker gives the origin of Papers, and the flight
// still runs.
Platform::Vec2 OverlayView::PointOf(TaskLocation location) const {
    const std::string name(Utils::Util::EnumName(location));
    Platform::Node* marker = _locations->Find(name);
    if (marker == nullptr) {
        Platform::Log::Error("OverlayView: no place for task location " + name);
        return {0, 0};
    }
    return _papers->worldTransform().Inverse().Apply(marker->worldTransform().Apply({0, 0}));
}

// Returns true only when the caller should go on to start a flight. A refused call while one is
// running drops its callbacks without calling them.
bool OverlayView::Begin(std::function<void()> onSwap, std::function<void()> onComplete) {
    if (_isSwapping) {
        Platform::Log::Error("Already swapping tasks!");
        return false;
    }
    if (_swap1 == nullptr || _swap2 == nullptr) {
        // Without its papers the overlay cannot fly; the task still moves, at once.
        Platform::Log::Error("OverlayView: no flying paper from Prefabs/" + _paperTemplate);
        if (onSwap) {
            onSwap();
        }
        if (onComplete) {
            onComplete();
        }
        return false;
    }
    node().SetActive(true);
    _isSwapping = true;
    _onSwap = std::move(onSwap);
    _onComplete = std::move(onComplete);
    return true;
}

bool OverlayView::Prepare(PaperSwapControl& paper, const std::string& taskId, TaskLocation location) {
    const auto* content = ContentManager::FindLoaded<BaseTaskContent>(taskId);
    if (content == nullptr) {
        // The flight still keeps its time, so that whoever waits on it goes on.
        Platform::Log::Error("Task '" + taskId + "' does not exist!");
        paper.node().SetActive(false);
        return false;
    }
    paper.node().SetActive(true);
    paper.SetContent(taskId, *content);
    paper.Init(location, PointOf(location));
    return true;
}

void OverlayView::TaskTransition(const std::string& taskId, TaskLocation from, TaskLocation to,
                                 std::function<void()> onSwap, std::function<void()> onComplete) {
    if (!Begin(std::move(onSwap), std::move(onComplete))) {
        return;
    }
    Prepare(*_swap1, taskId, from);
    // A single flight uses only the first paper; the second may still be active from an earlier
    // use.
    _swap2->node().SetActive(false);
    _flight = Schedule(TransitionRoutine(from, to));
}

void OverlayView::TaskSwap(const std::string& taskId1, TaskLocation location1, const std::string& taskId2,
                           TaskLocation location2, std::function<void()> onSwap,
                           std::function<void()> onComplete) {
    if (!Begin(std::move(onSwap), std::move(onComplete))) {
        return;
    }
    Prepare(*_swap1, taskId1, location1);
    Prepare(*_swap2, taskId2, location2);
    _flight = Schedule(SwapRoutine(location1, location2));
}

Platform::Routine OverlayView::TransitionRoutine(TaskLocation from, TaskLocation to) {
    co_await Platform::WaitSeconds(SWAP_POINT);
    if (_onSwap) {
        _onSwap();
    }
    // The look changes only when the paper crosses between queue and elsewhere: queue to preview
    // turns the card into a paper, while a move between two non-queue places keeps it.
    if (PaperSwapControl::IsQueueSlot(from) != PaperSwapControl::IsQueueSlot(to)) {
        _swap1->ChangeType();
    }
    co_await Platform::WaitSeconds(TAKE_OFF);
    _swap1->GotoLocation(to, PointOf(to));
    if (Game::instance != nullptr) {
        Game::instance->PlaySwish(SWISH_VOLUME);
    }
    co_await Platform::WaitSeconds(FLIGHT);
    // The callback is moved out of the member before it runs, so it is called once. _isSwapping is
    // still true at this point, so a flight requested from inside it is refused.
    if (auto complete = std::exchange(_onComplete, nullptr)) {
        complete();
    }
    co_await Platform::WaitSeconds(SETTLE);
    _swap2->node().SetActive(false);
    Finish();
}

// Same timing as a single flight, but both papers change look whatever their locations, so one end
// is expected to be a queue slot and the other not.
Platform::Routine OverlayView::SwapRoutine(TaskLocation location1, TaskLocation location2) {
    co_await Platform::WaitSeconds(SWAP_POINT);
    if (_onSwap) {
        _onSwap();
    }
    _swap1->ChangeType();
    _swap2->ChangeType();
    co_await Platform::WaitSeconds(TAKE_OFF);
    _swap1->GotoLocation(location2, PointOf(location2));
    _swap2->GotoLocation(location1, PointOf(location1));
    if (Game::instance != nullptr) {
        Game::instance->PlaySwish(SWISH_VOLUME);
    }
    co_await Platform::WaitSeconds(FLIGHT);
    if (auto complete = std::exchange(_onComplete, nullptr)) {
        complete();
    }
    _swap2->node().SetActive(false);
    co_await Platform::WaitSeconds(SETTLE);
    Finish();
}

// State is reset before the event is raised, so that a listener can start the next flight straight
// away; resetting afterwards would wipe what that flight had just stored.
void OverlayView::Finish() {
    _swap1->node().SetActive(false);
    _onSwap = nullptr;
    _isSwapping = false;
    _flight = {};
    onSwapComplete.Raise();
}

bool OverlayView::savingIndicatorVisible() const {
    return _savingIndicator->activeSelf();
}

void OverlayView::ShowSavingIndicator() {
    // Being visible isn't enough to return early: during a fade-out the node is still active but
    // "On" is already false, and the indicator has to be turned on again.
    if (savingIndicatorVisible() && _indicatorAnimator->GetBool("On")) {
        return;
    }
    // A hide still waiting would otherwise switch the indicator off while it is meant to show.
    _hideIndicator.Stop();
    node().SetActive(true);
    _savingIndicator->SetActive(true);
    _indicatorAnimator->SetBool("On", true);
}

void OverlayView::HideSavingIndicator() {
    if (!savingIndicatorVisible()) {
        return;
    }
    node().SetActive(true);
    _indicatorAnimator->SetBool("On", false);
    // Hiding again during the fade restarts the wait, leaving one routine to deactivate the node.
    _hideIndicator.Stop();
    _hideIndicator = Schedule(HideIndicatorRoutine());
}

// The node stays active for the length of the fade, because deactivating it at once would cut the
// animation off.
Platform::Routine OverlayView::HideIndicatorRoutine() {
    co_await Platform::WaitSeconds(INDICATOR_FADE);
    _savingIndicator->SetActive(false);
    _hideIndicator = {};
}
