#include "platform/routine/Waits.h"

#include "platform/service/Time.h"

namespace Platform {

void WaitSeconds::Begin(const Time& time) {
    _until = time.time() + static_cast<double>(_seconds);
    _frame = time.frameCount();
}

bool WaitSeconds::Ready(const Time& time) {
    // A small tolerance so that waits of exact step multiples end on the expected frame.
    return time.frameCount() > _frame && time.time() + 1e-6 >= _until;
}

void WaitFrame::Begin(const Time& time) {
    _frame = time.frameCount();
}

bool WaitFrame::Ready(const Time& time) {
    return time.frameCount() > _frame;
}

void WaitUntil::Begin(const Time& time) {
    _frame = time.frameCount();
}

bool WaitUntil::Ready(const Time& time) {
    return time.frameCount() > _frame && (!_condition || _condition());
}

WaitRoutine::~WaitRoutine() {
    if (_stopWithWaiter) {
        _routine.Stop();
    }
}

} // namespace Platform
