/*
 * Passes an animator's state hooks on as events, and derives an end event from the normalized time
 * seen on update and exit.
 */
#include "platform/anim/StateListener.h"

#include "platform/anim/AnimatorPlayback.h"

namespace Lanthorn::Util {

StateListener* StateListener::Find(Platform::AnimatorPlayback& animator, const std::string& name) {
    for (Platform::StateBehaviour* behaviour : animator.behaviours()) {
        auto* listener = dynamic_cast<StateListener*>(behaviour);
        if (listener != nullptr && listener->_name == name) {
            return listener;
        }
    }
    return nullptr;
}

void StateListener::OnStateEnter(Platform::AnimatorPlayback&, int) {
    onStateEnter.Raise(*this);
    _finished = false;
}

void StateListener::OnStateUpdate(Platform::AnimatorPlayback&, int, float normalizedTime) {
    onStateUpdate.Raise(*this);
    TestEnd(normalizedTime);
}

void StateListener::OnStateExit(Platform::AnimatorPlayback&, int, float normalizedTime) {
    // Tested before the exit event, so a state that completes as it is left reports its end first.
    TestEnd(normalizedTime);
    onStateExit.Raise(*this);
}

void StateListener::TestEnd(float normalizedTime) {
    // With no subscriber the flag stays false, so one added later can still get the end at the
    // next update or exit.
    if (!onStateEnd.empty() && !_finished && normalizedTime >= 1) {
        onStateEnd.Raise(*this);
        _finished = true;
    }
}

} // namespace Lanthorn::Util
