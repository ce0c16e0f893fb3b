#pragma once

namespace Platform {

class AnimatorPlayback;

// A hook authored on a state of a controller; each animator gets its own instances.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(AnimatorPlayback& animator, int layer);
    // Every evaluation while the state plays, with the state's normalized time (1 = one full play).
    virtual void OnStateUpdate(AnimatorPlayback& animator, int layer, float normalizedTime);
    virtual void OnStateExit(AnimatorPlayback& animator, int layer, float normalizedTime);
};

} // namespace Platform
