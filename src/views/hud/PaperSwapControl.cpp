/*
 * Shows one task as a card or a paper and moves it in a straight line between two points.
 * SetContent and Init prepare it, ChangeType flips the look, and GotoLocation sets up a flight
 * that Update carries out frame by frame until _isBusy falls.
 */
#include "views/hud/PaperSwapControl.h"

#include "content/BaseTaskContent.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Easing.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "views/hud/QueuedTaskControl.h"

#include <algorithm>

namespace {

constexpr int CARD = 1;
constexpr int PAPER = 2;

} // namespace

void PaperSwapControl::Configure(const Platform::LayoutFields& fields) {
    _flightTime = fields.Float("flightTime", _flightTime);
}

void PaperSwapControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _card = Bind<QueuedTaskControl>("Look/Card");
    _billPaper = BindNode("Look/Papers/Bill");
    _diplomacyPaper = BindNode("Look/Papers/Diplomacy");
    _militaryPaper = BindNode("Look/Papers/Military");
}

void PaperSwapControl::SetContent(const std::string& taskId, const BaseTaskContent& content) {
    _billPaper->SetActive(content.type() == TaskType::Bill);
    _diplomacyPaper->SetActive(content.type() == TaskType::Diplomacy);
    _militaryPaper->SetActive(content.type() == TaskType::Military);
    // The id goes in first, because the card's SetType uses its task id to look up the session's
    // task.
    _card->setTaskId(taskId);
    _card->SetType(content);
}

void PaperSwapControl::SetType(int type) {
    _type = type;
    _card->node().SetActive(type == CARD);
    // Switches the shared parent of the three papers; which of them shows beneath it was chosen by
    // SetContent and is kept through a flip.
    _billPaper->parent()->SetActive(type == PAPER);
    if (_animator != nullptr) {
        _animator->SetInteger("Type", type);
    }
}

// Also cuts short a flight in progress, since it clears _isBusy.
void PaperSwapControl::Init(TaskLocation location, Platform::Vec2 point) {
    _currentLocation = location;
    _toLocation = location;
    _isBusy = false;
    _from = point;
    _to = point;
    node().rect().position = point;
    SetType(IsQueueSlot(location) ? CARD : PAPER);
    if (_animator != nullptr) {
        _animator->SetInteger("Position", static_cast<int>(location));
    }
}

void PaperSwapControl::GotoLocation(TaskLocation location, Platform::Vec2 point) {
    if (_isBusy) {
        return;
    }
    _isBusy = true;
    _toLocation = location;
    _from = node().rect().position;
    _to = point;
    _elapsed = 0;
    if (_animator != nullptr) {
        // _currentLocation still holds the starting place here; Update changes it only on landing.
        _animator->SetBool("QueueToPreview", IsQueueSlot(_currentLocation));
        _animator->SetInteger("Position", static_cast<int>(location));
    }
}

void PaperSwapControl::ChangeType() {
    SetType(_type == CARD ? PAPER : CARD);
    if (_animator != nullptr) {
        _animator->SetTrigger("Change");
    }
}

void PaperSwapControl::Update() {
    if (!_isBusy) {
        return;
    }
    _elapsed += engine().time().deltaTime();
    // At the default 0.45 seconds, 0.225 elapsed gives t = 0.5. A flight time of zero or less
    // lands on the first update and avoids the division.
    const float t = _flightTime <= 0 ? 1 : std::clamp(_elapsed / _flightTime, 0.0f, 1.0f);
    const float eased = Platform::ApplyEasing(Platform::Easing::EaseInOut, t);
    node().rect().position = {_from.x + (_to.x - _from.x) * eased, _from.y + (_to.y - _from.y) * eased};
    if (t >= 1) {
        _currentLocation = _toLocation;
        _isBusy = false;
    }
}
