/*
 * Drives Utils::FSM with states that write their callbacks into an event list, so a test can
 * compare the exact order of entering, updating and exiting. A test sets a state's next pointer to
 * choose what its Update returns, and the machine turns that return value into a switch. The list
 * is cleared after construction where the initial entry would get in the way of the sequence under
 * test.
 */
#include "util/FSM.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Events = std::vector<std::string>;

class RecordingState : public Utils::FSM::State {
public:
    // The list is held by reference and must outlive the state, so the tests declare it first.
    // Sharing one list between states gives a single order across them.
    RecordingState(std::string name, Events& events) : _name(std::move(name)), _events(events) {}

    void Enter() override { _events.push_back("enter " + _name); }
    Utils::FSM::State* Update() override {
        _events.push_back("update " + _name);
        return next;
    }
    void Exit() override { _events.push_back("exit " + _name); }

    // Null by default, and returning null keeps the current state: after the switch to b, a second
    // Update logs just "update b".
    Utils::FSM::State* next = nullptr;

private:
    std::string _name;
    Events& _events;
};

TEST(FSMTest, StartStateIsEntered) {
    Events events;
    RecordingState a("a", events);
    Utils::FSM machine(&a);
    EXPECT_EQ(machine.state(), &a);
    EXPECT_EQ(events, (Events{"enter a"}));
}

TEST(FSMTest, WithoutStateUpdateDoesNothingUntilOneIsAssigned) {
    Events events;
    RecordingState a("a", events);
    Utils::FSM machine;
    machine.Update();
    EXPECT_TRUE(events.empty());
    machine.setState(&a);
    machine.Update();
    EXPECT_EQ(events, (Events{"enter a", "update a"}));
}

TEST(FSMTest, UpdateSwitchesToTheReturnedStateWithCallbacksInOrder) {
    Events events;
    RecordingState a("a", events);
    RecordingState b("b", events);
    Utils::FSM machine(&a);
    // Subscribed after construction, so the constructor's entry into a is not reported to these
    // handlers.
    auto onExit = machine.OnStateExit.Subscribe(
        [&](Utils::FSM::State& s) { events.push_back(&s == &a ? "OnStateExit a" : "OnStateExit b"); });
    auto onEnter = machine.OnStateEnter.Subscribe(
        [&](Utils::FSM::State& s) { events.push_back(&s == &a ? "OnStateEnter a" : "OnStateEnter b"); });
    events.clear();
    a.next = &b;
    machine.Update();
    EXPECT_EQ(machine.state(), &b);
    // The old state is left completely before the new one is entered, and on both sides the
    // state's own callback runs before the machine's event.
    EXPECT_EQ(events, (Events{"update a", "exit a", "OnStateExit a", "enter b", "OnStateEnter b"}));

    events.clear();
    machine.Update();
    EXPECT_EQ(events, (Events{"update b"}));
}

TEST(FSMTest, ReturningItselfExitsAndEntersAgain) {
    Events events;
    RecordingState a("a", events);
    // Returning itself differs from returning null: it counts as a switch, so Exit and Enter run
    // again on both updates.
    a.next = &a;
    Utils::FSM machine(&a);
    events.clear();
    machine.Update();
    machine.Update();
    EXPECT_EQ(events, (Events{"update a", "exit a", "enter a", "update a", "exit a", "enter a"}));
}

TEST(FSMTest, AssigningNoneExitsWithoutEntering) {
    Events events;
    RecordingState a("a", events);
    Utils::FSM machine(&a);
    int entered = 0;
    auto onEnter = machine.OnStateEnter.Subscribe([&](Utils::FSM::State&) { ++entered; });
    // Assigning the current state re-enters it, which gives the one OnStateEnter counted here. The
    // null assignment then exits a and raises no enter event, so the count stays at 1.
    machine.setState(&a);
    machine.setState(nullptr);
    EXPECT_EQ(machine.state(), nullptr);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(events, (Events{"enter a", "exit a", "enter a", "exit a"}));
}

} // namespace
