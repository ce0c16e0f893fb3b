#pragma once

#include "platform/anim/StatePhase.h"
#include "platform/event/Subscription.h"
#include "platform/routine/RoutineWait.h"

#include <memory>
#include <string>

namespace Platform {

class AnimatorPlayback;

// `WaitState paperOff(_animator, "PaperOff", StatePhase::Finished); co_await std::move(paperOff);`
// resumes in the routine step after the animator next reports that phase of the state (named, not a
// temporary: see WaitUntil). Only reports after the wait begins count; a
// negative layer accepts any layer. If the animator goes away first, the wait never ends (its
// routine is stopped with its owner).
class WaitState : public RoutineWait {
public:
    WaitState(AnimatorPlayback& animator, std::string state, StatePhase phase, int layer = -1);

    void Begin(const Time& time) override;
    bool Ready(const Time& time) override;

private:
    AnimatorPlayback* _animator;
    std::string _state;
    StatePhase _phase;
    int _layer;
    std::shared_ptr<bool> _seen = std::make_shared<bool>(false);
    Subscription _subscription;
};

} // namespace Platform
