/*
 * Checks the crawling credits list through its scroll position, which falls as the list moves on
 * and jumps back up when it starts over. The fixture opens the view and finds the scroller, and
 * the tests then let time pass, drag the list or reopen the view.
 */
#include "MenuWorld.h"

#include "platform/scene/Node.h"
#include "views/menu/CreditScrollerControl.h"
#include "views/menu/CreditsView.h"

#include <gtest/gtest.h>

namespace {

const std::string VIEWPORT = "MidCanvas/CreditsView/Paper/Viewport";

class CreditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.View<CreditsView>()->Show();
        world.Tick();
        scroller = world.world.harness.Find(VIEWPORT)->GetComponent<CreditScrollerControl>();
        ASSERT_NE(scroller, nullptr);
    }

    MenuWorld world;
    CreditScrollerControl* scroller = nullptr;
};

TEST_F(CreditsTest, TheListStartsBelowAndCrawlsUpAndStartsOverOnceItHasPassed) {
    EXPECT_NEAR(scroller->position(), CreditScrollerControl::START_POSITION, 0.02f);
    const float before = scroller->position();
    world.Seconds(1);
    EXPECT_LT(scroller->position(), before);

    // Keeps the lowest position seen so far. A sample above it can only mean a restart, because
    // the crawl itself only lowers the position.
    float lowest = scroller->position();
    bool restarted = false;
    for (int second = 0; second < 60 && !restarted; ++second) {
        world.Seconds(1);
        restarted = scroller->position() > lowest;
        lowest = std::min(lowest, scroller->position());
    }
    EXPECT_TRUE(restarted);
    // The small tolerance allows for the last step before the restart going slightly past the
    // limit.
    EXPECT_GE(lowest, CreditScrollerControl::RESTART_BELOW - 0.05f);
}

TEST_F(CreditsTest, DraggingStopsTheCrawlAndLettingGoResumesIt) {
    world.Seconds(1);
    const float before = scroller->position();
    ASSERT_TRUE(world.world.harness.Drag(VIEWPORT, {0, -200}));
    EXPECT_LT(scroller->position(), before - 0.1f);
    EXPECT_TRUE(scroller->crawling());

    // The press is sent directly, because the harness drag above also lets go, and the test needs
    // the list to stay held.
    scroller->OnPointer(Platform::PointerEventType::Down, {});
    EXPECT_FALSE(scroller->crawling());
    const float held = scroller->position();
    world.Seconds(1);
    EXPECT_FLOAT_EQ(scroller->position(), held);
    scroller->OnPointer(Platform::PointerEventType::Up, {});
    world.Seconds(1);
    EXPECT_LT(scroller->position(), held);
}

TEST_F(CreditsTest, ReopeningStartsTheListOverAndBackCloses) {
    world.Seconds(5);
    ASSERT_TRUE(world.Click("MidCanvas/CreditsView/Back"));
    world.Tick();
    EXPECT_FALSE(world.View<CreditsView>()->visible());
    world.View<CreditsView>()->Show();
    world.Tick();
    // The same scroller is still in use after closing, so showing the view has to reset its
    // position.
    EXPECT_NEAR(scroller->position(), CreditScrollerControl::START_POSITION, 0.02f);
}

} // namespace
