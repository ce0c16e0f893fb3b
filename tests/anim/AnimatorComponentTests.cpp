/*
 * Drives Animator components on real scene nodes through whole engine ticks and reads the outcome
 * from nodes, images, a canvas group and the log. The fixture builds Panel/Paper/Icon, puts the
 * animator on Panel and loads a controller, so track paths such as "Paper/Icon" start below the
 * animator's node. A test sets parameters first and then calls Frames, because states are entered
 * and clip values written only during a tick.
 */
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/WaitState.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr float kFrame = 0.1f;

class AnimatorComponentTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE here makes gtest skip the test body, so tests can use the animator and
    // its controller without checking them again.
    void SetUp() override {
        Log::SetPrintToStandardError(false);
        root = &engine.scene().root().AddChild("Panel");
        paper = &root->AddChild("Paper");
        paperImage = &paper->AddComponent<Image>();
        icon = &paper->AddChild("Icon").AddComponent<Image>();
        animator = &root->AddComponent<Animator>();
        ASSERT_TRUE(animator->LoadController("animators/Paper"));
    }
    void TearDown() override { Log::SetPrintToStandardError(true); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }

    // The pointers below borrow nodes and components of this engine's scene and are not deleted
    // here.
    Engine engine{EngineOptions{nullptr, FT_FIXTURE_DIR, 1.0f / 60.0f}};
    Node* root = nullptr;
    Node* paper = nullptr;
    Image* paperImage = nullptr;
    Image* icon = nullptr;
    Animator* animator = nullptr;
};

// Records when each step of a routine that waits on the paper's states ran.
class Watcher : public Component {
public:
    Animator* animator = nullptr;
    std::vector<std::string> steps;

    void Begin() { StartRoutine(Run()); }

private:
    // A wait may start while its state is already playing: the one for leaving "Done" begins in
    // frame 14, although "Done" was entered in 13.
    Routine Run() {
        WaitState entered(*animator, "On", StatePhase::Entered);
        co_await std::move(entered);
        steps.push_back("entered at " + Now());
        WaitState finished(*animator, "On", StatePhase::Finished);
        co_await std::move(finished);
        steps.push_back("finished at " + Now());
        WaitState left(*animator, "Done", StatePhase::Left);
        co_await std::move(left);
        steps.push_back("left at " + Now());
    }
    std::string Now() const { return std::to_string(engine().time().frameCount()); }
};

} // namespace

TEST_F(AnimatorComponentTest, PlaysOnItsNodeInTheFrame) {
    EXPECT_FALSE(animator->initialised());
    Frames(1);
    EXPECT_TRUE(animator->initialised());
    EXPECT_EQ(animator->currentState(), "Off");

    animator->SetBool("Paper/On", true);
    Frames(6); // enters "On" in the first, then 0.5 s of the clip
    EXPECT_EQ(animator->currentState(), "On");
    EXPECT_NEAR(paper->rect().position.x, 50, 1e-3);
    EXPECT_NEAR(paper->rect().position.y, 25, 1e-3);
    EXPECT_EQ(icon->sprite(), "art/b.svg");
    EXPECT_NEAR(paperImage->color().r, 0x1F / 255.0f, 1e-6);

    Frames(6);
    EXPECT_EQ(animator->currentState(), "Done");
    EXPECT_NEAR(paper->rect().position.x, 100, 1e-3);
}

// Within a tick routines run ahead of the animator, so each recorded step lags the state change by
// one frame. If that order were swapped, the expected frames would be 3, 13 and 15.
TEST_F(AnimatorComponentTest, RoutinesWaitOnStates) {
    auto& watcher = root->AddComponent<Watcher>();
    watcher.animator = animator;
    watcher.Begin();
    Frames(2);
    animator->SetBool("Paper/On", true);
    Frames(1); // frame 3: the animator enters "On" after the routines ran
    EXPECT_TRUE(watcher.steps.empty());
    Frames(1);
    EXPECT_EQ(watcher.steps, std::vector<std::string>{"entered at 4"});
    Frames(10); // one second of clip: finished (and on to "Done") in frame 13, seen in 14
    animator->SetBool("Paper/On", false);
    Frames(2); // "Done" left in frame 15, seen in 16
    EXPECT_EQ(watcher.steps, (std::vector<std::string>{"entered at 4", "finished at 14", "left at 16"}));
}

TEST_F(AnimatorComponentTest, DeactivationRewindsAndSpeedZeroFreezes) {
    animator->SetBool("Paper/On", true);
    Frames(3);
    root->SetActive(false);
    // Deactivating rewinds at once, without waiting for a tick, and drops the bool back to its
    // default.
    EXPECT_FALSE(animator->initialised());
    EXPECT_FALSE(animator->GetBool("Paper/On"));
    Frames(2); // nothing runs while inactive
    EXPECT_FALSE(animator->initialised());
    root->SetActive(true);
    Frames(1);
    // "Off" after one frame shows that the bool was really reset: had it stayed true, the same
    // frame would have entered "Off" and gone on to "On".
    EXPECT_EQ(animator->currentState(), "Off");

    animator->SetBool("Paper/On", true);
    Frames(3);
    const float x = paper->rect().position.x;
    animator->setSpeed(0);
    Frames(5);
    EXPECT_FLOAT_EQ(paper->rect().position.x, x);
    animator->setSpeed(1);
    Frames(1);
    EXPECT_GT(paper->rect().position.x, x);
}

TEST_F(AnimatorComponentTest, AlphaPrefersTheCanvasGroupAndMissingNodesAreSkipped) {
    // Every track has a single key at time 0, so the first frame already writes the final values.
    // The root element has no name, which leaves "Fade" from the source name "Fade.xml" as the
    // name in the warnings.
    auto controller = AnimatorControllerLoader::Parse(R"(<animator>
      <clip name="Fade">
        <track path="Paper" property="alpha"><key time="0" value="0.25"/></track>
        <track path="Paper/Icon" property="alpha"><key time="0" value="0.5"/></track>
        <track path="Paper/Icon" property="fill"><key time="0" value="0.75"/></track>
        <track path="Paper/Icon" property="active"><key time="0" value="false"/></track>
        <track path="Nobody" property="rotation"><key time="0" value="3"/></track>
        <track property="fill"><key time="0" value="1"/></track>
        <track property="scale"><key time="0" value="2 3"/></track>
      </clip>
      <layer name="Base"><state name="A" clip="Fade"/></layer></animator>)",
                                                      "Fade.xml");
    ASSERT_TRUE(controller) << controller.error;
    // Paper now has both an Image and a CanvasGroup, and alpha goes to the group alone; Icon has
    // no group, so its alpha goes to the Image.
    auto& group = paper->AddComponent<CanvasGroup>();
    std::vector<std::string> warnings;
    auto sub = Log::onMessage().Subscribe([&](LogLevel, const std::string& m) { warnings.push_back(m); });
    animator->setController(controller.controller);
    Frames(1);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(paperImage->alpha(), 1);
    EXPECT_FLOAT_EQ(icon->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 0.75f);
    EXPECT_FALSE(icon->node().activeSelf());
    EXPECT_FLOAT_EQ(root->rect().scale.x, 2);
    EXPECT_FLOAT_EQ(root->rect().scale.y, 3);
    // The warnings come in track order. The empty path stands for Panel itself, which exists but
    // has no Image to take a fill, while its scale works because it lives on the node's rect.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Animator 'Fade': clip 'Fade' animates rotation of 'Nobody', which is missing or "
                  "cannot take it",
                  "Animator 'Fade': clip 'Fade' animates fill of '', which is missing or cannot take it"}));
}

TEST(AnimatorComponent, LayoutNamesItsControllerAndBadFilesAreReported) {
    Log::SetPrintToStandardError(false);
    Engine engine{EngineOptions{nullptr, FT_FIXTURE_DIR, 1.0f / 60.0f}};
    AnimComponents::Register(engine.components());
    std::vector<std::string> errors;
    auto sub = Log::onMessage().Subscribe([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) {
            errors.push_back(m);
        }
    });
    Node* good = engine.layouts().Instantiate("animators/layouts/Animated", engine.scene().root());
    ASSERT_NE(good, nullptr);
    auto* animator = good->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(animator->controller(), nullptr);
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
    EXPECT_TRUE(errors.empty());

    // A controller that fails to load costs only the controller: the node and its Animator are
    // still created, and the tick below runs with an animator that has none.
    Node* bad = engine.layouts().Instantiate("animators/layouts/BadAnimated", engine.scene().root());
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetComponent<Animator>()->controller(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "animators/BadTransition.xml:8: <transition>: no state 'Nowhere' in layer 'Base'");
    engine.Tick(0.1f);
    Log::SetPrintToStandardError(true);
}

TEST_F(AnimatorComponentTest, AnOffsetMovesANodeFromItsLayoutPosition) {
    Node& card = engine.scene().root().AddChild("Card");
    Node& cardPaper = card.AddChild("Paper");
    // Set before the first frame, so this is the base the offset is added to: 300 + 10 and 40 + 20
    // give the expected 310 and 60. The fixture's animator also ticks but works below Panel, not
    // on this card.
    cardPaper.rect().position = {300, 40};
    Animator& nudge = card.AddComponent<Animator>();
    ASSERT_TRUE(nudge.LoadController("animators/Nudge"));
    Frames(15);
    EXPECT_NEAR(cardPaper.rect().position.x, 310, 1e-3);
    EXPECT_NEAR(cardPaper.rect().position.y, 60, 1e-3);
}

TEST_F(AnimatorComponentTest, AnOffsetKeepsItsLayoutPositionWhenTheNodeIsShownAgainWhileMoved) {
    Node& card = engine.scene().root().AddChild("Card");
    Node& cardPaper = card.AddChild("Paper");
    cardPaper.rect().position = {300, 40};
    Animator& nudge = card.AddComponent<Animator>();
    ASSERT_TRUE(nudge.LoadController("animators/Nudge"));
    Frames(15);
    // Hiding rewinds the animator after the node has moved to 310, 60. If showing it again took
    // that as the new base, the second run would end at 320, 80.
    card.SetActive(false);
    Frames(1);
    card.SetActive(true);
    Frames(15);
    EXPECT_NEAR(cardPaper.rect().position.x, 310, 1e-3);
    EXPECT_NEAR(cardPaper.rect().position.y, 60, 1e-3);
}
