/*
 * Draws a queued task's card and turns button and pointer input into its events and animation.
 * Awake finds the parts, OnEnable brings the Animator and button into line with _enabled, and
 * SetType fills the card from the task's content. The remaining methods mostly set Animator
 * parameters, and those that use the card's own Animator do nothing until it has been found.
 */
#include "views/hud/QueuedTaskControl.h"

#include "content/BaseTaskContent.h"
#include "content/BillTaskContent.h"
#include "content/DiplomacyTaskContent.h"
#include "core/DiplomacyTaskState.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateListener.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/Util.h"

void QueuedTaskControl::Awake() {
    _animator = GetComponent<Platform::Animator>();
    _button = GetComponent<Platform::Button>();
    _animatorTutorial = Bind<Platform::Animator>("Tutorial");
    _headerColor = Bind<Platform::Image>("Header");
    _headerText = Bind<Platform::Text>("Header/Label");
    _iconBill = BindNode("Icons/Bill");
    _iconMilitary = BindNode("Icons/Military");
    _iconWar = BindNode("Icons/War");
    _iconPeace = BindNode("Icons/Peace");
    _presidentStamp = BindNode("Stamps/President");
    _stateStamp = BindNode("Stamps/State");
    // Looked up with Find because a card may lack this child; SetType tests for null.
    _departments = node().Find("Departments");
    if (_button != nullptr) {
        _click = _button->onClick.Subscribe([this] { onClick.Raise(*this); });
        _pointer = _button->onPointerEvent.Subscribe([this](Platform::PointerEventType type, const auto&) {
            if (type == Platform::PointerEventType::Enter) {
                HandlePointer(true);
            } else if (type == Platform::PointerEventType::Exit) {
                HandlePointer(false);
            }
        });
    }
}

// Applies _enabled afresh each time, so a change made before the Animator and button were found
// still takes effect. The old state subscription is dropped first, so onHidden isn't raised twice
// for one entry.
void QueuedTaskControl::OnEnable() {
    _hiddenState.Reset();
    if (_animator != nullptr) {
        if (auto* listener = Lanthorn::Util::StateListener::Find(*_animator, "Hidden")) {
            _hiddenState = listener->onStateEnter.Subscribe([this](auto&) { onHidden.Raise(*this); });
        }
        _animator->SetBool("Disabled", !_enabled);
    }
    if (_button != nullptr) {
        _button->setInteractable(_enabled);
    }
}

bool QueuedTaskControl::Ready() const {
    return _animator != nullptr;
}

// Shows at most one icon; null matches none of them and hides all four.
void QueuedTaskControl::ShowIcon(Platform::Node* icon) {
    for (Platform::Node* each : {_iconBill, _iconMilitary, _iconWar, _iconPeace}) {
        each->SetActive(each == icon);
    }
}

// Starts from the bill's header and icon and overrides them for the other kinds. The task id must
// be set beforehand, as the delegate stamps depend on the session's task.
void QueuedTaskControl::SetType(const BaseTaskContent& content) {
    const Settings::Tasks& tasks = Game::settings().tasks;
    const Settings::Tasks::Task* header = &tasks.bill;
    Platform::Node* icon = _iconBill;
    bool president = false;
    bool state = false;
    if (content.type() == TaskType::Military) {
        header = &tasks.military;
        icon = _iconMilitary;
    } else if (content.type() == TaskType::Diplomacy) {
        // The cast relies on type() matching the content's class, as does the one for bills below.
        const bool war = static_cast<const DiplomacyTaskContent&>(content).warState() == WarState::War;
        header = war ? &tasks.war : &tasks.peace;
        icon = war ? _iconWar : _iconPeace;
        // With no game, no such task or a task of another kind, this is null and both stamps stay
        // off.
        const auto* task =
            Game::instance != nullptr
                ? dynamic_cast<const DiplomacyTaskState*>(Game::instance->session().GetTask(_taskId))
                : nullptr;
        if (task != nullptr) {
            president = task->selectedDelegate() == DiplomacyTaskState::SelectedDelegate::President;
            state = task->selectedDelegate() == DiplomacyTaskState::SelectedDelegate::SecretaryOfState;
        }
    }
    // A bill shows the department it goes to instead of the kind's icon, when the card has one.
    if (_departments != nullptr) {
        const std::string_view department =
            content.type() == TaskType::Bill
                ? Utils::Util::EnumName(static_cast<const BillTaskContent&>(content).department())
                : std::string_view();
        // For tasks other than bills the name is empty, so the loop hides all the department
        // nodes. A bill whose department has no node here also matches nothing and keeps the bill
        // icon.
        Platform::Node* shown = department.empty() ? nullptr : _departments->Find(department);
        for (std::size_t i = 0; i < _departments->childCount(); ++i) {
            _departments->child(i).SetActive(&_departments->child(i) == shown);
        }
        if (shown != nullptr) {
            icon = nullptr;
        }
    }
    _headerColor->setColor(header->headerColor);
    _headerText->setText(header->headerText);
    ShowIcon(icon);
    _presidentStamp->SetActive(president);
    _stateStamp->SetActive(state);
}

void QueuedTaskControl::SetSlot(int position) {
    if (Ready()) {
        _animator->SetInteger("QueuePosition", position);
    }
}

void QueuedTaskControl::Expire() {
    if (Ready()) {
        _animator->SetBool("Expired", true);
    }
}

// The flag is set even when the button or Animator isn't there yet; OnEnable passes it on later.
void QueuedTaskControl::Enabled() {
    if (_enabled) {
        return;
    }
    _enabled = true;
    if (_button != nullptr) {
        _button->setInteractable(true);
    }
    if (Ready()) {
        _animator->SetBool("Disabled", false);
    }
}

void QueuedTaskControl::Disabled() {
    if (!_enabled) {
        return;
    }
    _enabled = false;
    if (_button != nullptr) {
        _button->setInteractable(false);
    }
    if (Ready()) {
        _animator->SetBool("Disabled", true);
        // Hover is cleared by hand because HandlePointer ignores the pointer on a disabled card:
        // if it left while the card was disabled, the highlight would stay on.
        _animator->SetBool("Hover", false);
    }
}

void QueuedTaskControl::Wave() {
    if (Ready()) {
        _animator->SetTrigger("Wave");
    }
}

// Uses the Tutorial child's Animator, not the card's, so Ready() says nothing about it; Awake must
// have run.
void QueuedTaskControl::ShowTutorial() {
    _animatorTutorial->SetBool("Tutorial/On", true);
}

void QueuedTaskControl::HideTutorial() {
    _animatorTutorial->SetBool("Tutorial/On", false);
}

// Takes true on enter and false on exit. A card enabled while the pointer already rests on it gets
// no hover until the next enter event.
void QueuedTaskControl::HandlePointer(bool over) {
    if (_enabled && Ready()) {
        _animator->SetBool("Hover", over);
    }
}
