#pragma once

#include "core/Enumerations.h"
#include "platform/event/Event.h"
#include "platform/render/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <functional>
#include <string>

class PaperSwapControl;
namespace Platform {
class Animator;
class Node;
} // namespace Platform

// The layer above every screen that carries task papers between the queue, the hand and the task
// screens, and shows the saving indicator. It never takes a click. Layout: <OverlayView
// paper="PaperSwap"/>; children Locations/<TaskLocation name> mark where each location is, Papers
// holds the two flying papers, SavingIndicator carries an Animator with the bool "On".
class OverlayView : public Platform::BaseView {
    FT_COMPONENT(OverlayView)

public:
    // At the very end of every transition or swap.
    Platform::Event<> onSwapComplete;

    void Configure(const Platform::LayoutFields& fields) override;

    void TaskTransition(const std::string& taskId, TaskLocation from, TaskLocation to,
                        std::function<void()> onSwap, std::function<void()> onComplete);
    void TaskSwap(const std::string& taskId1, TaskLocation location1, const std::string& taskId2,
                  TaskLocation location2, std::function<void()> onSwap, std::function<void()> onComplete);
    bool isSwapping() const { return _isSwapping; }

    void ShowSavingIndicator();
    void HideSavingIndicator();
    bool savingIndicatorVisible() const;

    PaperSwapControl* swap1() const { return _swap1; }
    PaperSwapControl* swap2() const { return _swap2; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Begin(std::function<void()> onSwap, std::function<void()> onComplete);
    bool Prepare(PaperSwapControl& paper, const std::string& taskId, TaskLocation location);
    Platform::Vec2 PointOf(TaskLocation location) const;
    Platform::RoutineHandle Schedule(Platform::Routine routine);
    Platform::Routine TransitionRoutine(TaskLocation from, TaskLocation to);
    Platform::Routine SwapRoutine(TaskLocation location1, TaskLocation location2);
    Platform::Routine HideIndicatorRoutine();
    void Finish();

    std::string _paperTemplate = "PaperSwap";
    Platform::Node* _locations = nullptr;
    Platform::Node* _papers = nullptr;
    Platform::Node* _savingIndicator = nullptr;
    Platform::Animator* _indicatorAnimator = nullptr;
    PaperSwapControl* _swap1 = nullptr;
    PaperSwapControl* _swap2 = nullptr;
    std::function<void()> _onSwap;
    std::function<void()> _onComplete;
    bool _isSwapping = false;
    Platform::RoutineHandle _flight;
    Platform::RoutineHandle _hideIndicator;
};
