#pragma once

#include "core/Enumerations.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

class BaseTaskContent;
class QueuedTaskControl;
namespace Platform {
class Animator;
class Node;
} // namespace Platform

// One flying task paper of the overlay: it shows the task as a queue card or as its paper, and
// glides from one task location to another. Layout children: Look/Card (QueuedTaskControl),
// Look/Papers/Bill, Look/Papers/Diplomacy, Look/Papers/Military; the root's Animator takes the integers
// "Position" and "Type" (1 card, 2 paper), the bool "QueueToPreview" and the trigger "Change". Layout:
// <PaperSwapControl flightTime="0.45"/>.
class PaperSwapControl : public Platform::Component {
    FT_COMPONENT(PaperSwapControl)

public:
    void Configure(const Platform::LayoutFields& fields) override;

    void SetContent(const std::string& taskId, const BaseTaskContent& content);
    // Places the paper at a location at once; `point` is where that location is in the parent.
    void Init(TaskLocation location, Platform::Vec2 point);
    // Ignored while a flight runs.
    void GotoLocation(TaskLocation location, Platform::Vec2 point);
    void ChangeType();

    bool isBusy() const { return _isBusy; }
    TaskLocation currentLocation() const { return _currentLocation; }
    // 1 while the queue card shows, 2 while the paper does.
    int type() const { return _type; }

    static bool IsQueueSlot(TaskLocation location) { return static_cast<int>(location) <= 10; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetType(int type);

    Platform::Animator* _animator = nullptr;
    QueuedTaskControl* _card = nullptr;
    Platform::Node* _billPaper = nullptr;
    Platform::Node* _diplomacyPaper = nullptr;
    Platform::Node* _militaryPaper = nullptr;
    float _flightTime = 0.45f;
    float _elapsed = 0;
    Platform::Vec2 _from;
    Platform::Vec2 _to;
    TaskLocation _currentLocation = TaskLocation::PaperPreview;
    TaskLocation _toLocation = TaskLocation::PaperPreview;
    int _type = 2;
    bool _isBusy = false;
};
