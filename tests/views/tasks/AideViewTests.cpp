/*
 * Shows messages through the aide view in a test world, runs its frames and reads the outcome back
 * by node path, log line and session state. The fixture owns the world and keeps a raw pointer to
 * the view. A test sends a message with Show, or makes the game raise one, ticks two frames so
 * that the page is up, and then presses the bubble's button. Text messages end in the bubble,
 * while military, war and peace messages go on to a paper that is closed or signed. Messages that
 * cannot show at once wait in a queue, and several tests pin down when that queue moves.
 */
#include "ScreenWorld.h"

#include "content/MilitaryTaskContent.h"
#include "content/WarContent.h"
#include "flow/AideTextMessage.h"
#include "flow/AideWarMessage.h"
#include "platform/anim/Animator.h"
#include "views/papers/WarContentControl.h"
#include "views/tasks/AideView.h"
#include "views/tasks/SpeechBubbleControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The paths build on one another, so the order matters: statics in one source file are initialised
// from top to bottom, and AIDE must exist before BUBBLE and NEXT use it.
const std::string AIDE = "MidCanvas/AideView";
const std::string BUBBLE = AIDE + "/SpeechBubble";
const std::string NEXT = BUBBLE + "/Next";

// A text message whose validity a test can switch off before it is sent. It starts valid, so it
// acts like a plain text message until the flag is cleared.
class ExpiringMessage : public AideTextMessage {
public:
    using AideTextMessage::AideTextMessage;
    bool IsStillValid() override { return valid; }
    bool valid = true;
};

// The keys name strings in the game's text table, which is why the tests compare the bubble with
// Say(key) and not with the key. The message is handed over by unique_ptr, so a test that wants to
// set a callback must do it before the move into Show.
std::unique_ptr<AideTextMessage> Text(std::vector<std::string> keys,
                                      AideMessage::Expression expression = AideMessage::Expression::Neutral) {
    return std::make_unique<AideTextMessage>(std::move(keys), expression);
}

class AideViewTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can use the
    // view pointer without checking it again. The second check compares addresses: the game must
    // talk to this world's own channel, or messages raised through world.game would not reach the
    // view under test.
    void SetUp() override {
        aide = world.View<AideView>();
        ASSERT_NE(aide, nullptr);
        ASSERT_EQ(&world.game.aide(), &world.aideChannel);
    }
    std::string Say(const std::string& key) { return world.game.GetString(key); }
    // Clicks the bubble's button and lets the page turn or the aide leave.
    void Next() {
        // A failed ASSERT in a helper returns from the helper only. The calling test goes on and
        // fails at its own next check.
        ASSERT_TRUE(world.Click(NEXT));
        world.Tick(2);
    }
    // The aide stays visible for some frames after her last page is dismissed, so this runs the
    // world until she is hidden and gives up at the limit.
    bool Gone() {
        return world.RunUntil([this] { return !aide->visible(); }, 3);
    }
    // The list holds pointers to content, so the returned reference does not depend on the local
    // list. The emptiness check is an EXPECT because ASSERT needs a function that returns void.
    const MilitaryTaskContent& AnyMilitary() {
        const auto tasks = world.content->GetTasks(TaskType::Military);
        EXPECT_FALSE(tasks.empty());
        return static_cast<const MilitaryTaskContent&>(*tasks.front());
    }

    // The framework builds a new fixture for each test, so queue, clock and session state do not
    // carry over from one test to the next.
    ScreenWorld world{{"AideView"}};
    AideView* aide = nullptr;
};

TEST_F(AideViewTest, ATextMessagePagesThroughItsKeysAndCloses) {
    int completed = 0;
    auto message = Text({"Aide_Mail", "Aide_Laws"});
    message->onComplete = [&completed](AideMessage&) { ++completed; };
    int hidden = 0;
    auto onHidden = aide->onHidden.Subscribe([&hidden] { ++hidden; });

    EXPECT_TRUE(aide->Show(std::move(message)));
    world.Tick(2);
    // Completion is counted before the button has been pressed at all: for a text message the
    // callback runs when it is shown, not when it is closed.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(world.Active(BUBBLE));
    EXPECT_TRUE(world.Active(AIDE + "/Aide/Neutral"));
    EXPECT_FALSE(world.Active(AIDE + "/Aide/Disappointed"));
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Mail"));
    EXPECT_TRUE(aide->animator()->GetBool("On"));
    EXPECT_TRUE(aide->animator()->GetBool("Fader"));
    // The button's label depends on the page. With two keys, the first page offers more and the
    // second, being the last, offers done.
    EXPECT_TRUE(world.Active(NEXT + "/LabelMore"));

    Next();
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Laws"));
    EXPECT_TRUE(world.Active(NEXT + "/LabelDone"));
    Next();
    // The animator flag drops with the last press, while the view itself becomes hidden only
    // later, which is why Gone has to wait.
    EXPECT_FALSE(aide->animator()->GetBool("On"));
    EXPECT_TRUE(Gone());
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// The aide must leave between the two messages. The second half then proves that the disappointed
// face does not stick when a neutral message follows.
TEST_F(AideViewTest, TheDisappointedFaceShowsOnlyForADisappointedMessage) {
    aide->Show(Text({"Aide_ApprovalLow"}, AideMessage::Expression::Disappointed));
    world.Tick(2);
    EXPECT_TRUE(world.Active(AIDE + "/Aide/Disappointed"));
    EXPECT_FALSE(world.Active(AIDE + "/Aide/Neutral"));
    Next();
    ASSERT_TRUE(Gone());
    aide->Show(Text({"Aide_Mail"}));
    world.Tick(2);
    EXPECT_TRUE(world.Active(AIDE + "/Aide/Neutral"));
    EXPECT_FALSE(world.Active(AIDE + "/Aide/Disappointed"));
}

TEST_F(AideViewTest, ASecondMessageWaitsAndFollowsWithoutTheAideLeaving) {
    EXPECT_TRUE(aide->Show(Text({"Aide_Mail"})));
    // Show returns false when the message is queued and not shown at once. The message is kept, as
    // the count below confirms.
    EXPECT_FALSE(aide->Show(Text({"Aide_Laws"})));
    EXPECT_TRUE(world.Logged("Queued aide message."));
    EXPECT_EQ(aide->queuedMessageCount(), 1);
    world.Tick(2);
    Next();
    EXPECT_EQ(aide->queuedMessageCount(), 0);
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Laws"));
    // The change to the queued message must happen on stage. Checking all 40 frames, and not just
    // the last, also catches a short disappearance.
    for (int frame = 0; frame < 40; ++frame) {
        world.Tick();
        ASSERT_TRUE(aide->visible());
    }
    Next();
    EXPECT_TRUE(Gone());
}

// Covers the gap between the last press and the moment the view hides. A message sent then must
// neither cancel the exit nor get lost, so it is queued and brings the aide back after onHidden
// has fired once.
TEST_F(AideViewTest, AMessageSentWhileTheAideIsLeavingShowsOnceSheHasLeft) {
    aide->Show(Text({"Aide_Mail"}));
    world.Tick(2);
    Next();
    // Guards the setup: if the aide were already hidden here, the message below would simply show
    // and the test would prove nothing.
    ASSERT_TRUE(aide->visible());
    EXPECT_FALSE(aide->Show(Text({"Aide_Laws"})));
    int hidden = 0;
    auto onHidden = aide->onHidden.Subscribe([&hidden] { ++hidden; });
    ASSERT_TRUE(world.RunUntil([&hidden] { return hidden == 1; }, 2));
    world.Tick(2);
    EXPECT_TRUE(aide->visible());
    EXPECT_EQ(aide->queuedMessageCount(), 0);
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Laws"));
}

TEST_F(AideViewTest, AMessageWaitsWhileThePlayerArrivesAndShowsOnTheNextDestination) {
    bool arriving = true;
    aide->setNearDestinationCheck([&arriving] { return arriving; });
    EXPECT_FALSE(aide->Show(Text({"Aide_Mail"})));
    EXPECT_FALSE(aide->Show(Text({"Aide_Laws"})));
    EXPECT_TRUE(world.Logged("Player is near destination, queued aide message."));
    // A new destination alone does not release the queue. The check is asked again and still
    // reports an arrival, so nothing shows.
    aide->HandleNewDestination();
    EXPECT_FALSE(aide->visible());
    arriving = false;
    // Now the check allows it. One message leaves the queue, in the order of sending, and the
    // second stays behind.
    aide->HandleNewDestination();
    world.Tick(2);
    EXPECT_TRUE(aide->visible());
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Mail"));
    EXPECT_EQ(aide->queuedMessageCount(), 1);
    // The callback refers to a local variable of this test, while the view lives on in the
    // fixture. Clearing it keeps the view from calling into a variable that is gone.
    aide->setNearDestinationCheck({});
}

TEST_F(AideViewTest, AQueuedMessageNoLongerValidIsDiscardedForTheNextValidOne) {
    aide->Show(Text({"Aide_Mail"}));
    // The vector is spelled out because make_unique cannot forward a bare braced list.
    auto stale = std::make_unique<ExpiringMessage>(std::vector<std::string>{"Aide_Laws"});
    stale->valid = false;
    aide->Show(std::move(stale));
    aide->Show(Text({"Aide_Bills"}));
    world.Tick(2);
    // One press passes over two queue entries: the expired message is dropped with a log line, and
    // the valid one behind it takes the bubble.
    Next();
    EXPECT_TRUE(world.Logged("Queued aide message no longer valid, discarding."));
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Bills"));
}

TEST_F(AideViewTest, TheGamesScheduledAideEventPausesTheClockUntilTheAideLeaves) {
    world.session().setCurrentTurn(1);
    world.game.StartTurn(1);
    ASSERT_TRUE(world.RunUntil([this] { return aide->visible(); }, 3));
    world.Tick(2);
    EXPECT_FALSE(world.game.turnTimer().active());
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Year1Start"));
    // An inactive flag alone would not prove that time stands still, so the clock is read, one
    // second is run, and the same reading is expected.
    const float stoppedAt = world.game.turnTimer().time();
    world.Seconds(1);
    EXPECT_FLOAT_EQ(world.game.turnTimer().time(), stoppedAt);
    Next();
    ASSERT_TRUE(Gone());
    EXPECT_TRUE(world.game.turnTimer().active());
}

// In a timed turn a stopped clock blocks messages. Starting it is enough to release the queue
// without another call to Show.
TEST_F(AideViewTest, AMessageSentWhileTheClockIsStoppedInATimedTurnWaitsForItToRun) {
    world.session().setCurrentTurn(1);
    world.StartTimedTurn();
    world.game.turnTimer().Stop();
    EXPECT_FALSE(aide->canShowMessage());
    EXPECT_FALSE(aide->Show(Text({"Aide_Mail"})));
    world.Tick(2);
    EXPECT_FALSE(aide->visible());
    world.game.turnTimer().Start();
    world.Tick(2);
    EXPECT_TRUE(aide->visible());
    // The clock was started just above, so it is the newly shown message that has paused it again.
    EXPECT_FALSE(world.game.turnTimer().active());
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Mail"));
}

struct MilitaryCase {
    const char* name;
    bool taskInHand;
};

// AideViewTest is already a test class, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class AideMilitaryTest : public AideViewTest, public ::testing::WithParamInterface<MilitaryCase> {};

// The same accepted request ends in one of two places. With an empty hand it becomes the current
// task; with a bill in hand the bill stays and the request goes to the back of the player's tasks.
TEST_P(AideMilitaryTest, AnAcceptedRequestGoesIntoTheHandOrToTheEndOfTheQueue) {
    const MilitaryTaskContent& military = AnyMilitary();
    std::string held;
    if (GetParam().taskInHand) {
        const auto bills = world.content->GetTasks(TaskType::Bill);
        ASSERT_GE(bills.size(), 2u);
        held = bills[0]->id();
        world.session().SetCurrentTask(held);
        // The extra bill keeps the queue from being empty, so finding the request at the back
        // really shows that it was placed last.
        world.session().AddPlayerTask(bills[1]->id(), -1);
    }
    world.game.AddTaskByID(military.id(), true);
    ASSERT_TRUE(aide->visible());
    world.Tick(2);
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_MilitaryProposal"));
    EXPECT_TRUE(world.Played("war_drums"));
    EXPECT_FALSE(world.Active(AIDE + "/Papers/Military"));
    Next();
    EXPECT_TRUE(world.Active(AIDE + "/Papers/Military"));
    EXPECT_EQ(world.TextOf(AIDE + "/Papers/Military/Description"),
              world.game.ParseString(military.description()));
    EXPECT_TRUE(aide->animator()->GetBool("Paper/On"));
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(AIDE + "/Papers/Close"); }, 1));
    // The node is active by now, but 0.6 seconds more are run before the click, as the war and
    // peace tests do with their papers.
    world.Seconds(0.6f);
    ASSERT_TRUE(world.Click(AIDE + "/Papers/Close"));
    EXPECT_TRUE(Gone());

    EXPECT_EQ(world.session().GetTask(military.id())->state(), BaseTaskState::State::Ready);
    if (GetParam().taskInHand) {
        EXPECT_EQ(world.session().currentTaskId(), held);
        ASSERT_FALSE(world.session().playerTasks().empty());
        EXPECT_EQ(world.session().playerTasks().back(), military.id());
    } else {
        EXPECT_EQ(world.session().currentTaskId(), military.id());
    }
}

INSTANTIATE_TEST_SUITE_P(Hand, AideMilitaryTest,
                         ::testing::Values(MilitaryCase{"EmptyHand", false},
                                           MilitaryCase{"TaskInHand", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button is the last part of the node path to click. The words are the text keys that must
// follow, in that order.
struct WarCase {
    const char* name;
    const char* button;
    std::vector<std::string> words;
};

class AideWarTest : public AideViewTest, public ::testing::WithParamInterface<WarCase> {};

// A veto only adds a page. Signing gives two messages and a veto three, both end with Aide_War,
// and war begins in both cases.
TEST_P(AideWarTest, SigningOrVetoingTheDeclarationLeadsToTheSameWar) {
    const WarContent& war = world.content->GetWars().front();
    world.game.StartWar(war.id());
    ASSERT_TRUE(aide->visible());
    world.Tick(2);
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_WarDeclared"));
    Next();
    // The checks below read the first and third pieces, so the first war in the content needs a
    // description of at least three lines.
    const auto lines = WarContentControl::SplitLines(world.game.ParseString(war.description()));
    EXPECT_TRUE(world.Active(AIDE + "/Papers/War"));
    EXPECT_EQ(world.TextOf(AIDE + "/Papers/War/Paragraph1"), lines[0]);
    EXPECT_EQ(world.TextOf(AIDE + "/Papers/War/Paragraph3"), lines[2]);
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(AIDE + "/Papers/Signature/Buttons"); }, 1));
    world.Seconds(0.6f);
    ASSERT_TRUE(world.Click(AIDE + "/Papers/Signature/Buttons/" + GetParam().button));

    for (const std::string& key : GetParam().words) {
        ASSERT_TRUE(world.RunUntil(
            [&] { return world.Active(BUBBLE) && world.TextOf(BUBBLE + "/Text") == Say(key); }, 6))
            << key;
        EXPECT_FALSE(world.Active(AIDE + "/Papers/War"));
        // War must not begin with the signature or the veto. It is still absent at each message,
        // and only the last dismissal brings it about.
        EXPECT_NE(world.session().warState(), WarState::War);
        world.Seconds(0.4f);
        Next();
    }
    EXPECT_EQ(world.session().warState(), WarState::War);
    EXPECT_EQ(world.session().warTurn(), 1);
    EXPECT_TRUE(Gone());
}

INSTANTIATE_TEST_SUITE_P(Answer, AideWarTest,
                         ::testing::Values(WarCase{"Sign", "Sign", {"Aide_WarDeclaredSign", "Aide_War"}},
                                           WarCase{"Veto",
                                                   "Veto",
                                                   {"Aide_WarDeclaredVeto", "Aide_WarDeclaredVetoOverride",
                                                    "Aide_War"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AideViewTest, ThePeaceTreatyIsReadAndClosedIntoPeace) {
    world.session().setWarState(WarState::War);
    const auto diplomacy = world.content->GetTasks(TaskType::Diplomacy);
    ASSERT_FALSE(diplomacy.empty());
    world.game.EndWar(diplomacy.front()->id());
    ASSERT_TRUE(aide->visible());
    world.Tick(2);
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Peace"));
    Next();
    EXPECT_TRUE(world.Active(AIDE + "/Papers/Peace"));
    EXPECT_EQ(world.TextOf(AIDE + "/Papers/Peace/Content"), Say("Addresses_PeaceTreatyBody"));
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(AIDE + "/Papers/Close"); }, 1));
    world.Seconds(0.6f);
    // Sent while the treaty is open, so it must wait. Once the paper is closed, it takes over the
    // bubble without the aide leaving first.
    EXPECT_FALSE(aide->Show(Text({"Aide_Mail"})));
    ASSERT_TRUE(world.Click(AIDE + "/Papers/Close"));
    // The state is read before the next Tick call: closing the paper is what makes peace, not the
    // aide's exit.
    EXPECT_EQ(world.session().warState(), WarState::Peace);
    world.Tick(2);
    EXPECT_FALSE(world.Active(AIDE + "/Papers/Peace"));
    EXPECT_EQ(world.TextOf(BUBBLE + "/Text"), Say("Aide_Mail"));
    Next();
    EXPECT_TRUE(Gone());
}

// Uses no fixture, because AideViewTest's setup demands a loaded view and here the view must fail
// to load.
TEST(AideViewLayoutTest, AnAideMissingItsBubbleFailsToLoadAndItsMessagesAreDropped) {
    const std::string assets = ScreenWorld::AssetsWithFixtureViews();
    {
        // The inner scope destroys the world before the asset directory it was given is deleted
        // below.
        ScreenWorld world({"AideView"}, assets);
        EXPECT_EQ(world.View<AideView>(), nullptr);
        const auto errors = world.Errors();
        EXPECT_NE(std::find(errors.begin(), errors.end(),
                            "Layout Views/AideView.xml: missing child 'SpeechBubble' under "
                            "'MidCanvas/AideView' for AideView"),
                  errors.end())
            << ::testing::PrintToString(errors);
        // A failed load must leave no half-built nodes behind on the canvas.
        EXPECT_EQ(world.world.Layer(Platform::Canvas::MID).childCount(), 0u);

        // The channel can still be called without a view. It refuses the message and logs that,
        // instead of queueing it for later.
        EXPECT_FALSE(world.game.aide().Show(Text({"Aide_Mail"})));
        EXPECT_FALSE(world.game.aide().visible());
        EXPECT_TRUE(world.world.Logged("Aide message dropped: the aide view is not loaded."));
    }
    std::filesystem::remove_all(assets);
}

TEST(WarContentControlTest, DescriptionsSplitAtEveryLineBreakKeepingEmptyPieces) {
    // A carriage return with its line feed counts as one break, so "one" and "two" are neighbours.
    // The double line feed yields an empty piece between "two" and "three", making five in all.
    EXPECT_EQ(WarContentControl::SplitLines("one\r\ntwo\n\nthree\nfour"),
              (std::vector<std::string>{"one", "two", "", "three", "four"}));
    EXPECT_EQ(WarContentControl::SplitLines("single"), (std::vector<std::string>{"single"}));
}

TEST_F(AideViewTest, AWarWithMoreThanThreeLinesShowsOnlyTheFirstThree) {
    // Four lines for three paragraphs: the third paragraph must hold "Third." alone, with the
    // fourth line dropped and not appended to it.
    const WarContent war("Long", "First.\nSecond.\nThird.\nFourth.");
    aide->Show(std::make_unique<AideWarMessage>(war));
    world.Tick(2);
    Next();
    EXPECT_EQ(world.TextOf(AIDE + "/Papers/War/Paragraph1"), "First.");
    EXPECT_EQ(world.TextOf(AIDE + "/Papers/War/Paragraph3"), "Third.");
}

} // namespace
