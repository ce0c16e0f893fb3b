/*
 * Loads real screens into a ScreenWorld, starts a timed turn and stops its clock, so that tests
 * can play the department and its trip cutscene without time running out. The lookups scan the
 * loaded content for a task; its id goes to Hold, which makes it the session's current task, and
 * Enter then shows the department. From there Press and the two waits drive the screen by node
 * path. The lookups and Press record a failure and return instead of ending the test.
 */
#include "DepartmentDesk.h"

#include "content/ContentManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/view/ViewNames.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"

#include <gtest/gtest.h>

#include <utility>

DepartmentDesk::DepartmentDesk()
    : DepartmentDesk(Platform::ViewNames<DelegationView, DiplomacyCutsceneView>()) {}

DepartmentDesk::DepartmentDesk(std::vector<std::string> views) : world(std::move(views)) {
    // ASSERT macros cannot be used in a constructor, so a view that did not load is recorded with
    // EXPECT and construction goes on.
    _view = world.View<DelegationView>();
    _cutscene = world.View<DiplomacyCutsceneView>();
    EXPECT_NE(_view, nullptr);
    EXPECT_NE(_cutscene, nullptr);
    // The message is built when the check fails, so front() is reached with at least one error in
    // the list.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    // Inside a building the turn clock stands still.
    world.StartTimedTurn(600);
    world.game.turnTimer().Stop();
}

// Returns the first match in content order. The static_cast relies on GetTasks(TaskType::Bill)
// handing out BillTaskContent objects.
const BillTaskContent& DepartmentDesk::Bill(DepartmentType department) const {
    for (const BaseTaskContent* task : world.content->GetTasks(TaskType::Bill)) {
        const auto& bill = static_cast<const BillTaskContent&>(*task);
        if (bill.department() == department) {
            return bill;
        }
    }
    // ADD_FAILURE does not return, and a reference must still be given back, so the first bill
    // stands in. That needs at least one bill in the content.
    ADD_FAILURE() << "no shipped bill for the department";
    return static_cast<const BillTaskContent&>(*world.content->GetTasks(TaskType::Bill).front());
}

const MilitaryTaskContent&
DepartmentDesk::Military(const std::function<bool(const MilitaryTaskContent&)>& matches) const {
    for (const BaseTaskContent* task : world.content->GetTasks(TaskType::Military)) {
        if (matches(static_cast<const MilitaryTaskContent&>(*task))) {
            return static_cast<const MilitaryTaskContent&>(*task);
        }
    }
    ADD_FAILURE() << "no shipped military request matches";
    return static_cast<const MilitaryTaskContent&>(*world.content->GetTasks(TaskType::Military).front());
}

const DiplomacyTaskContent&
DepartmentDesk::Letter(const std::function<bool(const DiplomacyTaskContent&)>& matches) const {
    for (const BaseTaskContent* task : world.content->GetTasks(TaskType::Diplomacy)) {
        if (matches(static_cast<const DiplomacyTaskContent&>(*task))) {
            return static_cast<const DiplomacyTaskContent&>(*task);
        }
    }
    ADD_FAILURE() << "no shipped letter matches";
    return static_cast<const DiplomacyTaskContent&>(*world.content->GetTasks(TaskType::Diplomacy).front());
}

// The delegate is set before the task becomes current, so whatever reacts to the change already
// finds the choice made. For a bill or a military request the cast yields null and the delegate is
// ignored.
void DepartmentDesk::Hold(const std::string& id, DiplomacyTaskState::SelectedDelegate delegate) {
    if (auto* letter = dynamic_cast<DiplomacyTaskState*>(session().GetTask(id))) {
        letter->setSelectedDelegate(delegate);
    }
    session().SetCurrentTask(id);
}

bool DepartmentDesk::Enter(DepartmentType department) {
    const bool shown = _view->Show(department);
    world.Tick(2);
    return shown;
}

// Tells a missing node and a disabled button apart in the failure text. A node without a Button is
// clicked all the same.
bool DepartmentDesk::Press(const std::string& path) {
    Platform::Node* node = world.world.harness.Find(path);
    if (node == nullptr) {
        ADD_FAILURE() << "no node " << path;
        return false;
    }
    if (auto* button = node->GetComponent<Platform::Button>(); button != nullptr && !button->interactable()) {
        ADD_FAILURE() << path << " is not interactable";
        return false;
    }
    const bool clicked = world.Click(path);
    world.Tick();
    return clicked;
}

bool DepartmentDesk::WaitFor(const std::string& path, float seconds) {
    return world.RunUntil(
        [this, &path] {
            // Looked up afresh at each check, so a node that does not exist yet when the wait
            // begins can still satisfy it.
            Platform::Node* node = world.world.harness.Find(path);
            if (node == nullptr || !node->activeInHierarchy()) {
                return false;
            }
            auto* button = node->GetComponent<Platform::Button>();
            return button == nullptr || button->interactable();
        },
        seconds);
}

bool DepartmentDesk::WaitUntilIdle(float seconds) {
    // Both must hold: no task left in hand, and a leave button that can be used again.
    return world.RunUntil(
        [this] { return !session().currentTaskId() && _view->leaveButton()->interactable(); }, seconds);
}
