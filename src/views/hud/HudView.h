#pragma once

#include "core/Enumerations.h"
#include "core/Settings.h"
#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <optional>
#include <string>
#include <vector>

class ClockControl;
class CurrentTaskControl;
class OverlayView;
class QueuedTaskControl;
class SidebarControl;
class TaskQueueControl;
namespace Platform {
class Animator;
class Button;
class Node;
} // namespace Platform

// The layer over the map during a turn: the turn clock, the help, settings and sound buttons, the
// End the Year button, the sidebar with its meters and task queue, and the paper in hand. It keeps
// them in step with the turn timer and the session, and swaps a queued task with the one in hand
// when the player clicks its card. Layout children:
// Clock (ClockControl), Buttons/Help (Button), EndYear (Button), Sidebar (SidebarControl) with
// Sidebar/Queue (TaskQueueControl), CurrentTask (CurrentTaskControl, the paper in hand). Task clicks
// and previews are locked while the White House, a department's decision or a speech runs. The root's
// Animator takes "ClockPosition/On", "ClockPosition/InBuilding", "Fader" and "ContinueButton", the
// Buttons node's Animator "Sidebar".
class HudView : public Platform::BaseView {
    FT_COMPONENT(HudView)

public:
    HudView();
    ~HudView() override;

    Platform::Event<> onTaskSwapStart;
    Platform::Event<> onTaskSwapEnd;

    bool Show() override;
    bool Hide() override;

    // The queued task in that slot (0 is the front) runs out at the turn's end.
    void ExpireTask(int index);
    // The paper in hand runs out at the turn's end.
    void ExpireCurrentTask();
    void ApplyOptions(const Settings::Turn::HudOptions& options);

    bool enableClock() const;
    void setEnableClock(bool enable);
    bool enableSidebar() const;
    void setEnableSidebar(bool enable);
    bool enableHelp() const;
    void setEnableHelp(bool enable);
    bool clockBuildingMode() const;
    void setClockBuildingMode(bool inBuilding);

    bool canInteractWithTasks() const { return _canInteractWithTasks; }
    bool isSwappingTasks() const { return _isSwappingTasks; }
    bool isDelegating() const { return _isDelegating; }
    ClockControl* clock() const { return _clock; }
    CurrentTaskControl* currentTaskControl() const { return _currentTaskControl; }
    SidebarControl* sidebarControl() const { return _sidebar; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void SetTaskInteraction(bool interactive);
    void Lock();
    void Unlock(bool animate);
    void SubscribeToScreens();
    void RefreshCurrentTask();
    void HandleFullPreview(bool shown);
    void HandleDelegationShown(bool shown);
    void HandleDeployTroops(bool started);
    Platform::Routine HidePapersRoutine();
    void ApplyYear(int turn);
    OverlayView* overlay() const;
    static TaskLocation QueueLocation(int slot);
    void HandleQueueAdd(const std::string& taskId, int index, std::optional<TaskLocation> origin);
    void HandleQueueRemove(const std::string& taskId, int index, std::optional<TaskLocation> destination);
    void HandleCurrentTask(const std::optional<std::string>& taskId, std::optional<TaskLocation> origin);
    void HandleQueueClick(QueuedTaskControl& card);
    void FinishQueueSwap(const std::string& clicked, const std::optional<std::string>& current);
    void HandleHelp();
    void RefreshEndYear();
    void SetFlag(Platform::Animator* animator, const char* name, bool value);
    bool active() const;

    Platform::Animator* _animator = nullptr;
    Platform::Animator* _buttonAnimator = nullptr;
    ClockControl* _clock = nullptr;
    CurrentTaskControl* _currentTaskControl = nullptr;
    Platform::Button* _buttonHelp = nullptr;
    // Shown on the map while an untimed year's clock has run through; it ends that year.
    Platform::Button* _buttonEndYear = nullptr;
    SidebarControl* _sidebar = nullptr;
    TaskQueueControl* _queue = nullptr;
    bool _canInteractWithTasks = true;
    bool _isSwappingTasks = false;
    bool _clockBuildingMode = false;
    bool _isDelegating = false;
    bool _mapZooming = false;
    std::vector<Platform::Subscription> _subscriptions;
    Platform::Subscription _helpClick;
    Platform::Subscription _endYearClick;
    Platform::Subscription _helpHidden;
    Platform::Subscription _queueClick;
    Platform::Subscription _previewShown;
    Platform::Subscription _previewHidden;
    Platform::RoutineHandle _hidePapers;
};
