#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

class BaseTaskContent;
namespace Platform {
class Animator;
class Button;
class Image;
class Node;
class Text;
} // namespace Platform

// One card of the task queue strip: a header in the task kind's colour and words, the kind's icon,
// stamps for who handles a diplomacy task, and the looks its animator gives to a slot position,
// hover, disabled, expired and the tutorial marker. Layout children: Header (Image),
// Header/Label (Text), Icons/Bill, Icons/Military, Icons/War, Icons/Peace, Stamps/President,
// Stamps/State, Tutorial (an Animator) and, optionally, Departments/<DepartmentType name> (a bill
// shows its department's icon); the root carries the Button and the card's Animator.
class QueuedTaskControl : public Platform::Component {
    FT_COMPONENT(QueuedTaskControl)

public:
    Platform::Event<QueuedTaskControl&> onClick;
    // The leaving animation reached its "Hidden" state.
    Platform::Event<QueuedTaskControl&> onHidden;

    const std::string& taskId() const { return _taskId; }
    void setTaskId(std::string id) { _taskId = std::move(id); }
    bool interactive() const { return _enabled; }
    Platform::Animator* animator() const { return _animator; }

    void SetType(const BaseTaskContent& content);
    // 1 is the front of the queue; 0 plays the leaving animation.
    void SetSlot(int position);
    void Expire();
    void Enabled();
    void Disabled();
    void Wave();
    void ShowTutorial();
    void HideTutorial();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void HandlePointer(bool over);
    void ShowIcon(Platform::Node* icon);
    bool Ready() const;

    Platform::Animator* _animator = nullptr;
    Platform::Animator* _animatorTutorial = nullptr;
    Platform::Button* _button = nullptr;
    Platform::Image* _headerColor = nullptr;
    Platform::Text* _headerText = nullptr;
    Platform::Node* _iconBill = nullptr;
    Platform::Node* _iconMilitary = nullptr;
    Platform::Node* _iconWar = nullptr;
    Platform::Node* _iconPeace = nullptr;
    Platform::Node* _presidentStamp = nullptr;
    Platform::Node* _stateStamp = nullptr;
    Platform::Node* _departments = nullptr;
    std::string _taskId;
    bool _enabled = true;
    Platform::Subscription _click;
    Platform::Subscription _pointer;
    Platform::Subscription _hiddenState;
};
