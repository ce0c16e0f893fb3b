/*
 * Keeps a time, a duration and the flags that say whether it runs, loops or has finished, and
 * announces changes through events that pass the timer itself.
 */
#pragma once

#include "platform/event/Event.h"

namespace Utils {

// An elapsed-time counter fed by its owner. Stopping pauses it; resetting rewinds it.
class Timer {
public:
    Timer(float duration, bool autoStart, bool loop);

    Platform::Event<Timer&> onComplete;
    Platform::Event<Timer&> onUpdate;
    Platform::Event<Timer&> onStop;
    Platform::Event<Timer&> onStart;
    Platform::Event<Timer&> onReset;

    float time() const { return _time; }
    void setTime(float value);
    bool complete() const { return _complete; }
    bool active() const { return _active; }
    bool loop() const { return _loop; }
    float duration() const { return _duration; }
    // A zero duration reports 0 instead of dividing by zero.
    float percent() const { return _duration == 0 ? 0 : _time / _duration; }

    void Update(float deltaTime);
    void Start();
    void Stop();
    // Leaves the active flag alone, so a finished one-shot timer needs both Reset and Start to run
    // again.
    void Reset();
    void Reset(float duration, bool loop);

private:
    float _time = 0;
    float _duration;
    bool _complete = false;
    bool _active;
    bool _loop;
};

} // namespace Utils
