/*
 * Steps Utils::Timer by hand through Update(delta) and compares its time, flags and callback order
 * with the expected ones. A running timer advances, fires onUpdate and then, if the time has
 * reached the duration, onComplete; after that a plain timer goes inactive while a looping one
 * goes back to 0. A TimerLog records from the moment it is created, so a test places it where the
 * counting of events should begin.
 */
#include "util/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every callback of a timer, in order.
struct TimerLog {
    // The handlers capture this, so a log must not be copied or moved while it is subscribed: they
    // would go on writing to the old object.
    explicit TimerLog(Utils::Timer& timer)
        : update(timer.onUpdate.Subscribe([this](Utils::Timer&) { events.push_back("update"); })),
          complete(timer.onComplete.Subscribe([this](Utils::Timer&) { events.push_back("complete"); })),
          start(timer.onStart.Subscribe([this](Utils::Timer&) { events.push_back("start"); })),
          stop(timer.onStop.Subscribe([this](Utils::Timer&) { events.push_back("stop"); })),
          reset(timer.onReset.Subscribe([this](Utils::Timer&) { events.push_back("reset"); })) {}

    // Declared before the subscriptions, so it exists before a handler can write to it and is
    // destroyed after they are.
    std::vector<std::string> events;
    Platform::Subscription update;
    Platform::Subscription complete;
    Platform::Subscription start;
    Platform::Subscription stop;
    Platform::Subscription reset;
};

using Events = std::vector<std::string>;

TEST(TimerTest, ConstructionFiresNothingAndHonoursAutoStart) {
    // The arguments after the duration are auto start and loop. An idle timer ignores Update, so
    // its time stays at 0.
    Utils::Timer idle(5, false, false);
    EXPECT_FALSE(idle.active());
    EXPECT_FALSE(idle.complete());
    EXPECT_EQ(idle.time(), 0);
    idle.Update(1);
    EXPECT_EQ(idle.time(), 0);

    Utils::Timer running(5, true, true);
    EXPECT_TRUE(running.active());
    EXPECT_TRUE(running.loop());
    running.Update(2);
    EXPECT_FLOAT_EQ(running.percent(), 0.4f);
}

TEST(TimerTest, DurationZeroCompletesOnFirstUpdate) {
    Utils::Timer timer(0, true, false);
    TimerLog log(timer);
    // With a duration of 0 percent() reads 0 both before and after completion, not the NaN or
    // infinity that a plain division would give.
    EXPECT_EQ(timer.percent(), 0);
    timer.Update(0.1f);
    EXPECT_EQ(log.events, (Events{"update", "complete"}));
    EXPECT_TRUE(timer.complete());
    EXPECT_FALSE(timer.active());
    EXPECT_EQ(timer.percent(), 0);
}

TEST(TimerTest, LoopingDurationZeroCompletesOnEveryUpdate) {
    Utils::Timer timer(0, true, true);
    TimerLog log(timer);
    // Even a delta of 0 completes a loop of zero length, once per Update. Looping keeps the timer
    // active and complete() false.
    timer.Update(0);
    timer.Update(0.5f);
    EXPECT_EQ(log.events, (Events{"update", "complete", "update", "complete"}));
    EXPECT_TRUE(timer.active());
    EXPECT_FALSE(timer.complete());
}

TEST(TimerTest, OvershootStopsAtDurationAndCompletesOnce) {
    Utils::Timer timer(1, true, false);
    TimerLog log(timer);
    timer.Update(0.4f);
    // 0.4 + 5 goes past the duration of 1, so the time is held at 1. The later Update finds the
    // timer inactive and fires nothing.
    timer.Update(5);
    EXPECT_EQ(timer.time(), 1);
    EXPECT_TRUE(timer.complete());
    timer.Update(1);
    EXPECT_EQ(log.events, (Events{"update", "update", "complete"}));
}

TEST(TimerTest, LoopDropsTheOvershootAndKeepsRunning) {
    Utils::Timer timer(1, true, true);
    TimerLog log(timer);
    timer.Update(0.75f);
    // 0.75 + 0.75 = 1.5 reaches the duration, and the time restarts at 0 instead of carrying over
    // the extra 0.5.
    timer.Update(0.75f);
    EXPECT_EQ(timer.time(), 0);
    EXPECT_TRUE(timer.active());
    timer.Update(0.5f);
    EXPECT_FLOAT_EQ(timer.time(), 0.5f);
    EXPECT_EQ(log.events, (Events{"update", "update", "complete", "update"}));
}

TEST(TimerTest, UpdateHandlerRewindingTimePreventsCompletion) {
    Utils::Timer timer(1, true, false);
    TimerLog log(timer);
    // Handlers run before the completion check. Update(3) would finish the timer, but this handler
    // sets the time to 0.5 first, so onComplete is not fired and the timer stays active.
    auto rewind = timer.onUpdate.Subscribe([](Utils::Timer& t) { t.setTime(0.5f); });
    timer.Update(3);
    EXPECT_FLOAT_EQ(timer.time(), 0.5f);
    EXPECT_FALSE(timer.complete());
    EXPECT_TRUE(timer.active());
    EXPECT_EQ(log.events, (Events{"update"}));
}

TEST(TimerTest, StartOnACompletedTimerDoesNotAdvanceUntilReset) {
    Utils::Timer timer(1, true, false);
    // Completes before the log exists, so the list starts with the event of Start.
    timer.Update(1);
    TimerLog log(timer);
    timer.Start();
    EXPECT_TRUE(timer.active());
    EXPECT_TRUE(timer.complete());
    // A timer can be active and complete at once. Update then fires nothing until Reset clears the
    // completed flag.
    timer.Update(0.5f);
    EXPECT_EQ(log.events, (Events{"start"}));

    // Reset keeps the active flag that Start set, so the timer runs again without another Start.
    timer.Reset();
    EXPECT_FALSE(timer.complete());
    EXPECT_TRUE(timer.active());
    timer.Update(0.5f);
    EXPECT_FLOAT_EQ(timer.time(), 0.5f);
    EXPECT_EQ(log.events, (Events{"start", "reset", "update"}));
}

TEST(TimerTest, CompletedTimerResetsToIdle) {
    Utils::Timer timer(1, true, false);
    timer.Update(2);
    // Completion has already made the timer inactive and Reset leaves it that way, so running it
    // again would take a Start.
    timer.Reset();
    EXPECT_FALSE(timer.active());
    EXPECT_FALSE(timer.complete());
    EXPECT_EQ(timer.time(), 0);
}

TEST(TimerTest, StopPausesAndStartResumesWithTimeKept) {
    Utils::Timer timer(2, true, false);
    TimerLog log(timer);
    timer.Update(0.5f);
    timer.Stop();
    // Ignored while stopped, so the time stays at 0.5. The repeated Stop and Start below change
    // nothing and fire no second event.
    timer.Update(1);
    EXPECT_FLOAT_EQ(timer.time(), 0.5f);
    timer.Stop();
    timer.Start();
    timer.Start();
    timer.Update(0.25f);
    EXPECT_FLOAT_EQ(timer.time(), 0.75f);
    EXPECT_EQ(log.events, (Events{"update", "stop", "start", "update"}));
}

TEST(TimerTest, ResetKeepsActivityAndRewinds) {
    Utils::Timer running(2, true, false);
    running.Update(1.5f);
    // Reset rewinds the time without changing whether the timer runs: the running one goes on from
    // 0, the paused one below stays paused.
    running.Reset();
    EXPECT_TRUE(running.active());
    EXPECT_EQ(running.time(), 0);
    running.Update(0.5f);
    EXPECT_FLOAT_EQ(running.time(), 0.5f);

    Utils::Timer paused(2, true, false);
    paused.Update(1);
    paused.Stop();
    paused.Reset();
    EXPECT_FALSE(paused.active());
    EXPECT_EQ(paused.time(), 0);
}

TEST(TimerTest, ResetWithDurationAndLoopReplacesThem) {
    Utils::Timer timer(2, true, false);
    TimerLog log(timer);
    timer.Update(1);
    // This overload replaces duration and loop as well as rewinding, and fires a single reset
    // event.
    timer.Reset(4, true);
    EXPECT_EQ(timer.duration(), 4);
    EXPECT_TRUE(timer.loop());
    EXPECT_EQ(timer.time(), 0);
    EXPECT_EQ(log.events, (Events{"update", "reset"}));
}

TEST(TimerTest, WritingTimeClampsToTheRun) {
    Utils::Timer timer(3, false, false);
    // Written times are limited to the range from 0 to the duration, also on an idle timer: 10
    // becomes 3 and -1 becomes 0.
    timer.setTime(10);
    EXPECT_EQ(timer.time(), 3);
    timer.setTime(-1);
    EXPECT_EQ(timer.time(), 0);
    timer.setTime(1.25f);
    EXPECT_FLOAT_EQ(timer.time(), 1.25f);
}

} // namespace
