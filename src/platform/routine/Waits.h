#pragma once

#include "platform/routine/RoutineHandle.h"
#include "platform/routine/RoutineWait.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Platform {

// Every wait lasts past the frame it began in, except the end-of-frame wait, which ends after this
// frame is drawn.

// Seconds of game time.
class WaitSeconds : public RoutineWait {
public:
    explicit WaitSeconds(float seconds) : _seconds(seconds) {}
    void Begin(const Time& time) override;
    bool Ready(const Time& time) override;

private:
    float _seconds;
    double _until = 0;
    std::uint64_t _frame = 0;
};

// The next frame.
class WaitFrame : public RoutineWait {
public:
    void Begin(const Time& time) override;
    bool Ready(const Time& time) override;

private:
    std::uint64_t _frame = 0;
};

// After the current frame has been drawn.
class WaitEndOfFrame : public RoutineWait {
public:
    RoutinePhase phase() const override { return RoutinePhase::EndOfFrame; }
    bool Ready(const Time&) override { return true; }
};

// A condition polled once per frame. Name it before awaiting it (`WaitUntil ready(...); co_await
// std::move(ready);`): GCC 12 destroys a temporary awaitable with non-trivial members twice.
class WaitUntil : public RoutineWait {
public:
    explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}
    void Begin(const Time& time) override;
    bool Ready(const Time& time) override;

private:
    std::function<bool()> _condition;
    std::uint64_t _frame = 0;
};

// Another routine's end.
class WaitRoutine : public RoutineWait {
public:
    // With `stopWithWaiter`, the awaited routine is stopped when the waiting one is.
    explicit WaitRoutine(RoutineHandle routine, bool stopWithWaiter = false)
        : _routine(std::move(routine)), _stopWithWaiter(stopWithWaiter) {}
    WaitRoutine(WaitRoutine&& other) noexcept
        : _routine(std::move(other._routine)), _stopWithWaiter(std::exchange(other._stopWithWaiter, false)) {}
    WaitRoutine& operator=(WaitRoutine&&) = delete;
    ~WaitRoutine() override;
    bool Ready(const Time&) override { return !_routine.running(); }

private:
    RoutineHandle _routine;
    bool _stopWithWaiter;
};

} // namespace Platform
