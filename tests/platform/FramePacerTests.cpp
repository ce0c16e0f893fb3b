/*
 * Drives the frame pacer with invented time points, so no test sleeps or reads a clock. FrameDone
 * is told when a frame ended and answers when the next may start, and the tests feed that answer
 * into the following call. This covers pacing without vsync, an overlong frame, and a vsync that
 * does or does not hold.
 */
#include "platform/service/FramePacer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Platform::FramePacer;

namespace {

const FramePacer::Clock::time_point T0{};

TEST(FramePacer, WithoutVsyncQuickFramesWaitForTheDisplaysRefresh) {
    struct Case {
        double hz;
        FramePacer::Clock::duration period;
    };
    // A rate of 0 is expected to give the 60 Hz period, 1 s / 60 = 16,666,666 ns.
    for (const Case& c : {Case{60, 16'666'666ns}, Case{0, 16'666'666ns}, Case{144, 6'944'444ns}}) {
        FramePacer pacer(c.hz, false);
        SCOPED_TRACE(c.hz);
        EXPECT_TRUE(pacer.pacing());
        EXPECT_NEAR(static_cast<double>(pacer.period().count()), static_cast<double>(c.period.count()),
                    1000.0);
        const auto first = pacer.FrameDone(T0 + 1ms);
        EXPECT_EQ(first, T0 + 1ms + pacer.period());
        // The next frame, also quick, starts one period after the first did.
        EXPECT_EQ(pacer.FrameDone(first + 2ms), first + pacer.period());
    }
}

TEST(FramePacer, AFrameThatRanLongStartsTheNextAtOnceWithoutCatchingUp) {
    FramePacer pacer(60, false);
    const auto first = pacer.FrameDone(T0);
    const auto late = first + 100ms;
    // The frame took 100 ms against a period of about 16.7 ms, so the next starts at once, and
    // later starts count from late instead of from the missed slots.
    EXPECT_EQ(pacer.FrameDone(late), late);
    EXPECT_EQ(pacer.FrameDone(late + 1ms), late + pacer.period());
}

TEST(FramePacer, AVsyncThatHoldsIsLeftAloneAndOneThatDoesNotIsPaced) {
    FramePacer holding(60, true);
    auto now = T0;
    for (int i = 0; i < 100; ++i) {
        now += holding.period();
        EXPECT_EQ(holding.FrameDone(now), now);
    }
    EXPECT_FALSE(holding.pacing());

    FramePacer broken(60, true);
    now = T0;
    auto start = now;
    // Frames ending 1 ms apart are far too quick for 60 Hz. The loop stops at the frame that turns
    // pacing on, so start and now both belong to it.
    for (int i = 0; i < 100 && !broken.pacing(); ++i) {
        now += 1ms;
        start = broken.FrameDone(now);
    }
    EXPECT_TRUE(broken.pacing());
    EXPECT_EQ(start, now + broken.period());
}

} // namespace
