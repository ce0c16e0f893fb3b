/*
 * Runs small layouts through the headless harness the way a user would meet them: show a view,
 * click or type by node path, then read back texts and active states. Input passes through the
 * engine's own ray cast, so a click can be refused, and lastError then tells why. The fixture
 * gives every test a fresh harness, with the test component registered at boot so that layouts can
 * name it.
 */
#include "CounterView.h"

#include "platform/headless/Harness.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct HarnessTest : ::testing::Test {
    // The log switch is static and so shared by the whole process, which is why the destructor
    // turns printing on again for later tests. This body runs after the harness member is built.
    HarnessTest() { Log::SetPrintToStandardError(false); }
    ~HarnessTest() override { Log::SetPrintToStandardError(true); }

    Harness harness{{.assetRoot = FT_FIXTURE_DIR "/layouts",
                     .boot = [](Engine& engine) { engine.components().Register<CounterView>(); }}};
};

TEST_F(HarnessTest, ClicksAButtonThroughTheRayCastAndSeesItsEffect) {
    ASSERT_NE(harness.Show("Views/CounterView"), nullptr);
    harness.Frames(1);
    EXPECT_EQ(harness.TextOf("MidCanvas/CounterView/Panel/Count"), "0");
    EXPECT_TRUE(harness.Click("MidCanvas/CounterView/Panel/Ok"));
    // Two clicks in a row must count as two, which shows that a click is complete, press and
    // release, when Click returns.
    EXPECT_TRUE(harness.Click("MidCanvas/CounterView/Panel/Ok"));
    EXPECT_EQ(harness.TextOf("MidCanvas/CounterView/Panel/Count"), "2");
    EXPECT_EQ(harness.TextOf("MidCanvas/CounterView/Panel/Ok"), "Count");
    EXPECT_FALSE(harness.IsActive("MidCanvas/CounterView/Cover"));
}

TEST_F(HarnessTest, RefusesClicksOnMissingInactiveOrCoveredNodes) {
    Node* view = harness.Show("Views/CounterView");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(harness.Click("MidCanvas/CounterView/Nope"));
    EXPECT_FALSE(harness.Click("MidCanvas/CounterView/Cover"));
    EXPECT_EQ(harness.lastError(), "Click: MidCanvas/CounterView/Cover is inactive");

    // A second copy on the front canvas lies over the first, so the button below is active but
    // can't be reached.
    Node* cover = harness.Show("Views/CounterView", "FrontCanvas");
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(harness.Click("MidCanvas/CounterView/Panel/Ok"));
    // Searching backwards from position 0 makes this a test for a prefix; the name of the covering
    // node after it is left open.
    EXPECT_EQ(
        harness.lastError().rfind("Click: MidCanvas/CounterView/Panel/Ok is covered by FrontCanvas/", 0), 0u);
    EXPECT_EQ(view->GetComponent<CounterView>()->clicks, 0);
}

TEST_F(HarnessTest, TypesIntoAFieldAndPressesKeys) {
    ASSERT_NE(harness.Show("Views/LoginForm"), nullptr);
    EXPECT_TRUE(harness.TypeInto("MidCanvas/LoginForm/User", "ada"));
    harness.PressKey(Key::Tab);
    harness.Type("secret");
    EXPECT_EQ(harness.TextOf("MidCanvas/LoginForm/User"), "ada");
    EXPECT_EQ(harness.TextOf("MidCanvas/LoginForm/Password"), "secret");
    // The visible label holds six bullets in UTF-8, one for each letter of "secret", while TextOf
    // on the field itself gives the real text.
    EXPECT_EQ(harness.TextOf("MidCanvas/LoginForm/Password/Text"),
              "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_TRUE(harness.scene().layoutErrors().empty());
}

TEST_F(HarnessTest, AdvancesGameTimeInFixedSteps) {
    harness.Seconds(1);
    // Sixty frames for one second means a fixed step of 1/60 s, whatever the real time taken.
    EXPECT_EQ(harness.engine().time().frameCount(), 60u);
    EXPECT_NEAR(harness.engine().time().time(), 1.0, 1e-4);
    int frames = 0;
    // The condition turns true at its tenth call, well inside the limit of one second; the next
    // one stays false until its half second has run out.
    EXPECT_TRUE(harness.RunUntil([&] { return ++frames == 10; }, 1));
    EXPECT_FALSE(harness.RunUntil([] { return false; }, 0.5f));
    EXPECT_FALSE(harness.Screenshot("/tmp/none.png")); // the null renderer takes no pictures
}

// A run that looks at nothing skips the drawing and still plays: clicks land, time goes on.
TEST_F(HarnessTest, FramesWithoutDrawingStillUpdateAndTakeInput) {
    ASSERT_NE(harness.Show("Views/CounterView"), nullptr);
    int drawn = 0;
    auto counting = harness.engine().onRendered.Subscribe([&drawn](Renderer&) { ++drawn; });
    harness.engine().setDrawing(false);
    EXPECT_TRUE(harness.Click("MidCanvas/CounterView/Panel/Ok"));
    harness.Frames(3);
    // Click and Frames ran four lines of play without a single render event, yet the count below
    // has moved to 1.
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(harness.TextOf("MidCanvas/CounterView/Panel/Count"), "1");
    harness.engine().setDrawing(true);
    harness.Frames(1);
    EXPECT_EQ(drawn, 1);
}

} // namespace
