#pragma once

#include "platform/event/Event.h"

namespace Utils {

// A minimal finite state machine. It does not own its states.
class FSM {
public:
    class State {
    public:
        virtual ~State() = default;
        virtual void Enter() {}
        // The state to switch to, or nullptr to stay.
        virtual State* Update() { return nullptr; }
        virtual void Exit() {}
    };

    explicit FSM(State* startState = nullptr);

    Platform::Event<State&> OnStateEnter;
    Platform::Event<State&> OnStateExit;

    State* state() const { return _state; }
    // Exits the current state and enters the new one, also when it is the same state.
    void setState(State* value);

    void Update();

private:
    State* _state = nullptr;
};

} // namespace Utils
