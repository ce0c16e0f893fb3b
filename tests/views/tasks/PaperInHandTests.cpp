/*
 * Tests the task paper the HUD shows in the player's hand, from lying small, through being opened
 * or moved aside in a department, to being carried off or running out. Tests mostly change the
 * session or click a node, let time pass, and then read the control's state together with the
 * nodes, the turn clock and the task strip, which have to agree. The fixture shows the HUD over a
 * running timed turn; the White House, department and aide are loaded beside it because they lock,
 * move or hold up the paper.
 */
#include "ScreenWorld.h"
#include "WhiteHouseDesk.h"

#include "content/BillTaskContent.h"
#include "content/ContentManager.h"
#include "core/BillTaskState.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "views/hud/CurrentTaskControl.h"
#include "views/hud/HudView.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"
#include "views/papers/LawContentControl.h"
#include "views/tasks/AideView.h"
#include "views/tasks/DelegationView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using State = CurrentTaskControl::State;

const std::string HUD = "MidCanvas/HudView";
const std::string HAND = HUD + "/CurrentTask";
// Clicking this node opens the paper; clicking FULL or CONTINUE shuts it again.
const std::string SMALL = HAND + "/Paper/Preview";
const std::string FULL = HAND + "/Full/Paper";
const std::string CONTINUE = HAND + "/Full/Continue";
const std::string DEPARTMENT = "MidCanvas/DelegationView";
const std::string AIDE_NEXT = "MidCanvas/AideView/SpeechBubble/Next";

// The shipped HUD over the shipped White House, department and aide, in the order the game draws
// them: the department under the HUD, the White House over it.
class PaperInHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        hud = world.View<HudView>();
        ASSERT_NE(hud, nullptr);
        // The session is set up before the HUD is shown: turn 1, so that the expiry test can wait
        // for turn 2, and the bill tutorial marked as seen.
        world.session().setCurrentTurn(1);
        world.session().setHasSeenBillTutorial(true);
        world.session().SetApproval(50, false);
        world.StartTimedTurn(600);
        ASSERT_TRUE(hud->Show());
        world.Tick(2);
        ASSERT_TRUE(world.Errors().empty()) << world.Errors().front();
    }
    CurrentTaskControl& hand() const { return *hud->currentTaskControl(); }
    TaskQueueControl& strip() const { return *hud->sidebarControl()->taskQueueControl(); }
    // Goes through the session and not the control, so the HUD has to notice the new task by
    // itself. The half second lets the paper settle before a test looks at it.
    void Hold(const std::string& id) {
        world.session().SetCurrentTask(id);
        world.Seconds(0.5f);
    }
    bool Clock() { return world.game.turnTimer().active(); }
    // Reads the flag that drives the animation, which the expiry test compares with the control's
    // own isExpired.
    bool Expired() { return world.AnimatorAt(HAND)->GetBool("Expired"); }

    ScreenWorld world{
        {"DelegationView", "DiplomacyCutsceneView", "HudView", "HelpView", "AideView", "WhiteHouseView"}};
    // Borrowed from the world, which keeps the view; SetUp fills it in.
    HudView* hud = nullptr;
};

TEST_F(PaperInHandTest, TheHeldBillLiesInHandPrintedOnItsPaper) {
    EXPECT_EQ(hand().state(), State::Off);
    EXPECT_FALSE(world.Active(HAND + "/Paper"));

    Hold("BillSecurity01");
    EXPECT_EQ(hand().state(), State::Preview);
    EXPECT_TRUE(world.Active(SMALL));
    ASSERT_NE(hand().lawControl(), nullptr);
    EXPECT_TRUE(hand().lawControl()->node().activeSelf());
    const auto* bill = ContentManager::FindLoaded<BillTaskContent>("BillSecurity01");
    ASSERT_NE(bill, nullptr);
    // Compares pointers: the paper must show the loaded content object itself, not another with
    // equal text.
    EXPECT_EQ(hand().lawControl()->content(), bill);

    // An empty id takes the task out of the hand, which must bring back the state checked at the
    // top of the test.
    world.session().SetCurrentTask(std::nullopt);
    world.Tick();
    EXPECT_EQ(hand().state(), State::Off);
    EXPECT_FALSE(world.Active(HAND + "/Paper"));
}

// Bills reach the hand only signed, so the paper there is the law the White House made of it.
TEST_F(PaperInHandTest, TheHeldBillIsPrintedAsTheSignedLaw) {
    const std::string id = "BillSecurity01";
    auto* state = dynamic_cast<BillTaskState*>(world.session().GetTask(id));
    ASSERT_NE(state, nullptr);
    // The next line vetoes the second policy, so there must be two.
    ASSERT_GE(state->policies().size(), 2u);
    // Vetoed before the bill is held, so the paper is printed with the veto in place. Index 1 is
    // the line shown as Row2.
    state->policies()[1]->setIsVetoed(true);
    Hold(id);
    ASSERT_TRUE(hand().lawControl()->law());
    const std::string paper = HAND + "/Paper/Lift/Papers/BillPaper";
    for (const char* part : {"/LawKind", "/LawOverlay", "/Signed/Ink", "/Signed/Seal"}) {
        EXPECT_TRUE(world.Active(paper + part)) << part;
    }
    EXPECT_FALSE(world.Active(paper + "/Kind")) << "no \"A Bill\" header on a law";
    EXPECT_EQ(world.TextOf(paper + "/LawKind"), "Law");
    EXPECT_TRUE(world.Active(paper + "/Policies/Row1/Passed/Up"));
    EXPECT_TRUE(world.Active(paper + "/Policies/Row2/Strike"));
    EXPECT_FALSE(world.Active(paper + "/Policies/Row2/Passed")) << "a line vetoed before never passed";
    const auto* bill = ContentManager::FindLoaded<BillTaskContent>(id);
    ASSERT_NE(bill, nullptr);
    const std::size_t rows = bill->policies().size();
    // Rows the bill does not need must be hidden. r counts from 0 and the nodes from 1, so with
    // three policies and five rows this looks at Row4 and Row5.
    for (std::size_t r = rows; r < static_cast<std::size_t>(hand().lawControl()->rowCount()); ++r) {
        EXPECT_FALSE(world.Active(paper + "/Policies/Row" + std::to_string(r + 1))) << "row " << r + 1;
    }

    // The same bill goes to the White House desk while it is held, which shows that the law form
    // belongs to the paper in hand and not to the bill.
    WhiteHouseDesk desk(world);
    ASSERT_TRUE(desk.Enter());
    EXPECT_FALSE(world.world.harness.Find("MidCanvas/WhiteHouseView/Papers/Law/Paper")
                     ->GetComponent<LawContentControl>()
                     ->law())
        << "the paper on the desk is a bill until it is signed";
}

TEST_F(PaperInHandTest, AnUnknownTaskIsLoggedAndLeavesThePaperAsItWas) {
    Hold("BillSecurity01");
    // Called on the control directly with an id the session was not given. The held task and its
    // paper must survive the refusal.
    hand().SetTask("NoSuchTask");
    EXPECT_TRUE(world.Logged("Task 'NoSuchTask' does not exist!"));
    EXPECT_EQ(hand().taskId(), "BillSecurity01");
    EXPECT_TRUE(hand().lawControl()->node().activeSelf());
}

// Opening pauses a running clock; closing restarts only a clock it paused.
struct PreviewCase {
    const char* name;
    bool clockRunning;
    bool byKeyboard;
};

// Joins the HUD fixture with a test parameter, so these cases share the set-up of the plain tests.
class PaperInHandPreview : public PaperInHandTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PaperInHandPreview, OpensToFullSizeAndClosesBack) {
    const PreviewCase& c = GetParam();
    Hold("BillSecurity01");
    // Puts a second task beside the held one, so the strip is locked and unlocked with a task
    // waiting.
    world.session().AddPlayerTask("BillKids01", -1);
    world.Seconds(0.5f);
    if (!c.clockRunning) {
        // Stopped before the paper opens, so closing it has no pause of its own to undo and must
        // leave the clock as it found it.
        world.game.turnTimer().Stop();
    }
    WhiteHouseDesk keys(world);
    if (c.byKeyboard) {
        ASSERT_TRUE(keys.KeyPress(SMALL));
    } else {
        ASSERT_TRUE(world.Click(SMALL));
    }
    world.Tick();
    EXPECT_EQ(hand().state(), State::FullPreview);
    // Holds for each case: the paper either paused the clock just now or found it stopped.
    EXPECT_FALSE(Clock());
    EXPECT_TRUE(world.Active(FULL));
    EXPECT_TRUE(world.Active(CONTINUE));
    EXPECT_TRUE(world.Active(HUD + "/Fader"));
    EXPECT_FALSE(strip().tasksEnabled());
    world.Seconds(1);
    // After a second the growth is over: 592 / 640 is a scale of 0.925, met to within 0.01.
    EXPECT_NEAR(world.world.harness.Find(HAND + "/Paper")->rect().scale.x, 592.0f / 640.0f, 0.01f);

    if (c.byKeyboard) {
        EXPECT_TRUE(keys.Focused(FULL)) << "the full paper holds the focus";
        world.world.Key(Platform::Key::Escape);
        world.Tick();
    } else {
        ASSERT_TRUE(world.Click(FULL));
        world.Tick();
    }
    EXPECT_EQ(hand().state(), State::Preview);
    // Closing gives back the state from before opening, running or stopped.
    EXPECT_EQ(Clock(), c.clockRunning);
    EXPECT_FALSE(world.Active(FULL));
    EXPECT_FALSE(world.Active(HUD + "/Fader"));
    EXPECT_TRUE(strip().tasksEnabled());
    world.Seconds(1);
    // Back in the hand the scale is 204 / 640, about 0.319.
    EXPECT_NEAR(world.world.harness.Find(HAND + "/Paper")->rect().scale.x, 204.0f / 640.0f, 0.01f);
}

// The last argument names each case after its struct, so GoogleTest reports a name instead of an
// index. Such names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PaperInHandPreview,
                         ::testing::Values(PreviewCase{"MouseDuringTheTurn", true, false},
                                           PreviewCase{"MouseWithTheClockStopped", false, false},
                                           PreviewCase{"KeyboardDuringTheTurn", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaperInHandTest, TheContinueButtonClosesTheFullPaperToo) {
    Hold("Diplomacy01");
    ASSERT_TRUE(world.Click(SMALL));
    world.Tick();
    ASSERT_TRUE(world.Click(CONTINUE));
    world.Tick();
    EXPECT_EQ(hand().state(), State::Preview);
    // The clock ran when the paper was opened, so this way of closing must restart it as well.
    EXPECT_TRUE(Clock());
}

// Hiding the HUD is not the same as closing the paper: the clock stays stopped, yet on the next
// Show the paper is small, the strip usable and the fader gone.
TEST_F(PaperInHandTest, AHudHiddenWithThePaperOpenComesBackWithItShut) {
    Hold("BillSecurity01");
    world.session().AddPlayerTask("BillKids01", -1);
    world.Seconds(0.5f);
    ASSERT_TRUE(world.Click(SMALL));
    world.Tick();
    ASSERT_TRUE(hud->Hide());
    world.Tick();
    EXPECT_FALSE(Clock()) << "the game, not the paper, starts the clock again";
    ASSERT_TRUE(hud->Show());
    world.Tick();
    EXPECT_EQ(hand().state(), State::Preview);
    EXPECT_TRUE(strip().tasksEnabled());
    EXPECT_FALSE(world.Active(HUD + "/Fader"));
}

TEST_F(PaperInHandTest, TheWhiteHouseLocksThePaperAndItsLeavingUnlocksIt) {
    Hold("Diplomacy01");
    WhiteHouseDesk desk(world);
    ASSERT_TRUE(desk.Enter());
    EXPECT_FALSE(hud->canInteractWithTasks());
    EXPECT_FALSE(hand().canPreview());
    EXPECT_TRUE(hud->clockBuildingMode());
    // Asks the control directly, past any click handling, so the refusal has to come from
    // OpenPreview itself.
    hand().OpenPreview();
    EXPECT_EQ(hand().state(), State::Preview) << "the paper in hand stays shut inside";

    ASSERT_TRUE(world.Click(WhiteHouseDesk::LEAVE));
    // The lock is lifted some time after the click on Leave, so the test waits up to five seconds
    // for it and then opens the paper to prove it works.
    ASSERT_TRUE(world.RunUntil([this] { return hud->canInteractWithTasks(); }, 5));
    EXPECT_TRUE(hand().canPreview());
    EXPECT_FALSE(hud->clockBuildingMode());
    ASSERT_TRUE(world.Click(SMALL));
    world.Tick();
    EXPECT_EQ(hand().state(), State::FullPreview);
}

// Follows one law through the department: the state goes from Preview to Delegate on entry, then
// to Off once the paper has been carried away, with isFinishing true in between. The HUD stays
// locked from the decision until the player has left through the result's own button.
TEST_F(PaperInHandTest, AHeldLawMovesAsideInTheDepartmentAndIsCarriedOffWhenDelegated) {
    const std::string law = "BillSecurity01";
    Hold(law);
    world.session().AddPlayerTask("BillKids01", -1);
    auto* department = world.View<DelegationView>();
    ASSERT_NE(department, nullptr);
    ASSERT_TRUE(department->Show(DepartmentType::Security));
    world.Seconds(0.5f);
    EXPECT_EQ(hand().state(), State::Delegate);
    EXPECT_TRUE(hud->isDelegating());
    EXPECT_TRUE(hud->clockBuildingMode());
    world.Seconds(0.5f);
    // Moved aside, the paper is a little larger than in the hand: 240 / 640 is 0.375.
    EXPECT_NEAR(world.world.harness.Find(HAND + "/Paper")->rect().scale.x, 240.0f / 640.0f, 0.01f);

    ASSERT_TRUE(world.Click(DEPARTMENT + "/Actions/Delegate"));
    // Read straight after the click, before the test lets more time pass, so no second action can
    // slip in while the decision starts.
    EXPECT_FALSE(hud->canInteractWithTasks()) << "locked while the decision plays";
    EXPECT_FALSE(hand().canPreview());
    EXPECT_FALSE(strip().tasksEnabled());
    // Waits for the carrying-off to begin, because the queue button below has to be checked in the
    // middle of it.
    ASSERT_TRUE(world.RunUntil([this] { return hand().isFinishing(); }, 2));
    EXPECT_FALSE(strip().queue().front()->node().GetComponent<Platform::Button>()->interactable())
        << "no queue click while the decision plays";
    ASSERT_TRUE(world.RunUntil([this] { return hand().state() == State::Off; }, 3));
    EXPECT_FALSE(hand().isFinishing());
    // By the time the hand is empty the task itself must be complete in the session.
    EXPECT_EQ(world.session().GetTask(law)->state(), BaseTaskState::State::Complete);

    // The leave button of the result panel appears later than the empty hand, hence a wait of its
    // own.
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(DEPARTMENT + "/Result/Leave"); }, 5));
    ASSERT_TRUE(world.Click(DEPARTMENT + "/Result/Leave"));
    ASSERT_TRUE(world.RunUntil([this] { return hud->canInteractWithTasks(); }, 5));
    EXPECT_TRUE(strip().tasksEnabled());
}

// The session completes the task while the paper lies in Preview. The finish animation belongs to
// Delegate, so the control logs the call and keeps the paper where it is.
TEST_F(PaperInHandTest, ACompletionNoticeWhileOnlyPreviewedIsLoggedAndLeavesThePaperUp) {
    Hold("BillSecurity01");
    world.session().CompleteCurrentTask();
    world.Tick();
    EXPECT_TRUE(world.Logged("Finish animation only works in Delegate state."));
    EXPECT_EQ(hand().state(), State::Preview);
    EXPECT_TRUE(world.Active(SMALL));
}

// At the turn's end a letter or a military request in hand runs out and costs approval; a bill never does.
struct ExpiryCase {
    const char* name;
    const char* task;
    bool expires;
};

class PaperInHandExpiry : public PaperInHandTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(PaperInHandExpiry, RunsOutAtTheTurnsEndAsTheRulesSay) {
    const ExpiryCase& c = GetParam();
    Hold(c.task);
    // A military request waits in the strip in both cases. It runs out whatever is in hand, which
    // gives the test something to wait for and a known cost to add.
    world.session().AddPlayerTask("Military01", -1);
    world.Seconds(0.5f);
    // The turn's last two seconds run out on the clock.
    world.StartTimedTurn(2);
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(AIDE_NEXT); }, 5));
    EXPECT_FALSE(Expired()) << "nothing runs out before the aide has spoken";
    // Taken while the aide is still speaking, before anything has run out, so it is the rating the
    // penalties are counted from.
    const float before = world.session().approvalRating();
    // Clicks through however many lines the aide has, until the button is gone.
    while (world.Active(AIDE_NEXT)) {
        ASSERT_TRUE(world.Click(AIDE_NEXT));
        world.Tick(2);
    }
    // Waits on the queued request and not on the paper in hand, since a held bill does not expire
    // and would leave the wait without an end. Once the strip has its flag, the hand must already
    // show its own.
    ASSERT_TRUE(world.RunUntil(
        [this] {
            return strip().queue().front()->node().GetComponent<Platform::Animator>()->GetBool("Expired");
        },
        5));
    EXPECT_EQ(hand().isExpired(), c.expires);
    EXPECT_EQ(Expired(), c.expires);
    EXPECT_EQ(world.Active(HAND + "/Paper/Lift/Expired"), c.expires);
    EXPECT_TRUE(std::any_of(world.played.begin(), world.played.end(), [](const std::string& clip) {
        // A prefix test: searching backwards from position 0 can match at the very start of the
        // clip's name and nowhere else.
        return clip.rfind("swish", 0) == 0;
    })) << "a paper that runs out is swept away with a swish";

    world.Seconds(1);
    const auto& modifiers = Game::settings().approvalModifiers;
    // The held letter adds the diplomacy penalty; a held bill adds nothing. With the queued
    // request, the letter case expects both modifiers and the bill case the military one alone.
    const float letter = c.expires ? static_cast<float>(modifiers.diplomacy.delegateFail) : 0.0f;
    EXPECT_FLOAT_EQ(world.session().approvalRating(),
                    before + letter + static_cast<float>(modifiers.military.militaryFailed));
    ASSERT_TRUE(world.RunUntil([this] { return world.session().currentTurn() == 2; }, 10));
    // Compares two truths: the letter must have failed by turn 2, and the bill must be in some
    // other state.
    EXPECT_EQ(world.session().GetTask(c.task)->state() == BaseTaskState::State::Failed, c.expires);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaperInHandExpiry,
                         ::testing::Values(ExpiryCase{"Letter", "Diplomacy01", true},
                                           ExpiryCase{"Bill", "BillSecurity01", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
