/*
 * Pins the timing of showing and hiding a BaseView: Show acts at once, while Hide is accepted at
 * once but carried out at the end of the frame, when onHide fires. The fixture loads one view and
 * counts both events, and world.Tick runs the frame that completes a hide. The later tests look at
 * the same rule from routines that wait for the end of the frame or for the hide itself.
 */
#include "TestViews.h"
#include "ViewWorld.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Waits.h"
#include "platform/view/WaitForHide.h"

#include <gtest/gtest.h>

namespace {

class BaseViewTest : public ::testing::Test {
protected:
    BaseViewTest() : world(FT_FIXTURE_DIR "/views") {
        RegisterTestViews(world.engine.components());
        // The types are registered first because the batch names the view by its registered name.
        // EXPECT is used since ASSERT returns from the function, which does not compile in a
        // constructor.
        EXPECT_TRUE(world.LoadBatch(Platform::Canvas::FRONT, {"FirstView"}));
        view = world.views->GetView<FirstView>();
        shows = view->onShow.Subscribe([this](Platform::BaseView&) { ++shown; });
        hides = view->onHide.Subscribe([this](Platform::BaseView&) { ++hidden; });
    }

    ViewWorld world;
    FirstView* view = nullptr;
    int shown = 0;
    int hidden = 0;
    // Declared after the world, so the subscriptions are destroyed before the world that holds
    // their view.
    Platform::Subscription shows;
    Platform::Subscription hides;
};

TEST_F(BaseViewTest, ShowAndHideReportWhetherAnythingChanged) {
    // The view starts hidden, so this changes nothing, returns false and queues no onHide: hidden
    // is still 0 after the tick.
    EXPECT_FALSE(view->Hide());
    EXPECT_TRUE(view->Show());
    EXPECT_TRUE(view->visible());
    EXPECT_FALSE(view->Show());
    EXPECT_EQ(shown, 1);
    world.Tick();
    EXPECT_EQ(hidden, 0);
}

TEST_F(BaseViewTest, AHideTakesEffectAtTheEndOfTheFrame) {
    view->Show();
    world.Tick();
    bool visibleInFrame = false;
    // onAnimate runs within the frame, ahead of the pending hides, so the handler still sees the
    // view.
    auto check = world.engine.onAnimate.Subscribe([&] { visibleInFrame = view->visible(); });
    EXPECT_TRUE(view->Hide());
    EXPECT_TRUE(view->visible());
    world.Tick();
    EXPECT_TRUE(visibleInFrame);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(hidden, 1);
}

TEST_F(BaseViewTest, TwoHidesInOneFrameBothSucceedAndBothNotify) {
    view->Show();
    // The view stays visible after the first Hide, so the second is accepted too, and both notify
    // at the end of the frame.
    EXPECT_TRUE(view->Hide());
    EXPECT_TRUE(view->Hide());
    EXPECT_EQ(hidden, 0);
    world.Tick();
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(view->visible());
}

TEST_F(BaseViewTest, AShowAfterAHideInTheSameFrameFailsAndTheViewStillGoes) {
    view->Show();
    EXPECT_TRUE(view->Hide());
    // The view still counts as visible, so Show has nothing to change and returns false. It does
    // not cancel the pending hide.
    EXPECT_FALSE(view->Show());
    world.Tick();
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(BaseViewTest, ARoutineAtTheEndOfTheFrameSeesTheFramesHides) {
    view->Show();
    world.Tick();
    bool visibleAtEnd = true;
    bool shownAgain = false;
    // Takes pointers as parameters instead of capturing: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which may be gone when the
    // routine resumes.
    auto routine = [](FirstView* v, bool* visible, bool* shown) -> Platform::Routine {
        v->Hide();
        co_await Platform::WaitEndOfFrame();
        *visible = v->visible();
        *shown = v->Show();
    };
    world.engine.routines().Start(routine(view, &visibleAtEnd, &shownAgain));
    // The frame's hides are applied before the routine wakes, so its Show succeeds and leaves the
    // view visible after the tick.
    world.Tick();
    EXPECT_FALSE(visibleAtEnd);
    EXPECT_TRUE(shownAgain);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(hidden, 1);
}

TEST_F(BaseViewTest, ARoutineWaitsForTheViewToHide) {
    view->Show();
    bool resumed = false;
    auto waiter = [](FirstView* v, bool* flag) -> Platform::Routine {
        Platform::WaitForHide hidden(*v);
        co_await std::move(hidden);
        *flag = true;
    };
    world.engine.routines().Start(waiter(view, &resumed));
    // Three frames without a hide must not wake the routine; after the Hide below it has to resume
    // within two.
    world.Tick(3);
    EXPECT_FALSE(resumed);
    view->Hide();
    world.Tick(2);
    EXPECT_TRUE(resumed);
}

TEST_F(BaseViewTest, AWaitOnAViewThatIsUnloadedEnds) {
    bool resumed = false;
    auto waiter = [](FirstView* v, bool* flag) -> Platform::Routine {
        Platform::WaitForHide hidden(*v);
        co_await std::move(hidden);
        *flag = true;
    };
    world.engine.routines().Start(waiter(view, &resumed));
    // The routine writes just the flag after its wait and does not touch the view, which has been
    // unloaded by then.
    world.views->UnloadViews({"FirstView"});
    world.Tick(3);
    EXPECT_TRUE(resumed);
}

} // namespace
