#pragma once

namespace Platform {

class Time;

// When in the frame a waiting routine is checked.
enum class RoutinePhase {
    Update,     // after the components' Update, before animators
    EndOfFrame, // after rendering
};

// Something a routine can co_await. The scheduler calls Begin once when the routine suspends on it,
// then Ready in the wait's phase of every frame until it returns true. New kinds of wait (animation
// states, view hides) derive from this.
class RoutineWait {
public:
    virtual ~RoutineWait() = default;
    virtual RoutinePhase phase() const { return RoutinePhase::Update; }
    virtual void Begin(const Time&) {}
    virtual bool Ready(const Time& time) = 0;
};

} // namespace Platform
