#pragma once

#include "platform/service/LocalDateTime.h"

#include <cstdint>
#include <functional>

namespace Platform {

// The frame clock. Game time only moves when the engine ticks; the wall clock is read only on request.
class Time {
public:
    // Seconds of game time since the engine started.
    double time() const { return _time; }
    // Seconds the current frame advanced the game.
    float deltaTime() const { return _delta; }
    // Step for work that must run at a fixed rate, and how many such steps fall in this frame.
    float fixedDeltaTime() const { return _fixedDelta; }
    void setFixedDeltaTime(float step) { _fixedDelta = step > 0 ? step : _fixedDelta; }
    int fixedStepsThisFrame() const { return _fixedSteps; }
    // Frames begun since start; the first frame is 1.
    std::uint64_t frameCount() const { return _frame; }

    // Local wall-clock date and time, for time stamps and play time.
    LocalDateTime localNow() const;
    // Tests replace the wall clock.
    void SetLocalClock(std::function<LocalDateTime()> clock) { _clock = std::move(clock); }

    // Starts the next frame; the engine calls it.
    void Advance(float delta);

private:
    double _time = 0;
    float _delta = 0;
    float _fixedDelta = 1.0f / 60.0f;
    float _fixedAccumulator = 0;
    int _fixedSteps = 0;
    std::uint64_t _frame = 0;
    std::function<LocalDateTime()> _clock;
};

} // namespace Platform
