/*
 * Lets a routine wait for a state report: Begin subscribes to the event matching the phase, the
 * handler sets a flag, and Ready polls it.
 */
#include "platform/anim/WaitState.h"

#include "platform/anim/AnimatorPlayback.h"

namespace Platform {

WaitState::WaitState(AnimatorPlayback& animator, std::string state, StatePhase phase, int layer)
    : _animator(&animator), _state(std::move(state)), _phase(phase), _layer(layer) {}

void WaitState::Begin(const Time&) {
    auto& event = _phase == StatePhase::Entered    ? _animator->onStateEntered
                  : _phase == StatePhase::Finished ? _animator->onStateFinished
                                                   : _animator->onStateLeft;
    _subscription =
        event.Subscribe([seen = _seen, state = _state, layer = _layer](int l, const std::string& s) {
            if (s == state && (layer < 0 || layer == l)) {
                *seen = true;
            }
        });
}

bool WaitState::Ready(const Time&) {
    if (*_seen) {
        _subscription.Reset();
        return true;
    }
    return false;
}

} // namespace Platform
