/*
 * Plays a law, a military request and a diplomatic trip from start to finish with key presses
 * alone. Each test puts a task in hand through the desk, enters the matching department, and moves
 * on by tabbing to a control and pressing Enter. The desk's waits separate the steps, because a
 * control has to be live before the focus can be brought to it. The session counters at the end
 * show that the choice reached the game.
 */
#include "DepartmentDesk.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiInput.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"

#include "views/papers/MilitaryDeployControl.h"

#include <gtest/gtest.h>

#include <algorithm>

// The department screen and the trip played with the keyboard alone, through the real input of the
// harness.
namespace {

using Platform::Key;
using Force = MilitaryTaskContent::ArmedForce;

class KeyboardDepartmentTest : public ::testing::Test {
protected:
    void Press(Key key) { desk.world.world.harness.PressKey(key, {false, false, false}); }
    // Gives the full scene path of the focused node, or an empty string when nothing has the
    // focus.
    std::string Focused() {
        Platform::Focusable* f = desk.world.world.engine.input().focused();
        return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).path() : "";
    }
    // Tabs to the control and presses Enter on it.
    void Activate(const std::string& path, int limit = 40) {
        // The focus is checked before each Tab, so a control that already has it needs no key
        // press. The limit keeps an unreachable path from looping forever; the assertion below
        // then reports where the focus stopped.
        for (int i = 0; i < limit && Focused() != path; ++i) {
            Press(Key::Tab);
        }
        ASSERT_EQ(Focused(), path);
        Press(Key::Enter);
        desk.world.Tick();
    }

    DepartmentDesk desk;
};

TEST_F(KeyboardDepartmentTest, ALawIsDelegatedAndTheScreenLeftWithTheKeyboard) {
    desk.Hold(desk.Bill(DepartmentType::Health).id());
    ASSERT_TRUE(desk.Enter(DepartmentType::Health));
    Activate(desk.Node("Actions/Delegate"));
    ASSERT_TRUE(desk.WaitFor(desk.Node("Result/Leave")));
    EXPECT_EQ(desk.session().lawsDelegatedCorrectly(), 1);
    Activate(desk.Node("Result/Leave"));
    ASSERT_TRUE(desk.WaitUntilIdle());
    // Escape takes the place of the Leave button here, and is pressed once the task is gone and
    // that button is live.
    Press(Key::Escape);
    desk.world.Tick(2);
    EXPECT_FALSE(desk.view().visible());
}

TEST_F(KeyboardDepartmentTest, AForceIsChosenAndAssignedWithTheKeyboard) {
    // The chosen request must list the Navy among its forces, otherwise assigning the Navy below
    // would not count as a correct action.
    const MilitaryTaskContent& request = desk.Military([](const MilitaryTaskContent& r) {
        return std::find(r.armedForces().begin(), r.armedForces().end(), Force::Navy) !=
               r.armedForces().end();
    });
    desk.Hold(request.id());
    ASSERT_TRUE(desk.Enter(DepartmentType::Defense));
    desk.world.Seconds(0.3f);
    Activate(desk.Node("Actions/DeployTroops"));
    ASSERT_TRUE(desk.WaitFor(desk.Node("Military/Paper/Forces/Navy")));
    // WaitFor has already found the button live; this lets a further 36 frames pass (0.6 × 60)
    // before the focus moves.
    desk.world.Seconds(0.6f);
    Activate(desk.Node("Military/Paper/Forces/Navy"));
    EXPECT_EQ(desk.view().militaryDeployControl()->selectedForce(), Force::Navy);
    Activate(desk.Node("Military/Paper/Assign"));
    ASSERT_TRUE(desk.WaitFor(desk.Node("Newspaper/Continue")));
    desk.world.Seconds(1.1f);
    EXPECT_EQ(desk.session().correctMilitaryActions(), 1);
    Activate(desk.Node("Newspaper/Continue"));
    EXPECT_TRUE(desk.WaitUntilIdle());
}

TEST_F(KeyboardDepartmentTest, ATripIsFlownAndItsNewspaperDismissedWithTheKeyboard) {
    // Picks a letter in peacetime that does not end a war, then sends the President, which is what
    // the counter at the end measures.
    const DiplomacyTaskContent& letter = desk.Letter(
        [](const DiplomacyTaskContent& l) { return l.warState() == WarState::Peace && !l.endWar(); });
    desk.Hold(letter.id(), DiplomacyTaskState::SelectedDelegate::President);
    ASSERT_TRUE(desk.Enter(DepartmentType::Airport));
    Activate(desk.Node("Actions/Delegate"));
    // The newspaper belongs to the cutscene view, so the path is written in full; desk.Node would
    // put the department view in front of it.
    const std::string next = "MidCanvas/DiplomacyCutsceneView/Flight/Newspaper/Continue";
    ASSERT_TRUE(desk.WaitFor(next, 8));
    Activate(next);
    // The counter is read after the cutscene has closed, within a limit of 10 seconds.
    ASSERT_TRUE(desk.world.RunUntil([this] { return !desk.cutscene().visible(); }, 10));
    EXPECT_EQ(desk.session().diplomaciesAsPresident(), 1);
}

} // namespace
