/*
 * Shows the player's queued tasks with a fixed set of cards that move between two lists: _taskPool
 * holds the spare ones and _taskQueue those in the queue, front first. Awake mounts the cards,
 * OnEnable fills the queue from the session, and Add and Remove change it afterwards. A card back
 * in the pool may still be playing its leaving animation, whose pending hide is kept in _leaving.
 * Slot arguments count from 0, whereas the numbers Renumber gives the cards start at 1.
 */
#include "views/hud/TaskQueueControl.h"

#include "content/ContentManager.h"
#include "flow/Game.h"
#include "platform/resource/LayoutFields.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "util/Util.h"
#include "views/hud/QueuedTaskControl.h"

#include <algorithm>
#include <string>

void TaskQueueControl::Configure(const Platform::LayoutFields& fields) {
    _cardTemplate = fields.String("card", _cardTemplate);
}

void TaskQueueControl::Awake() {
    // The strip's children in the layout only show the card positions while authoring.
    while (node().childCount() > 0) {
        // Removal has to be immediate, since the loop ends only when childCount drops to zero.
        node().child(node().childCount() - 1).DestroyImmediate();
    }
    const int cards = Game::settings().tasks.maxQueuedTasks;
    for (int i = 0; i < cards; ++i) {
        auto* card = Utils::Util::Mount<QueuedTaskControl>(_cardTemplate, node());
        if (card == nullptr) {
            break;
        }
        // Numbered, so that each card has its own path.
        card->node().setName(card->node().name() + std::to_string(i + 1));
        card->node().SetActive(false);
        _clicks.push_back(
            card->onClick.Subscribe([this](QueuedTaskControl& c) { onQueuedTaskClick.Raise(c); }));
        _taskPool.push_back(card);
    }
}

void TaskQueueControl::OnEnable() {
    Clear();
    if (Game::instance == nullptr) {
        return;
    }
    const auto& tasks = Game::instance->session().playerTasks();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Add(tasks[i], static_cast<int>(i));
    }
}

// Takes the pool's front card; returned cards join at the back, which gives a leaving one the most
// time to finish. An index outside the queue is clamped to its ends.
void TaskQueueControl::Add(const std::string& taskId, int index) {
    if (_taskPool.empty()) {
        Platform::Log::Error("Task pool is empty!");
        return;
    }
    QueuedTaskControl* card = _taskPool.front();
    _taskPool.erase(_taskPool.begin());
    // Drops a pending hide from the card's last departure, which could otherwise switch the reused
    // card off.
    _leaving.erase(card);
    card->setTaskId(taskId);
    card->node().SetActive(true);
    card->node().rect().position = {0, 0};
    card->node().rect().scale = {1, 1};
    index = std::clamp(index, 0, static_cast<int>(_taskQueue.size()));
    // Siblings run opposite to the queue: with three cards queued, index 0 asks for sibling 3 and
    // index 3 for sibling 0.
    card->node().SetSiblingIndex(static_cast<int>(_taskQueue.size()) - index);
    _taskQueue.insert(_taskQueue.begin() + index, card);
    if (const auto* content = ContentManager::FindLoaded<BaseTaskContent>(taskId)) {
        card->SetType(*content);
    }
    Renumber();
}

void TaskQueueControl::Leave(QueuedTaskControl& card) {
    if (!card.node().activeSelf()) {
        return;
    }
    // Subscribed before the slot changes, so the Hidden state can't be missed.
    _leaving[&card] =
        card.onHidden.SubscribeOnce([](QueuedTaskControl& hidden) { hidden.node().SetActive(false); });
    card.SetSlot(0);
}

// Unknown ids are ignored. With sort false the remaining cards keep their old slot numbers until
// something calls Renumber.
void TaskQueueControl::Remove(const std::string& taskId, bool sort) {
    const auto found = std::find_if(_taskQueue.begin(), _taskQueue.end(),
                                    [&](const QueuedTaskControl* c) { return c->taskId() == taskId; });
    if (found == _taskQueue.end()) {
        return;
    }
    QueuedTaskControl* card = *found;
    _taskQueue.erase(found);
    _taskPool.push_back(card);
    Leave(*card);
    if (sort) {
        Renumber();
    }
}

void TaskQueueControl::Clear() {
    while (!_taskQueue.empty()) {
        QueuedTaskControl* card = _taskQueue.back();
        _taskQueue.pop_back();
        _taskPool.push_back(card);
        Leave(*card);
    }
}

int TaskQueueControl::GetSlot(const std::string& taskId) const {
    for (std::size_t i = 0; i < _taskQueue.size(); ++i) {
        if (_taskQueue[i]->taskId() == taskId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TaskQueueControl::HideSlot(int slot) {
    if (slot >= 0 && slot < static_cast<int>(_taskQueue.size())) {
        _taskQueue[static_cast<std::size_t>(slot)]->node().SetActive(false);
    }
}

void TaskQueueControl::ShowSlot(int slot) {
    if (slot >= 0 && slot < static_cast<int>(_taskQueue.size())) {
        _taskQueue[static_cast<std::size_t>(slot)]->node().SetActive(true);
    }
    Renumber();
}

void TaskQueueControl::Expire(int slot) {
    if (slot >= 0 && slot < static_cast<int>(_taskQueue.size())) {
        _taskQueue[static_cast<std::size_t>(slot)]->Expire();
    }
}

void TaskQueueControl::DisableTasks() {
    if (!_taskEnabled) {
        return;
    }
    _taskEnabled = false;
    // A running wave would go on enabling cards after they were disabled.
    _wave.Stop();
    for (QueuedTaskControl* card : _taskQueue) {
        card->Disabled();
    }
    // Pooled cards follow too, because Add doesn't set a card's enabled state.
    for (QueuedTaskControl* card : _taskPool) {
        card->Disabled();
    }
}

void TaskQueueControl::EnableTasks(bool animate) {
    if (_taskEnabled) {
        return;
    }
    _taskEnabled = true;
    if (animate && Platform::Engine::instance != nullptr) {
        _wave.Stop();
        _wave = StartRoutine(WaveRoutine());
        return;
    }
    for (QueuedTaskControl* card : _taskQueue) {
        card->Enabled();
    }
    for (QueuedTaskControl* card : _taskPool) {
        card->Enabled();
    }
}

Platform::Routine TaskQueueControl::WaveRoutine() {
    // A copy, because the queue can change during the waits. Waves start 0.1 seconds apart, so the
    // third card follows 0.2 seconds after the first.
    const std::vector<QueuedTaskControl*> queued = _taskQueue;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        if (i > 0) {
            co_await Platform::WaitSeconds(0.1f);
        }
        queued[i]->Enabled();
        queued[i]->Wave();
    }
    for (QueuedTaskControl* card : _taskPool) {
        card->Enabled();
    }
}

void TaskQueueControl::ShowTutorial() {
    if (!_taskQueue.empty()) {
        _taskQueue.back()->ShowTutorial();
    }
}

void TaskQueueControl::HideTutorial() {
    // Goes through the whole queue, as the marked card may no longer be the last one.
    for (QueuedTaskControl* card : _taskQueue) {
        card->HideTutorial();
    }
}

// Slot 0 means leaving, so index 0 becomes slot 1.
void TaskQueueControl::Renumber() {
    for (std::size_t i = 0; i < _taskQueue.size(); ++i) {
        _taskQueue[i]->SetSlot(static_cast<int>(i) + 1);
    }
}
