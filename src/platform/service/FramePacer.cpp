/*
 * Works out when the next frame may start. While vsync is relied on, FrameDone only measures
 * frames and lets them through; once pacing is on, it stays on and moves a deadline forward by one
 * period per frame.
 */
#include "platform/service/FramePacer.h"

#include <thread>

namespace Platform {

namespace {

constexpr double UNKNOWN_REFRESH_HZ = 60;
// Frames measured before deciding that a vsync does not hold.
constexpr int SAMPLE_FRAMES = 30;
// A vsync that holds cannot present this much faster than the display.
constexpr double TOO_FAST = 0.75;

} // namespace

FramePacer::FramePacer(double refreshHz, bool vsync)
    : _period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : UNKNOWN_REFRESH_HZ)))),
      _pacing(!vsync) {}

FramePacer::Clock::time_point FramePacer::FrameDone(Clock::time_point now) {
    if (!_pacing) {
        if (_sampled == 0) {
            _sampleStart = now;
        }
        if (++_sampled > SAMPLE_FRAMES) {
            // The first call only sets the start, so the 31st call closes 30 whole intervals. At
            // 60 Hz an average below 12.5 ms turns pacing on.
            const auto measured = (now - _sampleStart) / SAMPLE_FRAMES;
            _pacing =
                std::chrono::duration<double>(measured) < std::chrono::duration<double>(_period) * TOO_FAST;
            _sampled = 0;
        }
        if (!_pacing) {
            return now;
        }
        _started = false;
    }
    if (!_started) {
        _next = now;
        _started = true;
    }
    _next += _period;
    // A late frame moves the deadline to now, so later frames don't rush to catch up.
    if (_next < now) {
        _next = now;
    }
    return _next;
}

void FramePacer::WaitAfterFrame() {
    const Clock::time_point until = FrameDone(Clock::now());
    std::this_thread::sleep_until(until);
}

} // namespace Platform
