/*
 * Checks how routines advance with the engine's frames, in what order they resume within a frame,
 * and what ends them. The fixture's Note stamps each step with the frame count, so an entry such
 * as "tick@1" proves both the order and the frame. A test typically starts a routine on owner,
 * steps the engine by whole frames and compares the collected steps. Handles and the use count of
 * a shared_ptr show whether a routine has ended and released what it held.
 */
#include "TestEngine.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

struct RoutineTest : ::testing::Test {
    std::vector<std::string> steps;
    TestEngine t; // 0.25 s per frame
    // The order of the members matters: t must exist before this initialiser adds a node to it,
    // and steps comes first so that it outlives the engine and the routines still waiting in it.
    Component& owner = t.mid().AddChild("Owner").AddComponent<Component>();

    void Note(const std::string& step) {
        steps.push_back(step + "@" + std::to_string(t.engine.time().frameCount()));
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndWaitsForGameSeconds) {
    // A coroutine reaches its captures through the closure object, not through its own frame, so
    // this lambda must stay alive for as long as the routine may resume.
    auto routine = [this]() -> Routine {
        Note("start");
        co_await WaitSeconds(0.5f);
        Note("half a second");
        co_await WaitSeconds(0);
        Note("zero seconds");
    };
    owner.StartRoutine(routine());
    EXPECT_THAT(steps, ElementsAre("start@0"));
    // At 0.25 s a frame the half second is over on frame 2. A wait of zero seconds still gives up
    // the rest of that frame and resumes on frame 3.
    t.Frames(4);
    EXPECT_THAT(steps, ElementsAre("start@0", "half a second@2", "zero seconds@3"));
}

TEST_F(RoutineTest, EndOfFrameWorkComesBeforeTheWaitersAndWhatItStartsWaitsAFrame) {
    // Free of captures: the deferred work that starts `later` is gone by the time it resumes.
    static constexpr auto later = [](RoutineTest* test) -> Routine {
        co_await WaitEndOfFrame();
        test->Note("started by deferred work");
    };
    auto waiter = [](RoutineTest* test) -> Routine {
        test->t.engine.RunAtEndOfFrame([test] {
            test->Note("deferred");
            test->owner.StartRoutine(later(test));
        });
        co_await WaitEndOfFrame();
        test->Note("waiter");
        test->t.engine.RunAtEndOfFrame([test] { test->Note("deferred by the waiter"); });
    };
    t.Frame();
    owner.StartRoutine(waiter(this));
    // At the end of frame 2 the deferred work runs first and starts `later`, then the waiter
    // resumes, and the work it defers still runs in the same frame. `later` began its wait during
    // that end of frame, so it resumes on frame 3.
    t.Frames(2);
    EXPECT_THAT(steps, ElementsAre("deferred@2", "waiter@2", "deferred by the waiter@2",
                                   "started by deferred work@3"));
}

TEST_F(RoutineTest, FrameEndOfFrameAndConditionWaits) {
    bool flag = false;
    auto routine = [&]() -> Routine {
        co_await WaitFrame();
        Note("frame");
        co_await WaitEndOfFrame();
        Note("end of frame");
        WaitUntil flagSet([&] { return flag; });
        co_await std::move(flagSet);
        Note("flag");
    };
    t.Frame();
    owner.StartRoutine(routine());
    // Frame 2 serves both the frame wait and the end-of-frame wait. Frames 3 and 4 pass with flag
    // still false, so the last step has to wait for frame 5.
    t.Frames(3);
    EXPECT_THAT(steps, ElementsAre("frame@2", "end of frame@2"));
    flag = true;
    t.Frame();
    EXPECT_THAT(steps, ElementsAre("frame@2", "end of frame@2", "flag@5"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItAsAChild) {
    auto child = [this]() -> Routine {
        Note("child");
        co_await WaitFrame();
        Note("child done");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        Note("parent after child");
    };
    owner.StartRoutine(parent());
    // The child runs inside the parent's first step, at frame 0, and ends on frame 1. The parent
    // goes on one frame after that, not in the frame in which the child ended.
    t.Frames(3);
    EXPECT_THAT(steps, ElementsAre("child@0", "child done@1", "parent after child@2"));
}

TEST_F(RoutineTest, StopsWithItsOwnerDisabledOrDestroyedAndReleasesItsLocals) {
    auto guard = std::make_shared<int>(0);
    auto routine = [this](std::shared_ptr<int> held) -> Routine {
        co_await WaitSeconds(10);
        Note("never");
        (void)held;
    };
    RoutineHandle handle = owner.StartRoutine(routine(guard));
    EXPECT_TRUE(handle.running());
    // One reference is guard, the other is the parameter kept in the suspended coroutine's frame.
    // A count back at 1 therefore shows that the frame was destroyed and not merely left paused.
    EXPECT_EQ(guard.use_count(), 2);
    owner.setEnabled(false);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(guard.use_count(), 1);

    owner.setEnabled(true);
    handle = owner.StartRoutine(routine(guard));
    owner.node().Destroy();
    t.Frame();
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(guard.use_count(), 1);
    EXPECT_TRUE(steps.empty());
}

TEST_F(RoutineTest, StopsWhenItsNodeIsDeactivatedAndWhenStoppedByHandle) {
    auto routine = [this]() -> Routine {
        while (true) {
            co_await WaitFrame();
            Note("tick");
        }
    };
    RoutineHandle handle = owner.StartRoutine(routine());
    t.Frame();
    handle.Stop();
    t.Frame();
    owner.StartRoutine(routine());
    // Deactivated before its first wait is over, the second routine never ticks, so no "tick@3"
    // appears.
    owner.node().SetActive(false);
    t.Frame();
    EXPECT_THAT(steps, ElementsAre("tick@1"));
    handle.Stop(); // already over: harmless
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnNodeAndStopItself) {
    auto routine = [this]() -> Routine {
        co_await WaitFrame();
        // The running step is not cut off: it goes on to its next co_await and is not resumed
        // after that.
        owner.node().DestroyImmediate();
        Note("after destroy");
        co_await WaitFrame();
        Note("never");
    };
    RoutineHandle handle = owner.StartRoutine(routine());
    t.Frames(3);
    EXPECT_THAT(steps, ElementsAre("after destroy@1"));
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, UnownedRoutinesOutliveComponentsAndStopWithTheScheduler) {
    auto guard = std::make_shared<int>(0);
    auto routine = [this](std::shared_ptr<int>) -> Routine {
        co_await WaitSeconds(0.25f);
        Note("unowned");
        co_await WaitSeconds(100);
    };
    // Started on the scheduler itself, so destroying a component does not end it. The unnamed
    // parameter still lives in the coroutine's frame and keeps guard's count raised until StopAll.
    t.engine.routines().Start(routine(guard));
    owner.node().DestroyImmediate();
    t.Frame();
    EXPECT_THAT(steps, ElementsAre("unowned@1"));
    EXPECT_EQ(t.engine.routines().runningCount(), 1u);
    t.engine.routines().StopAll();
    EXPECT_EQ(guard.use_count(), 1);
}

TEST_F(RoutineTest, ALastingRoutineOutlivesAHiddenOwnerAndStopsWhenItIsDestroyed) {
    auto routine = [this]() -> Routine {
        while (true) {
            co_await WaitFrame();
            Note("tick");
        }
    };
    RoutineHandle handle = owner.StartLastingRoutine(routine());
    owner.node().SetActive(false);
    owner.setEnabled(false);
    t.Frame();
    EXPECT_TRUE(handle.running());
    // Destroy does not take effect at once: the routine still ticks on frame 2 and is gone by
    // frame 3.
    owner.node().Destroy();
    t.Frames(2);
    EXPECT_FALSE(handle.running());
    EXPECT_THAT(steps, ElementsAre("tick@1", "tick@2"));
}

TEST_F(RoutineTest, ACallbackWrappedWhileAliveDoesNothingOnceTheOwnerIsGone) {
    int calls = 0;
    const std::function<void(int)> callback = owner.WhileAlive([&calls](int n) { calls += n; });
    callback(2);
    owner.node().DestroyImmediate();
    callback(5);
    EXPECT_EQ(calls, 2);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    auto routine = []() -> Routine {
        co_await WaitFrame();
        throw std::runtime_error("boom");
    };
    RoutineHandle handle = owner.StartRoutine(routine());
    // The exception is thrown while this frame resumes the routine. It must not escape from the
    // engine's tick, or the test would fail here.
    t.Frame();
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, InactiveOwnerStartsNothing) {
    owner.node().SetActive(false);
    auto routine = [this]() -> Routine {
        Note("ran");
        co_return;
    };
    // A routine that had run to its end would not be running either, so it is the empty steps list
    // that shows the body was never entered.
    EXPECT_FALSE(owner.StartRoutine(routine()).running());
    EXPECT_TRUE(steps.empty());
}

} // namespace
