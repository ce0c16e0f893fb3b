#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <map>
#include <string>
#include <vector>

class QueuedTaskControl;

// The strip of queued task cards, front of the queue first. It owns one card per possible queue
// slot, mounted once from the card template, and rebuilds itself from the session each time it
// becomes active. Layout: <TaskQueueControl card="QueuedTaskCard"/> on the strip's node.
class TaskQueueControl : public Platform::Component {
    FT_COMPONENT(TaskQueueControl)

public:
    Platform::Event<QueuedTaskControl&> onQueuedTaskClick;

    void Configure(const Platform::LayoutFields& fields) override;

    void Add(const std::string& taskId, int index);
    void Remove(const std::string& taskId, bool sort);
    void Clear();
    int GetSlot(const std::string& taskId) const;
    void HideSlot(int slot);
    void ShowSlot(int slot);
    void Expire(int slot);
    void DisableTasks();
    void EnableTasks(bool animate);
    void ShowTutorial();
    void HideTutorial();

    bool tasksEnabled() const { return _taskEnabled; }
    const std::vector<QueuedTaskControl*>& queue() const { return _taskQueue; }
    const std::vector<QueuedTaskControl*>& pool() const { return _taskPool; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Renumber();
    void Leave(QueuedTaskControl& card);
    Platform::Routine WaveRoutine();

    std::string _cardTemplate = "QueuedTaskCard";
    std::vector<QueuedTaskControl*> _taskPool;
    std::vector<QueuedTaskControl*> _taskQueue;
    std::vector<Platform::Subscription> _clicks;
    std::map<QueuedTaskControl*, Platform::Subscription> _leaving;
    bool _taskEnabled = true;
    Platform::RoutineHandle _wave;
};
