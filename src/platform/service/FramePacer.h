#pragma once

#include <chrono>

namespace Platform {

// Holds a frame loop to the display's pace where presenting does not: without vsync, or with a vsync
// that does not hold (frames keep coming much faster than the display refreshes), each frame waits
// for its moment instead of the next starting at once. Falling behind is never made up for.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The display's refresh rate (none known: 0, taken as 60 Hz) and whether presenting waits for it.
    FramePacer(double refreshHz, bool vsync);

    // A frame has just ended at `now`; returns when the next may start (`now` when it may at once).
    Clock::time_point FrameDone(Clock::time_point now);
    // Sleeps until the moment FrameDone gives.
    void WaitAfterFrame();

    bool pacing() const { return _pacing; }
    Clock::duration period() const { return _period; }

private:
    Clock::duration _period;
    bool _pacing;
    Clock::time_point _next{};
    // The first paced frame counts from its own end.
    bool _started = false;
    Clock::time_point _sampleStart{};
    int _sampled = 0;
};

} // namespace Platform
