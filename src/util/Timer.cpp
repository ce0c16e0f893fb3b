/*
 * Advances the time while active, and raises events after the state has changed, so handlers see
 * the new values.
 */
#include "util/Timer.h"

#include <algorithm>

namespace Utils {

Timer::Timer(float duration, bool autoStart, bool loop)
    : _duration(duration), _active(autoStart), _loop(loop) {}

void Timer::setTime(float value) {
    if (value > _duration) {
        _time = _duration;
    } else if (value < 0) {
        _time = 0;
    } else {
        _time = value;
    }
}

void Timer::Update(float deltaTime) {
    if (!_active || _complete) {
        return;
    }
    // Clamping makes the equality test below exact: 0.9 plus 0.2 with a duration of 1 stores 1,
    // and the extra 0.1 is dropped, even when looping.
    setTime(std::min(_time + deltaTime, _duration));
    onUpdate.Raise(*this);
    // A handler may have moved the time or changed the duration.
    if (_time != _duration) {
        return;
    }
    if (_loop) {
        _time = 0;
    } else {
        _complete = true;
        _active = false;
    }
    onComplete.Raise(*this);
}

void Timer::Start() {
    if (_active) {
        return;
    }
    _active = true;
    onStart.Raise(*this);
}

void Timer::Stop() {
    if (!_active) {
        return;
    }
    _active = false;
    onStop.Raise(*this);
}

void Timer::Reset() {
    _complete = false;
    _time = 0;
    onReset.Raise(*this);
}

// The new values are stored first so that onReset handlers read them.
void Timer::Reset(float duration, bool loop) {
    _loop = loop;
    _duration = duration;
    Reset();
}

} // namespace Utils
