/*
 * Fixes the order in which a state listener reports enter, update, end and exit while an animator
 * moves between two states. The fixture parses a small controller, finds the "Shown" listener and
 * logs its events as text; Show and Hide flip the "On" parameter and evaluate with zero time, so
 * the switch happens without moving the clip forward. Tests then compare the whole log.
 */
#include "AnimTestSupport.h"

#include "platform/anim/StateListener.h"

#include <gtest/gtest.h>

using namespace Platform;
using Lanthorn::Util::StateListener;

namespace {

using Lines = std::vector<std::string>;

// "Show" plays a one-second clip; "Shown" and "Hidden" are labels on states.
const char* kController = R"(<animator>
  <parameters><bool name="On"/></parameters>
  <clip name="Second"><track property="alpha"><key time="0" value="0"/><key time="1" value="1"/></track></clip>
  <layer name="Base">
    <state name="Off"><listener name="Hidden"/>
      <transition to="Show"><bool name="On" equals="true"/></transition></state>
    <state name="Show" clip="Second"><listener name="Shown"/><listener name="Shown"/>
      <transition to="Off"><bool name="On" equals="false"/></transition></state>
  </layer></animator>)";

class StateListenerTest : public ::testing::Test {
protected:
    // The end event is left out on purpose, because whether it has a handler changes what the
    // listener does.
    void SetUp() override {
        animator.setController(ParseController(kController));
        shown = StateListener::Find(animator, "Shown");
        ASSERT_NE(shown, nullptr);
        subs.push_back(shown->onStateEnter.Subscribe([this](StateListener& l) {
            // Records the flag as the enter handler sees it, which shows whether it has been
            // cleared by then.
            lines.push_back(std::string("enter finished=") + (l.finished() ? "1" : "0"));
        }));
        subs.push_back(shown->onStateUpdate.Subscribe([this](StateListener&) { lines.push_back("update"); }));
        subs.push_back(shown->onStateExit.Subscribe([this](StateListener&) { lines.push_back("exit"); }));
    }

    void ListenForEnd() {
        subs.push_back(shown->onStateEnd.Subscribe([this](StateListener&) { lines.push_back("end"); }));
    }
    void Show() {
        animator.SetBool("On", true);
        animator.Evaluate(0);
    }
    void Hide() {
        animator.SetBool("On", false);
        animator.Evaluate(0);
    }

    AnimatorPlayback animator;
    StateListener* shown = nullptr;
    Lines lines;
    // Declared last and so destroyed first: the handlers are gone before `lines` and the animator
    // that holds the listeners.
    std::vector<Subscription> subs;
};

} // namespace

TEST_F(StateListenerTest, FindReturnsTheFirstListenerWithTheLabel) {
    // Behaviours are listed in document order: "Hidden" is 0 and the two "Shown" listeners are 1
    // and 2, so the first match is 1.
    EXPECT_EQ(shown, animator.behaviours()[1]);
    EXPECT_EQ(StateListener::Find(animator, "Hidden"), animator.behaviours()[0]);
    EXPECT_EQ(StateListener::Find(animator, "hidden"), nullptr);
    EXPECT_EQ(StateListener::Find(animator, "Nothing"), nullptr);
}

TEST_F(StateListenerTest, EnterUpdateEndExitInOrder) {
    ListenForEnd();
    Show();
    animator.Evaluate(0.6f);
    animator.Evaluate(0.6f);
    animator.Evaluate(0.6f);
    EXPECT_TRUE(shown->finished());
    Hide();
    // Show logs only the enter. The clip time then reaches 0.6, 1.2 and 1.8, and the end follows
    // the update that passes one second, once. Hide still gives an update before the exit.
    EXPECT_EQ(lines, (Lines{"enter finished=0", "update", "update", "end", "update", "update", "exit"}));
}

TEST_F(StateListenerTest, LeftBeforeTheEndFiresExitOnlyAndReentryClearsFinished) {
    ListenForEnd();
    Show();
    animator.Evaluate(0.5f);
    Hide();
    EXPECT_EQ(lines, (Lines{"enter finished=0", "update", "update", "exit"}));
    lines.clear();

    Show();
    animator.Evaluate(1);
    Hide();
    Show(); // entered again: the end may fire again
    animator.Evaluate(1);
    // The second enter still sees finished=1 because the flag is cleared only after the enter
    // handlers have run. The end can then fire again.
    EXPECT_EQ(lines, (Lines{"enter finished=0", "update", "end", "update", "exit", "enter finished=1",
                            "update", "end"}));
}

TEST_F(StateListenerTest, EndReachedInTheLeavingEvaluationFiresBeforeExit) {
    ListenForEnd();
    Show();
    animator.Evaluate(0.9f);
    animator.SetBool("On", false);
    // Time goes from 0.9 to 1.1, so this one evaluation both completes the clip and leaves the
    // state.
    animator.Evaluate(0.2f);
    EXPECT_EQ(lines, (Lines{"enter finished=0", "update", "update", "end", "exit"}));
}

TEST_F(StateListenerTest, EndWaitsForAHandler) {
    Show();
    animator.Evaluate(2);
    // The clip is long past its one second, yet without an end handler the state does not count as
    // finished. This is what lets a late subscriber still be told.
    EXPECT_FALSE(shown->finished());
    ListenForEnd(); // a late handler still hears the end once
    animator.Evaluate(0.1f);
    animator.Evaluate(0.1f);
    EXPECT_EQ(lines, (Lines{"enter finished=0", "update", "update", "end", "update"}));
}
