#pragma once

#include "platform/routine/Coroutine.h"
#include "platform/routine/RoutineWait.h"

#include <concepts>
#include <memory>
#include <utility>

namespace Platform {

class Component;
class RoutineHandle;
class RoutineScheduler;

// A timed sequence written as a coroutine: its steps are separated by co_await on a RoutineWait
// (WaitSeconds, WaitFrame, WaitEndOfFrame, WaitUntil, ...) or on another Routine, which then runs
// as a child and is waited for. A Routine does nothing until a scheduler starts it.
// Write routines as member or free functions taking their inputs by value: the captures of a
// lambda coroutine live in the lambda object, not in the routine, and must outlive it.
class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct SuspendOnWait {
        bool await_ready() const noexcept { return false; }
        void await_suspend(co::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::unique_ptr<RoutineWait> wait;
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <typename W>
        requires std::derived_from<std::remove_cvref_t<W>, RoutineWait> SuspendOnWait await_transform(W&& w) {
            wait = std::make_unique<std::remove_cvref_t<W>>(std::forward<W>(w));
            return {};
        }
        // Runs the child at once, as this routine's owner's, and waits until it finishes.
        SuspendOnWait await_transform(Routine child);
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives the coroutine frame to a scheduler.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = nullptr;
        }
    }

    Handle _handle;
};

} // namespace Platform
