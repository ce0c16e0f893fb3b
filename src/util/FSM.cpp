/*
 * Switches states, running Exit and its event before Enter and its event.
 */
#include "util/FSM.h"

namespace Utils {

FSM::FSM(State* startState) {
    setState(startState);
}

void FSM::setState(State* value) {
    if (_state != nullptr) {
        State& previous = *_state;
        previous.Exit();
        OnStateExit.Raise(previous);
    }
    _state = value;
    if (_state != nullptr) {
        // The reference keeps the event on the state entered here even if Enter calls setState
        // itself.
        State& next = *_state;
        next.Enter();
        OnStateEnter.Raise(next);
    }
}

void FSM::Update() {
    if (_state == nullptr) {
        return;
    }
    if (State* next = _state->Update()) {
        setState(next);
    }
}

} // namespace Utils
