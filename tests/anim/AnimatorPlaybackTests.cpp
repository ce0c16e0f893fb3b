/*
 * Drives AnimatorPlayback frame by frame and checks which state it is in, what it notifies and
 * which values reach its target. The controller comes either from the Paper fixture or from XML
 * written inline beside the numbers it has to produce. A test sets parameters, calls Evaluate with
 * a step in seconds, then reads the notification log and the recorded target. Parameters take
 * effect only in a following Evaluate, so their order around that call matters. Taking the log
 * empties it, so a later check sees just what happened since the previous one.
 */
#include "AnimTestSupport.h"
#include "RecordingTarget.h"

#include "platform/anim/ReducedMotion.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

using Lines = std::vector<std::string>;

class AnimatorPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintToStandardError(false);
        auto result =
            AnimatorControllerLoader::LoadFile(std::string(FT_FIXTURE_DIR) + "/animators/Paper.xml");
        // A failed assertion here makes GoogleTest skip the test body but still call TearDown, so
        // log printing is turned on again.
        ASSERT_TRUE(result) << result.error;
        animator.setTarget(&target);
        animator.setController(result.controller);
    }
    void TearDown() override { Log::SetPrintToStandardError(true); }

    // Declaration order matters: the animator is given a pointer to target and log is built from
    // animator, so each is declared after what it depends on and destroyed before it.
    RecordingTarget target;
    AnimatorPlayback animator;
    NotificationLog log{animator};
};

// Builds the smallest controller that can show a condition at work: one int N and one transition
// from A to B. The condition is pasted in as raw XML inside the transition element.
std::string IntController(const std::string& condition) {
    return R"(<animator><parameters><int name="N"/></parameters>
      <layer name="Base"><state name="A"><transition to="B">)" +
           condition + R"(</transition></state><state name="B"/></layer></animator>)";
}

} // namespace

TEST_F(AnimatorPlaybackTest, FirstEvaluationEntersTheDefaultState) {
    EXPECT_FALSE(animator.initialised());
    EXPECT_EQ(animator.currentState(), "");
    animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.initialised());
    EXPECT_EQ(animator.currentState(), "Off");
    // An empty state has played through at once.
    EXPECT_EQ(log.Take(), (Lines{"entered:Off", "finished:Off"}));
    // With no condition met and the finish already reported, a further evaluation has nothing to
    // tell.
    animator.Evaluate(0.1f);
    EXPECT_EQ(log.Take(), Lines{});
}

TEST_F(AnimatorPlaybackTest, BoolConditionThenEndOfClip) {
    animator.SetBool("Paper/On", true);
    // One call enters the default state and also takes its transition, because the bool was set
    // beforehand. The 0.016 s is not carried into On, which is why position still reads 0 below.
    animator.Evaluate(0.016f);
    EXPECT_EQ(animator.currentState(), "On");
    EXPECT_EQ(log.Take(), (Lines{"entered:Off", "finished:Off", "left:Off", "entered:On"}));
    EXPECT_FLOAT_EQ(target.Number("Paper.position", 0), 0);
    EXPECT_EQ(target.values["Paper/Icon.sprite"].text, "art/a.svg");

    // Half a second brings the clip to 0.5, so it lasts one second. Position is interpolated
    // between its keys (0 to 100 gives 50), while the sprite is text and switches from one key's
    // value to another's.
    animator.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(target.Number("Paper.position", 0), 50);
    EXPECT_FLOAT_EQ(target.Number("Paper.position", 1), 25);
    EXPECT_EQ(target.values["Paper/Icon.sprite"].text, "art/b.svg");
    EXPECT_EQ(log.Take(), Lines{});

    // 0.5 + 0.6 runs past the end of the one-second clip. The finish is reported before the state
    // is left, and the last sample is held at the end value, 100, not extrapolated to 110.
    animator.Evaluate(0.6f);
    EXPECT_EQ(animator.currentState(), "Done");
    EXPECT_EQ(log.Take(), (Lines{"finished:On", "left:On", "entered:Done"}));
    // The clip's last values stay where the state left them.
    EXPECT_FLOAT_EQ(target.Number("Paper.position", 0), 100);
}

TEST_F(AnimatorPlaybackTest, LeavingEarlyReportsNoFinish) {
    animator.SetBool("Paper/On", true);
    animator.Evaluate(0);
    animator.Evaluate(0.3f);
    log.Take();
    animator.SetBool("Paper/On", false);
    // The clip stands between 0.3 and 0.4 of its length when the bool drops, short of its end, so
    // the log has no "finished:On" between entering and leaving.
    animator.Evaluate(0.1f);
    EXPECT_EQ(log.Take(), (Lines{"left:On", "entered:Off"}));
}

TEST_F(AnimatorPlaybackTest, FinishedOncePerEntryOfALoopingState) {
    animator.SetTrigger("Change");
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentState(), "Flashing");
    log.Take();
    for (int i = 0; i < 10; ++i) {
        animator.Evaluate(0.1f); // speed 2 over a 0.5 s clip: four loops in all
    }
    // Ten steps of 0.1 s at speed 2 cover 2 s of a 0.5 s clip, giving 4. Normalized time keeps
    // counting whole loops instead of wrapping to 0. The tolerance absorbs the rounding of ten
    // float additions.
    EXPECT_NEAR(animator.normalizedTime(), 4, 1e-4);
    EXPECT_EQ(log.Take(), Lines{"finished:Flashing"});
    // The loop samples the clip from its start again.
    EXPECT_NEAR(target.Number(".alpha"), 1, 1e-4);

    animator.SetTrigger("Change"); // an any-state transition does not restart its own state
    animator.Evaluate(0.1f);
    EXPECT_EQ(log.Take(), Lines{});
    // The transition was not taken, so the trigger was not used up; it stays set and fires further
    // down, once another state is playing.
    EXPECT_TRUE(animator.GetTrigger("Change"));

    animator.SetInteger("Position", 0);
    animator.Evaluate(0.1f);
    EXPECT_EQ(log.Take(), (Lines{"left:Flashing", "entered:Done"}));
    // Back to 2, the default of Position, so that the condition which led to Done no longer holds.
    animator.SetInteger("Position", 2);
    animator.Evaluate(0.1f); // back on the waiting trigger
    // Done reports its finish in the evaluation after its entry, not in the one that entered it.
    // The default state differs: its finish comes within the first evaluation.
    EXPECT_EQ(log.Take(), (Lines{"finished:Done", "left:Done", "entered:Flashing"}));
    // At speed 2 this is 0.4 s of the 0.5 s clip; the next 0.1 s brings it to 0.6 s. The finish is
    // reported again because the state was entered anew.
    animator.Evaluate(0.2f);
    EXPECT_EQ(log.Take(), Lines{});
    animator.Evaluate(0.1f);
    EXPECT_EQ(log.Take(), Lines{"finished:Flashing"});
}

TEST_F(AnimatorPlaybackTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    animator.Evaluate(0);
    animator.SetTrigger("Change");
    EXPECT_TRUE(animator.GetTrigger("Change"));
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.currentState(), "Flashing");
    EXPECT_FALSE(animator.GetTrigger("Change"));

    animator.SetTrigger("Change");
    // ResetTrigger takes effect at once, without an evaluation in between.
    animator.ResetTrigger("Change");
    EXPECT_FALSE(animator.GetTrigger("Change"));
}

TEST_F(AnimatorPlaybackTest, AnyStateTransitionLeavesWhicheverStatePlays) {
    animator.SetBool("Paper/On", true);
    animator.Evaluate(0);
    animator.SetInteger("Position", 6);
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.currentState(), "Far");
    log.Take();
    animator.Evaluate(0.1f); // no re-entry while the condition holds
    // Position is still 6, yet Far is not left and entered again; the one line is its own finish,
    // due one evaluation after entry.
    EXPECT_EQ(log.Take(), Lines{"finished:Far"});
    animator.Evaluate(0.1f);
    EXPECT_EQ(log.Take(), Lines{});
}

// Speed 0 stops the transitions as well as the clip time. Five seconds pass with a trigger set
// that would otherwise leave On, and the trigger is still waiting when the speed is raised again.
TEST_F(AnimatorPlaybackTest, SpeedZeroFreezesTheMachine) {
    animator.SetBool("Paper/On", true);
    animator.Evaluate(0);
    animator.Evaluate(0.25f);
    animator.setSpeed(0);
    animator.SetTrigger("Change");
    for (int i = 0; i < 5; ++i) {
        animator.Evaluate(1);
    }
    EXPECT_EQ(animator.currentState(), "On");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
    EXPECT_TRUE(animator.GetTrigger("Change"));

    animator.setSpeed(0.5f);
    animator.Evaluate(0.5f);
    EXPECT_EQ(animator.currentState(), "Flashing");
}

TEST_F(AnimatorPlaybackTest, UnchangedValuesAreNotWrittenAgain) {
    animator.SetBool("Paper/On", true);
    animator.Evaluate(0);
    animator.Evaluate(0.1f);
    animator.Evaluate(0.1f);
    EXPECT_EQ(target.writes["Paper.color"], 1);
    // Position moves with each of the three evaluations, the entry at time 0 included. The colour
    // has the same value in all three samples and is written on entry alone.
    EXPECT_EQ(target.writes["Paper.position"], 3);
}

TEST_F(AnimatorPlaybackTest, RewindRestoresDefaultsAndRewritesOnNextEvaluation) {
    animator.SetBool("Paper/On", true);
    animator.SetInteger("Position", 4);
    animator.Evaluate(0);
    animator.Evaluate(0.5f);
    animator.Rewind();
    EXPECT_FALSE(animator.initialised());
    EXPECT_FALSE(animator.GetBool("Paper/On"));
    // Rewind puts parameters back to the defaults the controller declares, not to zero: Position
    // was set to 4 and returns to 2.
    EXPECT_EQ(animator.GetInteger("Position"), 2);
    animator.SetBool("Paper/On", true);
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentState(), "On");
    // The colour is the same as before the rewind, so a second write shows that Rewind also
    // forgets which values were last written.
    EXPECT_EQ(target.writes["Paper.color"], 2);
}

TEST_F(AnimatorPlaybackTest, WrongParametersWarnAndChangeNothing) {
    std::vector<std::string> warnings;
    auto sub = Log::onMessage().Subscribe([&](LogLevel, const std::string& m) { warnings.push_back(m); });
    animator.SetBool("Missing", true);
    animator.SetInteger("Paper/On", 3);
    EXPECT_FALSE(animator.GetBool("Paper/On"));
    EXPECT_TRUE(animator.HasParameter("Position"));
    EXPECT_FALSE(animator.HasParameter("Missing"));
    // Exactly two warnings: the setters complain, while asking HasParameter about an unknown name
    // stays silent.
    EXPECT_EQ(warnings, (Lines{"Animator 'Paper': no parameter 'Missing'",
                               "Animator 'Paper': parameter 'Paper/On' is not of type int"}));
}

// Tests each comparison on both sides of its limit; greater and less are strict, so 3 does not
// pass against 3. The last row checks that a negative limit is read with its sign.
TEST(AnimatorPlayback, IntConditions) {
    struct Case {
        std::string condition;
        int value;
        bool moves;
    };
    const Case cases[] = {
        {R"(<int name="N" equals="3"/>)", 3, true},    {R"(<int name="N" equals="3"/>)", 4, false},
        {R"(<int name="N" not-equal="3"/>)", 4, true}, {R"(<int name="N" not-equal="3"/>)", 3, false},
        {R"(<int name="N" greater="3"/>)", 4, true},   {R"(<int name="N" greater="3"/>)", 3, false},
        {R"(<int name="N" less="3"/>)", 2, true},      {R"(<int name="N" less="3"/>)", 3, false},
        {R"(<int name="N" less="-1"/>)", -2, true},
    };
    for (const Case& c : cases) {
        AnimatorPlayback animator;
        animator.setController(ParseController(IntController(c.condition)));
        animator.SetInteger("N", c.value);
        // A zero step is enough: the animator enters A and tests its transition in the same call.
        // No target is set, as the state alone is checked.
        animator.Evaluate(0);
        EXPECT_EQ(animator.currentState(), c.moves ? "B" : "A") << c.condition << " with " << c.value;
    }
}

TEST(AnimatorPlayback, ConditionsAndExitTimeMustAllHold) {
    AnimatorPlayback animator;
    animator.setController(ParseController(R"(<animator>
      <parameters><bool name="Go"/><trigger name="T"/></parameters>
      <clip name="C"><track property="alpha"><key time="0" value="0"/><key time="2" value="1"/></track></clip>
      <layer name="Base"><state name="A" clip="C">
        <transition to="B" exit-time="0.5"><bool name="Go" equals="true"/><trigger name="T"/></transition>
      </state><state name="B"/></layer></animator>)"));
    animator.SetTrigger("T");
    animator.Evaluate(0);
    // The exit time is a share of the clip: 0.5 of 2 s is 1 s, so at 1.5 s it has passed and the
    // trigger is set, leaving Go as the one thing missing.
    animator.Evaluate(1.5f);
    EXPECT_EQ(animator.currentState(), "A"); // Go is false: the trigger waits
    EXPECT_TRUE(animator.GetTrigger("T"));
    animator.SetBool("Go", true);
    // No time needs to pass, since the exit time is still behind the clip's position. The trigger
    // is consumed now that the whole set of conditions holds.
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentState(), "B");
    EXPECT_FALSE(animator.GetTrigger("T"));
}

TEST(AnimatorPlayback, LayersRunSideBySideAndLaterLayersWriteLast) {
    RecordingTarget target;
    AnimatorPlayback animator;
    animator.setTarget(&target);
    animator.setController(ParseController(R"(<animator>
      <clip name="Low"><track property="alpha"><key time="0" value="0.2"/></track></clip>
      <clip name="High"><track property="alpha"><key time="0" value="0.9"/></track></clip>
      <layer name="Base"><state name="A" clip="Low"/></layer>
      <layer name="Top"><state name="B" clip="High"/></layer></animator>)"));
    animator.Evaluate(0);
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.currentState(0), "A");
    EXPECT_EQ(animator.currentState(1), "B");
    // The target's keys are the node path, a dot and the property; a track without a path gives an
    // empty first part, hence ".alpha".
    EXPECT_FLOAT_EQ(target.Number(".alpha"), 0.9f);
}

TEST(AnimatorPlayback, MissingNodeIsReportedOnceAndSkipped) {
    Log::SetPrintToStandardError(false);
    std::vector<std::string> warnings;
    auto sub = Log::onMessage().Subscribe([&](LogLevel, const std::string& m) { warnings.push_back(m); });
    RecordingTarget target;
    target.missing.insert("Gone");
    AnimatorPlayback animator;
    animator.setTarget(&target);
    animator.setController(ParseController(R"(<animator name="M">
      <clip name="C"><track path="Gone" property="fill"><key time="0" value="1"/></track>
        <track path="Here" property="fill"><key time="0" value="0.5"/></track></clip>
      <layer name="Base"><state name="A" clip="C"/></layer></animator>)"));
    animator.Evaluate(0);
    // A second evaluation, to show that the warning is not repeated. The other track of the same
    // clip is still applied.
    animator.Evaluate(0.1f);
    EXPECT_EQ(warnings,
              Lines{"Animator 'M': clip 'C' animates fill of 'Gone', which is missing or cannot take it"});
    EXPECT_FLOAT_EQ(target.Number("Here.fill"), 0.5f);
    Log::SetPrintToStandardError(true);
}

namespace {

// Writes its calls into a vector owned by the test, which must outlive the behaviour because only
// a reference is kept.
struct CountingBehaviour : StateBehaviour {
    explicit CountingBehaviour(std::vector<std::string>& out, std::string tag)
        : lines(out), tag(std::move(tag)) {}
    void OnStateEnter(AnimatorPlayback&, int) override { lines.push_back("enter " + tag); }
    void OnStateExit(AnimatorPlayback&, int, float) override { lines.push_back("exit " + tag); }
    std::vector<std::string>& lines;
    std::string tag;
};

} // namespace

TEST(AnimatorPlayback, RegisteredBehavioursRunOnTheirStateAndUnknownOnesAreReported) {
    Log::SetPrintToStandardError(false);
    std::vector<std::string> lines;
    // The factory captures a local vector by reference while the registry is shared by the whole
    // program, so it has to be unregistered before this test returns. It dereferences the tag
    // attribute unchecked, so a Counting element must carry one.
    StateBehaviourRegistry::Register("Counting", [&](const StateBehaviourSpec& definition) {
        return std::make_unique<CountingBehaviour>(lines, *definition.Attribute("tag"));
    });
    std::vector<std::string> errors;
    auto sub = Log::onMessage().Subscribe([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) {
            errors.push_back(m);
        }
    });
    AnimatorPlayback animator;
    animator.setController(ParseController(R"(<animator><parameters><trigger name="T"/></parameters>
      <layer name="Base"><state name="A">
        <behaviour type="Counting" tag="a"/>
        <behaviour type="Mystery"/>
        <transition to="B"><trigger name="T"/></transition>
      </state><state name="B"/></layer></animator>)"));
    // The behaviour was created by now and works on without its registration, as the enter and
    // exit lines below show.
    StateBehaviourRegistry::Unregister("Counting");
    // The error names the line of the element: Mystery stands on the fourth line of the XML above.
    EXPECT_EQ(errors, Lines{"Test.xml:4: <behaviour>: unknown state behaviour type 'Mystery'"});
    EXPECT_EQ(animator.behaviours().size(), 1u);
    EXPECT_EQ(animator.FindBehaviour<CountingBehaviour>(), animator.behaviours()[0]);
    animator.Evaluate(0);
    animator.SetTrigger("T");
    animator.Evaluate(0);
    EXPECT_EQ(lines, (Lines{"enter a", "exit a"}));
    Log::SetPrintToStandardError(true);
}

// Replacing the controller from inside a notification must not let the running evaluation go on
// with the old one. The animator is left uninitialised, and the next Evaluate enters the new
// default state.
TEST(AnimatorPlayback, HandlerMaySwapTheControllerWhileNotified) {
    AnimatorPlayback animator;
    auto first = ParseController(R"(<animator><layer name="Base"><state name="A"/></layer></animator>)");
    auto second = ParseController(R"(<animator><layer name="Base"><state name="Z"/></layer></animator>)");
    animator.setController(first);
    auto sub = animator.onStateEntered.Subscribe([&](int, const std::string& state) {
        // Without this check the entry into Z would swap the controller again.
        if (state == "A") {
            animator.setController(second);
        }
    });
    animator.Evaluate(0);
    EXPECT_FALSE(animator.initialised());
    animator.Evaluate(0);
    EXPECT_EQ(animator.currentState(), "Z");
}

TEST(AnimatorPlayback, AnyStateTransitionToSelfRestartsTheState) {
    AnimatorPlayback animator;
    animator.setController(ParseController(R"(<animator><parameters><trigger name="Again"/></parameters>
      <clip name="C"><track property="alpha"><key time="0" value="0"/><key time="1" value="1"/></track></clip>
      <layer name="Base"><state name="A" clip="C"/>
        <any-state><transition to="A" to-self="true"><trigger name="Again"/></transition></any-state>
      </layer></animator>)"));
    NotificationLog log(animator);
    animator.Evaluate(0);
    animator.Evaluate(0.5f);
    log.Take();
    animator.SetTrigger("Again");
    animator.Evaluate(0.1f);
    // With to-self set, the state is left and entered again like any other, unlike the plain
    // any-state transition of the looping test. No finish is reported, as the clip was far from
    // its end.
    EXPECT_EQ(log.Take(), (Lines{"left:A", "entered:A"}));
    // The step that restarts the state is not added to its time, so it begins at exactly 0.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    animator.Evaluate(0.1f);
    EXPECT_EQ(log.Take(), Lines{});
}

namespace {

// A one-second slide and a quarter-second press, both once through.
constexpr const char* MOTIONS =
    R"(<animator><parameters><trigger name="Slide"/><trigger name="Press"/></parameters>
  <clip name="Slide"><track property="position"><key time="0" value="0 0"/><key time="1" value="100 0"/></track></clip>
  <clip name="Press"><track property="position"><key time="0" value="0 0"/><key time="0.25" value="0 10"/></track></clip>
  <layer name="Base"><state name="Rest"/>
    <state name="Sliding" clip="Slide"/>
    <state name="Pressing" clip="Press"/>
    <any-state><transition to="Sliding"><trigger name="Slide"/></transition>
      <transition to="Pressing"><trigger name="Press"/></transition></any-state>
  </layer></animator>)";

// Reuses the base fixture's target but swaps in the controller above. Rest is entered before
// reduced motion is turned on, so each test begins with a transition out of it. The setting is
// global and would carry over into later tests if TearDown did not clear it.
class ReducedMotionTest : public AnimatorPlaybackTest {
protected:
    void SetUp() override {
        AnimatorPlaybackTest::SetUp();
        animator.setController(ParseController(MOTIONS));
        animator.Evaluate(0);
        ReducedMotion::set(true);
    }
    void TearDown() override {
        ReducedMotion::set(false);
        AnimatorPlaybackTest::TearDown();
    }
};

} // namespace

// The one-second clip is put at its end in the very evaluation that enters the state: normalized
// time 1 and position 100 after a mere 0.016 s.
TEST_F(ReducedMotionTest, LongAnimationStartsAtItsEndPose) {
    animator.SetTrigger("Slide");
    animator.Evaluate(0.016f);
    EXPECT_EQ(animator.currentState(), "Sliding");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1);
    EXPECT_FLOAT_EQ(target.Number(".position", 0), 100);
}

TEST_F(ReducedMotionTest, ShortFeedbackStillPlays) {
    animator.SetTrigger("Press");
    animator.Evaluate(0.016f);
    EXPECT_EQ(animator.currentState(), "Pressing");
    EXPECT_LT(animator.normalizedTime(), 1);
    animator.Evaluate(0.1f);
    // 0.1 s of a 0.25 s clip is 0.4 of the way to 10, so 4. The 0.016 s of the entry does not
    // count; it would give 4.64, outside the tolerance.
    EXPECT_NEAR(target.Number(".position", 1), 4, 0.01f);
}

TEST_F(ReducedMotionTest, OffAgainTheSlidePlaysThrough) {
    // Turned off before the trigger is set, so the state is entered with full motion and half a
    // second gives half of the slide.
    ReducedMotion::set(false);
    animator.SetTrigger("Slide");
    animator.Evaluate(0.016f);
    animator.Evaluate(0.5f);
    EXPECT_NEAR(target.Number(".position", 0), 50, 0.01f);
}
