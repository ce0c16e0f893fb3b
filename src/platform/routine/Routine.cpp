/*
 * Logs an exception that escapes a routine, and starts a child routine when another awaits it.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/service/Log.h"

#include <exception>
#include <string>

namespace Platform {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's type. Returning normally then takes the
        // coroutine to its final suspend point, where the scheduler sees it done.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

Routine::SuspendOnWait Routine::promise_type::await_transform(Routine child) {
    // When Start returns, the child has already run to its first wait or its end.
    RoutineHandle handle = scheduler->Start(std::move(child), owner);
    wait = std::make_unique<WaitRoutine>(std::move(handle), true);
    return {};
}

} // namespace Platform
