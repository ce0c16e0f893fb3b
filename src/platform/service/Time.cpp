/*
 * Advances game time and counts the fixed steps each frame owes.
 */
#include "platform/service/Time.h"

namespace Platform {

LocalDateTime Time::localNow() const {
    return _clock ? _clock() : LocalDateTime::Now();
}

void Time::Advance(float delta) {
    _delta = delta > 0 ? delta : 0;
    _time += _delta;
    ++_frame;
    _fixedAccumulator += _delta;
    _fixedSteps = 0;
    // With a step of 0.02, a delta of 0.05 gives two steps and carries about 0.01 over.
    while (_fixedAccumulator >= _fixedDelta) {
        _fixedAccumulator -= _fixedDelta;
        ++_fixedSteps;
    }
}

} // namespace Platform
