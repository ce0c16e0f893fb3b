/*
 * Plays visits to the White House screen in the headless harness and checks what they leave behind
 * in the session, the game events, the sounds, the texts and the layout. Bills and letters go into
 * the mailbox by content id, WhiteHouseDesk works the controls, and the tests then read the view
 * and the GameSession directly. The fixture fixes the issue, the approval and the tutorial flag
 * first, so that approval sums start from a known 50. Parameterized suites cover the thumb
 * combinations, the two stamps and the conditions for saving on leaving.
 */
#include "ScreenWorld.h"
#include "WhiteHouseDesk.h"

#include "content/BillTaskContent.h"
#include "core/BillTaskState.h"
#include "core/DiplomacyTaskState.h"
#include "flow/GameServices.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTree.h"
#include "views/papers/LawProposalControl.h"
#include "views/papers/SignatureControl.h"
#include "views/tasks/AideView.h"
#include "views/tasks/WhiteHouseView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Feedback = LawProposalControl::FeedbackType;
using Desk = WhiteHouseDesk;

// Lines 1, 2 and 4 are good, line 3 is bad.
const std::string BILL = "BillSecurity01";
// A content id for the mailbox and the queue; Desk::LETTER is something else, the node path of the
// paper on the screen.
const std::string LETTER = "Diplomacy01";

// Builds a new world for each test, so mail, approval and played sounds do not carry over from one
// test to the next.
class WhiteHouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = world.View<WhiteHouseView>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `view`
        // without checking it again.
        ASSERT_NE(view, nullptr);
        // Education is not the issue of BILL, so its good lines earn the plain passGood; the
        // agenda test switches to Security to get the other rate.
        world.session().setIssue(IssueType::Education);
        // With the tutorial marked as seen, no hints come up over the bill; the two tutorial tests
        // set the flag back to false before they open it.
        world.session().setHasSeenBillTutorial(true);
        // The starting value behind each expected approval sum below.
        world.session().SetApproval(50, false);
    }
    const Settings::ApprovalModifiers::Bills& Modifiers() const {
        return Game::settings().approvalModifiers.bills;
    }
    // Dereferences the cast directly, so call it only when the session holds BILL as a bill task.
    BillTaskState& Bill() { return *dynamic_cast<BillTaskState*>(world.session().GetTask(BILL)); }
    void Mail(const std::string& id) { world.session().AddMailboxTask(id, true); }
    // Brings the screen to the point where BILL lies ready for thumbs. ASSERT macros return from
    // the enclosing function, which must be void; a failure here leaves this helper, and the
    // calling test carries on after being marked as failed.
    void OpenBill() {
        Mail(BILL);
        ASSERT_TRUE(desk.Enter());
        ASSERT_TRUE(desk.TakePaper());
    }
    // Gives thumbs from the first row down: entry i goes to row i + 1, so {true, true, false,
    // true} presses Up on rows 1, 2 and 4 and Down on row 3. It cannot skip a row, which is why
    // the revised bill with its struck row 3 uses it for two rows and then calls Thumb for row 4.
    void Thumbs(const std::vector<bool>& ups) {
        for (std::size_t i = 0; i < ups.size(); ++i) {
            ASSERT_TRUE(desk.Thumb(static_cast<int>(i) + 1, ups[i]));
        }
    }
    // Finds the first event still waiting to bring BILL back, or null when there is none. Fired
    // events are passed over, so one that has already returned the bill is not taken for a new
    // one.
    const EventState* ReturnEvent() const {
        for (const auto& event : world.game.session().gameEvents()) {
            if (event->type() == GameEventType::TaskEvent && event->contentId() == BILL &&
                !event->hasFired()) {
                return event.get();
            }
        }
        return nullptr;
    }
    bool Queued(const std::string& id) {
        const auto& queue = world.session().playerTasks();
        return std::find(queue.begin(), queue.end(), id) != queue.end();
    }
    float Approval() { return world.session().approvalRating(); }
    std::vector<std::string> ErrorsExcept(const std::string& expected) {
        auto errors = world.Errors();
        errors.erase(std::remove(errors.begin(), errors.end(), expected), errors.end());
        return errors;
    }

    // Must be declared before `desk`, which is built with a reference to it. AideView is loaded
    // too because the full-queue test expects the aide to speak.
    ScreenWorld world{{"WhiteHouseView", "AideView"}};
    WhiteHouseView* view = nullptr;
    Desk desk{world};
};

TEST_F(WhiteHouseTest, VetoingExactlyTheBadLineThenSigningTheRevisedBillIsACorrectSigning) {
    OpenBill();
    EXPECT_EQ(world.TextOf(Desk::LAW + "/Paper/Title"), "Strong Alliances Act");
    Thumbs({true, true, false, true});
    // One thumb down among the four is enough to make this a veto, and it also rules out signing.
    EXPECT_TRUE(view->signatureControl()->vetoButtonEnabled());
    EXPECT_FALSE(view->signatureControl()->signButtonEnabled());

    ASSERT_TRUE(desk.Veto());
    EXPECT_EQ(world.session().badPoliciesVetoed(), 1);
    EXPECT_FLOAT_EQ(Approval(), 50 + Modifiers().vetoBad);
    // Feedback is indexed from 0 while rows count from 1, so row 3 is index 2. The approved lines
    // get no feedback in a veto; only the struck one is judged.
    EXPECT_EQ(view->lawControl()->feedbackAt(2), Feedback::GoodVeto);
    EXPECT_EQ(view->lawControl()->feedbackAt(0), Feedback::None);
    EXPECT_TRUE(world.Played("success_light_18"));
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Verdict/Title"),
              world.game.GetString("WhiteHouse_FeedbackGoodVeto"));
    EXPECT_NE(world.TextOf(Desk::VIEW + "/Verdict/Line").find("without a warrant"), std::string::npos);
    const auto& badLine = world.content->Find<BillTaskContent>(BILL)->policies()[2];
    ASSERT_FALSE(badLine.why().empty());
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Verdict/Why"), badLine.why());
    ASSERT_TRUE(desk.Okay());

    // A partial veto sends the bill away instead of into the player's queue: an event is waiting
    // to return it and the task is already marked as revised.
    const EventState* event = ReturnEvent();
    ASSERT_NE(event, nullptr);
    const Utils::MinMaxInt delay = Game::settings().generalSettings.updatedBillDelay;
    EXPECT_GE(event->time(), static_cast<float>(delay.min));
    // The upper bound is open at max + 1, so a time at or just above max still passes; a delay of
    // 2 to 4 would accept anything from 2 up to, but not including, 5.
    EXPECT_LT(event->time(), static_cast<float>(delay.max) + 1);
    EXPECT_FALSE(Queued(BILL));
    EXPECT_TRUE(Bill().isRevised());

    // Congress sends the revised bill back.
    world.game.ExecuteEvent(*const_cast<EventState*>(event));
    // The event was run by hand above, so the test does not have to play through the delay until
    // its time comes.
    world.session().AddNewMailboxTasks();
    // Closes the screen so that the revised bill is met on a fresh visit, starting again from
    // Enter.
    view->Hide();
    world.Tick(2);
    ASSERT_TRUE(desk.Enter());
    ASSERT_TRUE(desk.TakePaper());
    EXPECT_TRUE(world.Active(Desk::LAW + "/Paper/Revised"));
    EXPECT_TRUE(world.Active(Desk::Printed(3) + "/Strike"));
    // The struck line can no longer be voted on, so its thumbs are gone and only rows 1, 2 and 4
    // are left to judge.
    EXPECT_FALSE(world.Active(Desk::Row(3) + "/Up"));
    EXPECT_FALSE(world.Active(Desk::Row(3) + "/Down"));
    Thumbs({true, true});
    // Two of the three remaining lines are approved, which is not enough; the thumb on row 4
    // completes the set and turns the sign button on.
    EXPECT_FALSE(view->signatureControl()->signButtonEnabled());
    ASSERT_TRUE(desk.Thumb(4, true));
    EXPECT_TRUE(view->signatureControl()->signButtonEnabled());

    ASSERT_TRUE(desk.Sign());
    EXPECT_EQ(world.session().billsSignedCorrectly(), 1);
    EXPECT_EQ(world.session().billsSignedIncorrectly(), 0);
    // The gain from the first visit's veto stays, and the three good lines add passGood each. The
    // struck line adds nothing this time, which the missing feedback at index 2 confirms.
    EXPECT_FLOAT_EQ(Approval(), 50 + Modifiers().vetoBad + 3 * Modifiers().passGood);
    EXPECT_EQ(view->lawControl()->feedbackAt(0), Feedback::GoodSign);
    EXPECT_EQ(view->lawControl()->feedbackAt(2), Feedback::None);
    EXPECT_TRUE(world.Active(Desk::LAW + "/Paper/LawOverlay"));
    EXPECT_TRUE(world.Played("bill_to_law"));
    EXPECT_TRUE(world.Played("writing_fast"));
    ASSERT_TRUE(desk.Okay());
    // Unlike the vetoed bill, a signed one joins the player's queue as a task that is ready to be
    // played.
    EXPECT_TRUE(Queued(BILL));
    EXPECT_EQ(Bill().state(), BaseTaskState::State::Ready);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(WhiteHouseTest, SigningWithTheBadLineKeptIsAnIncorrectSigning) {
    OpenBill();
    Thumbs({true, true, true, true});
    ASSERT_TRUE(desk.Sign());
    // A single bad line makes the whole signing count as incorrect, although the three good lines
    // still earn their approval in the sum below.
    EXPECT_EQ(world.session().billsSignedIncorrectly(), 1);
    EXPECT_EQ(world.session().billsSignedCorrectly(), 0);
    EXPECT_FLOAT_EQ(Approval(), 50 + 3 * Modifiers().passGood + Modifiers().passBad);
    EXPECT_EQ(view->lawControl()->feedbackAt(2), Feedback::BadSign);
    EXPECT_TRUE(world.Played("two_tone_23d"));
    EXPECT_TRUE(world.Played("firework4")) << "the approval stamp comes down";
    ASSERT_TRUE(desk.Okay());
    // An incorrect signing still gives the player the task.
    EXPECT_TRUE(Queued(BILL));
}

TEST_F(WhiteHouseTest, AnAgendaBillEarnsTheAgendaBonusPerGoodLine) {
    // Set before the bill is opened, so that the paper comes up with its agenda mark and the lines
    // are judged at the agenda rate.
    world.session().setIssue(IssueType::Security);
    OpenBill();
    EXPECT_TRUE(world.Active(Desk::LAW + "/Paper/Agenda"));
    Thumbs({true, true, true, true});
    ASSERT_TRUE(desk.Sign());
    // The agenda rate applies to the three good lines only; the bad one still counts as passBad.
    EXPECT_FLOAT_EQ(Approval(), 50 + 3 * Modifiers().passAgendaRelated + Modifiers().passBad);
}

TEST_F(WhiteHouseTest, VetoingEveryLineKillsTheBillForGood) {
    OpenBill();
    Thumbs({false, false, false, false});
    ASSERT_TRUE(desk.Veto());
    EXPECT_EQ(world.session().badPoliciesVetoed(), 1);
    EXPECT_FLOAT_EQ(Approval(), 50 + 3 * Modifiers().vetoGood + Modifiers().vetoBad);
    EXPECT_EQ(view->lawControl()->feedbackAt(0), Feedback::BadVeto);
    ASSERT_TRUE(desk.Okay());
    // With no line left there is nothing to revise, so the task is complete, no event is waiting
    // to bring it back and neither signing counter moves.
    EXPECT_EQ(Bill().state(), BaseTaskState::State::Complete);
    EXPECT_EQ(ReturnEvent(), nullptr);
    EXPECT_FALSE(Queued(BILL));
    EXPECT_EQ(world.session().billsSignedCorrectly() + world.session().billsSignedIncorrectly(), 0);
}

// One set of thumbs on the four lines of BILL, with the button states and the signature state
// expected once they are given.
struct ThumbsCase {
    std::vector<int> thumbs; // 1 up, -1 down, 0 untouched
    bool sign;
    bool veto;
    SignatureControl::State state;
};

class WhiteHouseThumbsTest : public WhiteHouseTest, public ::testing::WithParamInterface<ThumbsCase> {};

TEST_P(WhiteHouseThumbsTest, TheThumbsDecideWhichButtonIsLive) {
    OpenBill();
    // Before the first thumb neither button is live, so what is checked after the loop comes from
    // the thumbs alone.
    EXPECT_FALSE(view->signatureControl()->signButtonEnabled());
    EXPECT_FALSE(view->signatureControl()->vetoButtonEnabled());
    const auto& thumbs = GetParam().thumbs;
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        // A zero leaves the row untouched, which is how the incomplete cases are made.
        if (thumbs[i] != 0) {
            ASSERT_TRUE(desk.Thumb(static_cast<int>(i) + 1, thumbs[i] > 0));
        }
    }
    EXPECT_EQ(view->signatureControl()->signButtonEnabled(), GetParam().sign);
    EXPECT_EQ(view->signatureControl()->vetoButtonEnabled(), GetParam().veto);
    EXPECT_EQ(view->signatureControl()->state(), GetParam().state);
}

// One thumb down makes veto live even with the other lines untouched, as in {0, -1, 0, 0}. Signing
// needs all four up, so {1, 1, 0, 0} leaves both buttons off.
INSTANTIATE_TEST_SUITE_P(
    Rows, WhiteHouseThumbsTest,
    ::testing::Values(ThumbsCase{{1, 1, 1, 1}, true, false, SignatureControl::State::Sign},
                      ThumbsCase{{1, -1, 1, 1}, false, true, SignatureControl::State::Veto},
                      ThumbsCase{{0, -1, 0, 0}, false, true, SignatureControl::State::Veto},
                      ThumbsCase{{1, 1, 0, 0}, false, false, SignatureControl::State::Off},
                      // Down then up on the same line leaves it approved.
                      ThumbsCase{{-1, 1, 1, 1}, false, true, SignatureControl::State::Veto}));

// One of the two stamps under a letter, with the delegate it should record in the task.
struct StampCase {
    const char* name;
    bool inPerson;
    DiplomacyTaskState::SelectedDelegate delegate;
};

class WhiteHouseStampTest : public WhiteHouseTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(WhiteHouseStampTest, AStampedLetterJoinsTheQueueWithItsDelegate) {
    Mail(LETTER);
    ASSERT_TRUE(desk.Enter());
    ASSERT_TRUE(desk.TakePaper());
    EXPECT_TRUE(world.Active(Desk::LETTER));
    EXPECT_EQ(world.TextOf(Desk::LETTER + "/Paper/Greeting"),
              world.game.ParseString(world.game.GetString("Dear_President")));
    ASSERT_TRUE(desk.Stamp(GetParam().inPerson));
    EXPECT_TRUE(world.Played("diplo_stamp"));
    auto* state = dynamic_cast<DiplomacyTaskState*>(world.session().GetTask(LETTER));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->selectedDelegate(), GetParam().delegate);
    EXPECT_EQ(state->state(), BaseTaskState::State::Ready);
    EXPECT_TRUE(Queued(LETTER));
    EXPECT_FALSE(world.Active(Desk::LETTER));
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// The last argument builds the test name from the case, so each name must be unique and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Offices, WhiteHouseStampTest,
    ::testing::Values(StampCase{"InPerson", true, DiplomacyTaskState::SelectedDelegate::President},
                      StampCase{"Delegate", false, DiplomacyTaskState::SelectedDelegate::SecretaryOfState}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WhiteHouseTest, LeavingAndComingBackKeepsTheMailboxAsTheSessionHoldsIt) {
    Mail(LETTER);
    Mail(BILL);
    Mail("Diplomacy02");
    ASSERT_TRUE(desk.Enter());
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Mailbox/Unread"), "3 UNREAD");
    // The animator's count and the printed text are separate outputs of the same mailbox; both are
    // checked here and again after the return.
    EXPECT_EQ(view->animator()->GetInteger("MailCount"), 3);
    ASSERT_TRUE(desk.TakePaper());
    // The stamp takes the oldest letter out of the mailbox, so the next visit must show 2 and keep
    // the other two in the order they were mailed.
    ASSERT_TRUE(desk.Stamp(false));
    ASSERT_TRUE(world.Click(Desk::LEAVE));
    world.Tick(2);
    EXPECT_FALSE(view->visible());

    ASSERT_TRUE(desk.Enter());
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Mailbox/Unread"), "2 UNREAD");
    EXPECT_EQ(view->animator()->GetInteger("MailCount"), 2);
    EXPECT_EQ(world.session().mailboxQueue(), (GameSession::IdList{BILL, "Diplomacy02"}));
    ASSERT_TRUE(desk.TakePaper());
    // Papers are taken from the front of the mailbox: the letter went first, so the bill is next.
    EXPECT_EQ(view->currentContentId(), BILL);
}

TEST_F(WhiteHouseTest, SevenLettersDrawFiveAndCountSeven) {
    for (int i = 1; i <= 7; ++i) {
        Mail("Diplomacy0" + std::to_string(i));
    }
    ASSERT_TRUE(desk.Enter());
    // The drawn envelopes stop at 5 while the text goes on counting, so seven letters give a
    // MailCount of 5 and "7 UNREAD".
    EXPECT_EQ(view->animator()->GetInteger("MailCount"), 5);
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Mailbox/Unread"), "7 UNREAD");
    EXPECT_TRUE(world.Active(Desk::ENVELOPE + "/Letters/Envelope5"));
}

TEST_F(WhiteHouseTest, AnEmptyMailboxOffersNoPaperButLetsThePlayerLeave) {
    ASSERT_TRUE(desk.Enter());
    // Both ways of taking a paper, the button and the envelope, are off when there is nothing to
    // take.
    EXPECT_FALSE(view->mainControls().buttonNextMessage->interactable());
    EXPECT_FALSE(view->mainControls().buttonEnvelope->interactable());
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Mailbox/Unread"), "0 UNREAD");
    ASSERT_TRUE(world.Click(Desk::LEAVE));
    world.Tick(2);
    EXPECT_FALSE(view->visible());
}

TEST_F(WhiteHouseTest, AFullQueueKeepsThePaperInTheMailbox) {
    for (const char* id :
         {"BillKids01", "BillSecurity02", "BillSecurity03", "Diplomacy03", "Diplomacy04", "Diplomacy05"}) {
        world.session().AddPlayerTask(id, -1);
    }
    // Checks the set-up: the six queued tasks must have pushed the free slots down to -2 or lower,
    // or the test stops before it tries to take a paper.
    ASSERT_LE(world.session().GetAvailableSlots(BILL), -2);
    Mail(BILL);
    ASSERT_TRUE(desk.Enter());
    // A plain click instead of TakePaper, which would wait for a paper that does not come and
    // return false after its three seconds.
    ASSERT_TRUE(world.Click(Desk::NEXT));
    world.Seconds(1);
    EXPECT_TRUE(world.Logged("Player queue is full!"));
    // The refused bill must neither be lost nor move to the queue.
    EXPECT_EQ(world.session().mailboxQueue(), GameSession::IdList{BILL});
    EXPECT_FALSE(world.Active(Desk::LAW));
    EXPECT_FALSE(view->mainControls().buttonNextMessage->interactable());
    EXPECT_TRUE(view->mainControls().buttonLeave->interactable());
}

TEST_F(WhiteHouseTest, AQueueFilledByThePaperSendsThePlayerOutAndTheAideExplainsOnceTheClockRuns) {
    for (const char* id : {"BillKids01", "BillSecurity02", "BillSecurity03"}) {
        world.session().AddPlayerTask(id, -1);
    }
    Mail(LETTER);
    Mail(BILL);
    ASSERT_TRUE(desk.Enter());
    ASSERT_TRUE(desk.TakePaper());
    // The stamped letter becomes the fourth task in the queue beside the three added above, which
    // uses up the last free slot.
    ASSERT_TRUE(desk.Stamp(true));
    ASSERT_LE(world.session().GetAvailableSlots(BILL), 0);
    world.Tick(2);
    // Nobody pressed Leave and the bill is still in the mailbox: the full queue alone closes the
    // screen.
    EXPECT_FALSE(view->visible());
    auto* aide = world.View<AideView>();
    // The aide stays away while no turn is running; her message about the full queue appears only
    // after the clock has started.
    EXPECT_FALSE(aide->visible());
    world.StartTimedTurn();
    world.Tick(2);
    EXPECT_TRUE(aide->visible());
    EXPECT_EQ(world.TextOf("MidCanvas/AideView/SpeechBubble/Text"), world.game.GetString("Aide_QueueFull"));
}

TEST_F(WhiteHouseTest, TheBillTutorialShowsOnTheFirstBillOnly) {
    // Has to come before OpenBill, because the hints start when the first bill is on the desk.
    world.session().setHasSeenBillTutorial(false);
    OpenBill();
    world.Seconds(1.2f);
    // The flag is already set while the first hint is up, before any thumb has been given.
    EXPECT_TRUE(world.session().hasSeenBillTutorial());
    EXPECT_TRUE(world.Active(Desk::VIEW + "/Tutorial/Thumbs"));
    ASSERT_TRUE(desk.Thumb(1, true));
    world.Tick(2);
    EXPECT_TRUE(world.Active(Desk::VIEW + "/Tutorial/Sign"));
    for (int row = 2; row <= 4; ++row) {
        ASSERT_TRUE(desk.Thumb(row, true));
    }
    // Clicks without Desk::Sign, which would wait for the judging; the hints have to be gone two
    // frames after the click.
    ASSERT_TRUE(world.Click(Desk::SIGN));
    world.Tick(2);
    EXPECT_FALSE(world.Active(Desk::VIEW + "/Tutorial"));
}

// A hint's pointer sticks out of the side of its bubble that faces the control the hint is about, and
// lines up with that control.
::testing::AssertionResult PointsAt(const ScreenWorld& world, const std::string& hint,
                                    const std::string& target) {
    const Platform::Node* bubble = world.world.harness.Find(hint);
    const Platform::Node* pointer = world.world.harness.Find(hint + "/Pointer");
    const Platform::Node* control = world.world.harness.Find(target);
    // Only the bubble itself must be active here. The control needs to exist, and its place is
    // judged by its bounds below.
    if (bubble == nullptr || control == nullptr || !world.Active(hint)) {
        return ::testing::AssertionFailure() << hint << " or " << target << " is not shown";
    }
    if (pointer == nullptr || !pointer->activeInHierarchy()) {
        return ::testing::AssertionFailure() << hint << " shows no pointer";
    }
    // Screen bounds put the three nodes in one coordinate space whatever their parents are. y
    // grows downwards, so a smaller y is nearer the top.
    const Platform::Rect b = Platform::UiTree::ScreenBounds(*bubble);
    const Platform::Rect p = Platform::UiTree::ScreenBounds(*pointer);
    const Platform::Rect t = Platform::UiTree::ScreenBounds(*control);
    const float middleX = p.x + p.width / 2;
    const float middleY = p.y + p.height / 2;
    // For a bubble at x 100 with width 200 and a pointer at x 290 with width 30, the right side
    // gives 320 - 300 = 20 and the left 100 - 290 = -190. A positive `out` means that the pointer
    // crosses that edge.
    const struct Side {
        const char* name;
        float out;      // how far the pointer sticks out on that side
        bool facing;    // the control lies beyond that side
        float along;    // the pointer's middle along that side
        float from, to; // the control's span along that side
    } sides[] = {
        {"left", b.x - p.x, t.x + t.width <= b.x, middleY, t.y, t.y + t.height},
        {"right", p.x + p.width - (b.x + b.width), t.x >= b.x + b.width, middleY, t.y, t.y + t.height},
        {"top", b.y - p.y, t.y + t.height <= b.y, middleX, t.x, t.x + t.width},
        {"bottom", p.y + p.height - (b.y + b.height), t.y >= b.y + b.height, middleX, t.x, t.x + t.width},
    };
    // The side with the largest overhang is taken as the pointer's direction. In the example above
    // that is the right with 20, as long as the pointer does not reach further past the top or
    // bottom.
    const Side& side = *std::max_element(std::begin(sides), std::end(sides),
                                         [](const Side& a, const Side& c) { return a.out < c.out; });
    // A pointer that only touches the edge has an overhang of 0 and counts as inside.
    if (side.out <= 0) {
        return ::testing::AssertionFailure() << hint << "'s pointer stays inside its bubble";
    }
    // Both must hold: the control lies wholly beyond the chosen edge, and the pointer's middle
    // falls within the control's span. For the right side a middle at y 60 fits a control from y
    // 40 to 80, but not one from y 70 to 110.
    if (!side.facing || side.along < side.from || side.along > side.to) {
        return ::testing::AssertionFailure()
               << hint << "'s pointer sticks out on the " << side.name << " at " << side.along
               << ", not towards " << target << " (" << side.from << " to " << side.to << ")";
    }
    return ::testing::AssertionSuccess();
}

// The first hint points at the first line's thumbs; once a thumb is given, the second points at the
// sign button.
TEST_F(WhiteHouseTest, EachBillTutorialHintPointsAtWhatItIsAbout) {
    world.session().setHasSeenBillTutorial(false);
    OpenBill();
    world.Seconds(1.5f);
    EXPECT_TRUE(PointsAt(world, Desk::VIEW + "/Tutorial/Thumbs", Desk::Row(1)));
    // The hints come one at a time; the second waits for the first thumb, which also takes the
    // first one away.
    EXPECT_FALSE(world.Active(Desk::VIEW + "/Tutorial/Sign"));
    ASSERT_TRUE(desk.Thumb(1, true));
    world.Seconds(0.5f);
    EXPECT_FALSE(world.Active(Desk::VIEW + "/Tutorial/Thumbs"));
    EXPECT_TRUE(PointsAt(world, Desk::VIEW + "/Tutorial/Sign", Desk::SIGN));
}

// The paper prints a ruled row with its thumbs box for each line of the bill and leaves the rest of
// the sheet blank; each row's thumbs sit on its box.
TEST_F(WhiteHouseTest, ABillShowsOneRuledRowAndThumbsBoxPerLineAndNoMore) {
    OpenBill();
    struct Case {
        const char* bill;
        int lines;
    };
    // The first bill is the one already on the desk; the others have fewer and more lines, so rows
    // must both disappear and come back as the content changes.
    const Case cases[] = {{"BillSecurity01", 4}, {"BillSecurity02", 3}, {"BillHealth01", 5}};
    for (const Case& c : cases) {
        const auto* bill = world.content->Find<BillTaskContent>(c.bill);
        ASSERT_NE(bill, nullptr);
        // Ties the table to the shipped content: if a bill gains or loses a line, the test stops
        // here instead of failing row by row.
        ASSERT_EQ(bill->policies().size(), static_cast<std::size_t>(c.lines));
        // Puts the bill straight onto the paper without going through the mailbox; the tick after
        // it lets the rows update before they are read.
        view->lawControl()->SetContent(*bill);
        world.Tick();
        // Runs over all the rows the control has, not just the printed ones, so a leftover from a
        // longer bill is caught. With three lines, row 4 must show neither ruling nor thumb.
        for (int row = 1; row <= view->lawControl()->voteCount(); ++row) {
            const bool printed = row <= c.lines;
            const std::string ruling = Desk::Printed(row) + "/Ruling";
            EXPECT_EQ(world.Active(ruling), printed) << c.bill << " row " << row;
            EXPECT_EQ(world.Active(Desk::Row(row) + "/Up"), printed) << c.bill << " row " << row;
            if (!printed) {
                continue;
            }
            const Platform::Rect box = Platform::UiTree::ScreenBounds(*world.world.harness.Find(ruling));
            for (const char* thumb : {"/Up", "/Down"}) {
                const Platform::Rect drawn =
                    Platform::UiTree::ScreenBounds(*world.world.harness.Find(Desk::Row(row) + thumb));
                // Only the middle of each thumb has to lie in the box, so the drawing may reach
                // over its edge.
                EXPECT_TRUE(box.Contains({drawn.x + drawn.width / 2, drawn.y + drawn.height / 2}))
                    << c.bill << " row " << row << thumb;
            }
        }
    }
}

TEST_F(WhiteHouseTest, ASecondClickOnSignDoesNothing) {
    OpenBill();
    Thumbs({true, true, true, true});
    int clicks = 0;
    auto counted = view->signatureControl()->onSignClick.Subscribe([&clicks] { ++clicks; });
    // Pressed directly and with no frame in between, so the second press arrives before an
    // animation or update could have switched the button off.
    view->signatureControl()->signButton()->Press();
    view->signatureControl()->signButton()->Press();
    EXPECT_EQ(clicks, 1);
}

// The same flows with the keyboard only: Tab and the arrows reach every control, Enter and Space
// press it, Escape leaves.
TEST_F(WhiteHouseTest, AVetoAndARevisedSigningPlayWithTheKeyboardAlone) {
    // The fixture's desk uses the mouse, so this test calls TabTo and KeyPress itself;
    // Desk::TakePaper or Desk::Veto would click.
    Mail(BILL);
    ASSERT_TRUE(desk.Enter());
    ASSERT_TRUE(desk.TabTo(Desk::NEXT));
    world.world.Key(Platform::Key::Enter);
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(Desk::LAW); }, 3));
    // The paper is active as soon as it starts to come in; the extra time lets it settle before
    // the thumbs are used.
    world.Seconds(0.6f);
    for (int row = 1; row <= 4; ++row) {
        ASSERT_TRUE(desk.KeyPress(Desk::Row(row) + (row == 3 ? "/Down" : "/Up"), Platform::Key::Space));
    }
    // Row 3 is index 2 here as well.
    EXPECT_TRUE(view->lawControl()->IsPolicyVetoed(2));
    ASSERT_TRUE(desk.KeyPress(Desk::VETO));
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(Desk::OKAY); }, 40));
    EXPECT_EQ(world.session().badPoliciesVetoed(), 1);
    ASSERT_TRUE(desk.KeyPress(Desk::OKAY));
    ASSERT_TRUE(desk.MailboxBack());
    ASSERT_NE(ReturnEvent(), nullptr);

    world.game.ExecuteEvent(*const_cast<EventState*>(ReturnEvent()));
    world.session().AddNewMailboxTasks();
    // The mailbox is showing again, so Escape works as the leave button does; with a paper open it
    // would do nothing.
    world.world.Key(Platform::Key::Escape);
    world.Tick(2);
    ASSERT_FALSE(view->visible());
    ASSERT_TRUE(desk.Enter());
    // The first visit took its paper with the next button, this one takes it with the envelope, so
    // both are shown to work from the keyboard.
    ASSERT_TRUE(desk.KeyPress(Desk::ENVELOPE));
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(Desk::LAW); }, 3));
    world.Seconds(0.6f);
    // The arrows go to the nearest control in their direction: down the column of thumbs.
    ASSERT_TRUE(desk.TabTo(Desk::Row(1) + "/Up"));
    world.world.Key(Platform::Key::Space);
    world.world.Key(Platform::Key::Down);
    // Space gave the thumb without moving the focus, so Down starts from row 1 and lands on the
    // same thumb one row below.
    EXPECT_TRUE(desk.Focused(Desk::Row(2) + "/Up"));
    world.world.Key(Platform::Key::Space);
    ASSERT_TRUE(desk.KeyPress(Desk::Row(4) + "/Up", Platform::Key::Space));
    ASSERT_TRUE(desk.KeyPress(Desk::SIGN));
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(Desk::OKAY); }, 40));
    EXPECT_EQ(world.session().billsSignedCorrectly(), 1);
    // Okay was pressed with Enter on the first visit and with Space here, so both keys are
    // covered.
    ASSERT_TRUE(desk.KeyPress(Desk::OKAY, Platform::Key::Space));
    ASSERT_TRUE(desk.MailboxBack());
    EXPECT_TRUE(Queued(BILL));
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(WhiteHouseTest, ALetterIsStampedWithTheKeyboardAlone) {
    Mail(LETTER);
    ASSERT_TRUE(desk.Enter());
    ASSERT_TRUE(desk.KeyPress(Desk::NEXT));
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(Desk::LETTER); }, 3));
    world.Seconds(0.6f);
    ASSERT_TRUE(desk.KeyPress(Desk::SECRETARY, Platform::Key::Space));
    ASSERT_TRUE(desk.MailboxBack());
    auto* state = dynamic_cast<DiplomacyTaskState*>(world.session().GetTask(LETTER));
    EXPECT_EQ(state->selectedDelegate(), DiplomacyTaskState::SelectedDelegate::SecretaryOfState);
    EXPECT_TRUE(Queued(LETTER));
}

TEST_F(WhiteHouseTest, EscapeLeavesOnlyWhereTheLeaveButtonWould) {
    OpenBill();
    // The bill is still undecided, so the key must not close the screen or put the paper away.
    world.world.Key(Platform::Key::Escape);
    world.Tick(2);
    EXPECT_TRUE(view->visible());
    EXPECT_TRUE(world.Active(Desk::LAW));
}

// Stands in for the platform services and keeps what the game sends them, so a test can count the
// saves and compare the statistics.
class RecordingServices : public GameServices {
public:
    void Save(GameSession&, std::function<void()> onSuccess, std::function<void()>) override {
        ++saves;
        // Reports success at once and inside the call, so whatever the game does after a save runs
        // without waiting. The failure callback is not used.
        onSuccess();
    }
    bool isUserLoggedIn() const override { return signedIn; }
    void SetStatistic(const std::string& name, const std::string& value) override {
        statistics.push_back(name + " " + value);
    }

    bool signedIn = false;
    int saves = 0;
    std::vector<std::string> statistics;
};

// One visit: whether a letter is stamped and whether the user is signed in, then the saves
// expected and whether statistics are sent.
struct LeaveCase {
    const char* name;
    bool handled;
    bool signedIn;
    int saves;
    bool reports;
};

class WhiteHouseLeaveTest : public WhiteHouseTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // `services` belongs to this derived fixture and is destroyed before the world in the base, so
    // the game has to let go of the pointer first.
    void TearDown() override { world.game.setServices(nullptr); }
    RecordingServices services;
};

TEST_P(WhiteHouseLeaveTest, LeavingSavesAndReportsOnlyWhenAPaperWasHandled) {
    world.game.setServices(&services);
    services.signedIn = GetParam().signedIn;
    Mail(LETTER);
    ASSERT_TRUE(desk.Enter());
    // Checked before and after the paper is taken, which ties the sound to the paper and not to
    // entering the screen.
    EXPECT_FALSE(world.Played("paperswish07"));
    const auto& general = Game::settings().generalSettings;
    EXPECT_FLOAT_EQ(world.game.targetMusicVolume(), general.buildingMusicVolume) << "the music dips inside";
    if (GetParam().handled) {
        ASSERT_TRUE(desk.TakePaper());
        EXPECT_TRUE(world.Played("paperswish07"));
        ASSERT_TRUE(desk.Stamp(false));
    }
    ASSERT_TRUE(world.Click(Desk::LEAVE));
    world.Tick(2);
    // The target volume is back at full two frames after leaving, before the save is checked.
    EXPECT_FLOAT_EQ(world.game.targetMusicVolume(), 1);
    // Gives the exit time to run its course; the services are read only after it.
    world.Seconds(2.2f);
    EXPECT_EQ(services.saves, GetParam().saves);
    // A letter touches none of the bill counters, so they are sent as 0. Each entry is name,
    // space, value, and the comparison also fixes their order.
    const std::vector<std::string> reported{"Bills Signed Correctly 0", "Bills Signed Incorrectly 0",
                                            "Bad Policy Lines Vetoed 0"};
    EXPECT_EQ(services.statistics, GetParam().reports ? reported : std::vector<std::string>{});
}

// Stamping a paper is what triggers the save, signed in or not. Statistics need both the stamp and
// a signed-in user, so the second case saves once but reports nothing.
INSTANTIATE_TEST_SUITE_P(Visits, WhiteHouseLeaveTest,
                         ::testing::Values(LeaveCase{"HandledSignedIn", true, true, 1, true},
                                           LeaveCase{"HandledSignedOut", true, false, 1, false},
                                           LeaveCase{"NothingHandled", false, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
