/*
 * Drives complete White House visits through the game's real screens and checks the session they
 * leave behind. A shared fixture loads the map, sets the session to a known state and offers steps
 * that act by mouse or keyboard and report failure as false. Each test calls Begin first, since
 * the desk helper and the view pointers are unset until then. Papers go into the session's mailbox
 * or the President's hand, the steps play them through, and the tests compare approval, counters,
 * queues and task states. Waits poll a condition up to a limit, so a step that gets stuck fails
 * instead of hanging.
 */
#include "ScreenWorld.h"
#include "WhiteHouseDesk.h"

#include "content/BillTaskContent.h"
#include "core/BillTaskState.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "views/hud/CurrentTaskControl.h"
#include "views/hud/HudView.h"
#include "views/map/GameplayView.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/WhiteHouseView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <tuple>
#include <utility>

// Whole visits of the shipped game: the President walks from the map into the White House, reads and
// decides, leaves, and walks on with the paper in hand, with the mouse or with the keyboard alone.
namespace {

using Input = WhiteHouseDesk::Input;
using Desk = WhiteHouseDesk;

// Scene paths are joined by plain concatenation: this one and the department path end in a slash
// and need a child name, while the aide and verdict paths are used as they are.
const std::string OBJECTS = "BackCanvas/GameplayView/Map/Content/Board/Objects/";
const std::string DEPARTMENT = "MidCanvas/DelegationView/";
const std::string AIDE_NEXT = "MidCanvas/AideView/SpeechBubble/Next";
const std::string VERDICT = Desk::VIEW + "/Verdict";

// Serves as a suffix of parameterized test names, where GoogleTest takes only letters, digits and
// underscores.
std::string InputName(Input input) {
    return input == Input::Mouse ? "Mouse" : "Keyboard";
}

// The map of turn 1 with every building open and no scheduled events, the HUD and every screen a
// visit reaches over it.
class WhiteHouseVisit : public ::testing::Test {
protected:
    // Returns void because ASSERT macros need it; the steps below return bool instead, so that the
    // test itself can assert on them. The two views are looked up only after the map has loaded,
    // and the session is filled before the turn resumes.
    void Begin(Input in) {
        input = in;
        desk = std::make_unique<Desk>(world, in);
        ASSERT_TRUE(world.world.LoadBatch(Platform::Canvas::BACK, {"GameplayView"}));
        house = world.View<WhiteHouseView>();
        hud = world.View<HudView>();
        ASSERT_NE(house, nullptr);
        ASSERT_NE(hud, nullptr);
        GameSession& session = world.session();
        session.setCurrentTurn(1);
        session.setHasSeenBillTutorial(true);
        session.setIssue(IssueType::Education);
        session.SetApproval(50, false);
        world.game.screens().PlaceAvatarAtWhiteHouse();
        world.game.ResumeTurn(1, 0);
        world.Seconds(0.5f);
        // The first error is read only when the assertion fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(world.Errors().empty()) << world.Errors().front();
    }
    // Runs before the fixture's members are destroyed, so the world is still there to unload the
    // map and tick once more.
    void TearDown() override {
        world.world.views->UnloadViews({"GameplayView"});
        world.Tick();
    }

    GameSession& session() { return world.session(); }
    bool Clock() { return world.game.turnTimer().active(); }
    // Looks in the player's task queue, which is separate from the mailbox queue that AwaitRevised
    // polls.
    bool Queued(const std::string& id) {
        const auto& queue = session().playerTasks();
        return std::find(queue.begin(), queue.end(), id) != queue.end();
    }
    // A missing node, a hidden one or one without a button counts as not live rather than as an
    // error, so this can be polled before the screen has appeared.
    bool Live(const std::string& path) {
        Platform::Node* node = world.world.harness.Find(path);
        auto* button = node != nullptr ? node->GetComponent<Platform::Button>() : nullptr;
        return node != nullptr && node->activeInHierarchy() && button != nullptr && button->interactable();
    }

    // Clicks the building, or tabs to it on the map and presses Enter.
    bool WalkTo(const std::string& building) {
        // The keyboard addresses the building's own node, the mouse its Picture child.
        if (input == Input::Keyboard) {
            return desk->KeyPress(OBJECTS + building);
        }
        return world.Click(OBJECTS + building + "/Picture");
    }
    bool EnterWhiteHouse() {
        if (!WalkTo("WhiteHouse")) {
            return false;
        }
        // Being visible is not enough: the Leave button must also accept input, or a step taken
        // right after could come too early.
        const bool open = world.RunUntil(
            [this] { return house->visible() && house->mainControls().buttonLeave->interactable(); }, 20);
        world.Seconds(0.6f);
        return open;
    }
    // Out of a screen and back on the map with the clock running and the buildings clickable again.
    bool BackOnTheMap() {
        // Both conditions must hold at once, because the map can count as reached only when its
        // clock is running too.
        if (!world.RunUntil([this] { return world.View<GameplayView>()->visible() && Clock(); }, 10)) {
            return false;
        }
        world.Seconds(1);
        return true;
    }
    bool LeaveWhiteHouse() { return desk->Leave() && BackOnTheMap(); }

    // Takes the next paper of the mailbox, which must be the bill.
    bool ReadBill(const std::string& id) { return desk->TakePaper() && house->currentContentId() == id; }
    // Marks the live rows in order: '+' thumb up, '-' thumb down.
    bool Mark(const std::string& marks) {
        // Rows that are not active are skipped without using up a mark, so the marks follow the
        // live rows and not the row numbers. With "+" and only row 2 live, row 1 is passed over
        // and row 2 gets the thumb up. The scan stops with a failure after row 10, so too many
        // marks cannot loop forever.
        std::size_t next = 0;
        for (int row = 1; next < marks.size(); ++row) {
            if (row > 10) {
                ADD_FAILURE() << "fewer live rows than marks " << marks;
                return false;
            }
            if (world.Active(Desk::Row(row) + "/Up") && !desk->Thumb(row, marks[next++] == '+')) {
                return false;
            }
        }
        return true;
    }
    // Signs when every mark is up, else vetoes; records each line the verdict shows while the lines
    // are judged, and okays the judged paper.
    bool Decide(const std::string& marks) {
        // One '-' anywhere is enough to veto: "++--" vetoes, "++" signs.
        const bool sign = marks.find('-') == std::string::npos;
        if (!desk->Press(sign ? Desk::SIGN : Desk::VETO)) {
            return false;
        }
        const bool judged = world.RunUntil(
            [this] {
                // This condition is polled again and again while a line is on show; the set keeps
                // one copy of each line and reason. It is not cleared between readings, so it
                // covers both.
                if (world.Active(VERDICT + "/Why")) {
                    verdicts.insert({world.TextOf(VERDICT + "/Line"), world.TextOf(VERDICT + "/Why")});
                }
                return world.Active(Desk::OKAY);
            },
            40);
        return judged && desk->Okay();
    }
    // Finds the pending event that will bring this paper back, skipping events that have already
    // fired. The pointer is borrowed from the session; null means that no return is scheduled.
    const EventState* ReturnOf(const std::string& id) const {
        for (const auto& event : world.game.session().gameEvents()) {
            if (event->type() == GameEventType::TaskEvent && event->contentId() == id && !event->hasFired()) {
                return event.get();
            }
        }
        return nullptr;
    }
    // Runs the clock on the map until Congress sends the vetoed bill back to the mailbox.
    bool AwaitRevised(const std::string& id) {
        const EventState* event = ReturnOf(id);
        if (event == nullptr) {
            return false;
        }
        // Jumps to half a second before the event, so the bill arrives through the running clock
        // without waiting out the turn.
        world.game.turnTimer().setTime(event->time() - 0.5f);
        return world.RunUntil(
            [this, &id] {
                const auto& mail = session().mailboxQueue();
                return std::find(mail.begin(), mail.end(), id) != mail.end();
            },
            3);
    }
    // Presses through the aide's messages.
    void AnswerAide() {
        // Stops after five messages, so an aide who never finishes cannot hang the test. The ticks
        // after each press let the screen change before the next check.
        for (int messages = 0; messages < 5 && world.Active(AIDE_NEXT); ++messages) {
            ASSERT_TRUE(desk->Press(AIDE_NEXT));
            world.Tick(2);
        }
    }

    // Declared before the desk, which is built on it, so that the desk is destroyed first.
    ScreenWorld world{{"DelegationView", "DiplomacyCutsceneView", "HudView", "HelpView", "AideView",
                       "WhiteHouseView", "OverlayView"}};
    Input input = Input::Mouse;
    std::unique_ptr<Desk> desk;
    WhiteHouseView* house = nullptr;
    HudView* hud = nullptr;
    // Each line the verdict showed with its reason.
    std::set<std::pair<std::string, std::string>> verdicts;
};

// Lines 1 and 2 are good, lines 3 and 4 are bad; its issue is Health.
const std::string BILL = "BillHealth04";

// One bill scenario with the outcome expected after its last reading. The modifier counts are
// written out by hand instead of being worked out from the marks, so the test does not repeat the
// game's rules.
struct BillCase {
    const char* name;
    IssueType issue;
    // One mark per live row; a revised reading follows when the first vetoes only some lines.
    std::string first;
    // Empty when there is no second reading, either because the bill was signed at once or because
    // it was vetoed whole.
    std::string revised;
    int signedCorrectly;
    int signedIncorrectly;
    int badLinesVetoed;
    // How many lines earned each bill modifier, over both readings.
    int passGood, passAgenda, passBad, vetoGood, vetoBad;
    BaseTaskState::State state;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const BillCase& c, std::ostream* os) {
    *os << c.name;
}

class WhiteHouseBillVisit : public WhiteHouseVisit,
                            public ::testing::WithParamInterface<std::tuple<BillCase, Input>> {};

// Adds up the approval won or lost in each reading and compares it with the bill modifiers from
// the game's settings, then checks counters, task state and queue.
TEST_P(WhiteHouseBillVisit, ABillIsJudgedLineByLineAsTheRulesSay) {
    const auto& [c, in] = GetParam();
    Begin(in);
    // Replaces the Education issue that Begin sets, which decides whether this Health bill's good
    // lines earn the agenda modifier or the plain one.
    session().setIssue(c.issue);
    session().AddMailboxTask(BILL, true);
    float judged = 0;

    ASSERT_TRUE(EnterWhiteHouse());
    EXPECT_FALSE(Clock()) << "the clock waits while the President is inside";
    ASSERT_TRUE(ReadBill(BILL));
    // Measured around each reading separately, so approval that changes on the map between two
    // visits stays out of the sum.
    float before = session().approvalRating();
    ASSERT_TRUE(Mark(c.first));
    ASSERT_TRUE(Decide(c.first));
    judged += session().approvalRating() - before;

    if (!c.revised.empty()) {
        EXPECT_FALSE(Queued(BILL)) << "a vetoed bill goes back to Congress";
        ASSERT_TRUE(LeaveWhiteHouse());
        ASSERT_TRUE(AwaitRevised(BILL));
        ASSERT_TRUE(EnterWhiteHouse());
        ASSERT_TRUE(ReadBill(BILL));
        EXPECT_TRUE(world.Active(Desk::LAW + "/Paper/Revised"));
        before = session().approvalRating();
        ASSERT_TRUE(Mark(c.revised));
        ASSERT_TRUE(Decide(c.revised));
        judged += session().approvalRating() - before;
    }

    const auto& bills = Game::settings().approvalModifiers.bills;
    EXPECT_FLOAT_EQ(judged,
                    static_cast<float>(c.passGood * bills.passGood + c.passAgenda * bills.passAgendaRelated +
                                       c.passBad * bills.passBad + c.vetoGood * bills.vetoGood +
                                       c.vetoBad * bills.vetoBad));
    EXPECT_EQ(session().billsSignedCorrectly(), c.signedCorrectly);
    EXPECT_EQ(session().billsSignedIncorrectly(), c.signedIncorrectly);
    EXPECT_EQ(session().badPoliciesVetoed(), c.badLinesVetoed);
    EXPECT_EQ(session().GetTask(BILL)->state(), c.state);
    EXPECT_EQ(Queued(BILL), c.state == BaseTaskState::State::Ready) << "a signed bill waits to be delegated";
    if (c.state == BaseTaskState::State::Complete) {
        EXPECT_EQ(ReturnOf(BILL), nullptr) << "a bill vetoed whole never comes back";
    }
    // Every bad line, kept or vetoed, told the student why it was bad in the writers' own words.
    for (const auto& policy : world.content->Find<BillTaskContent>(BILL)->policies()) {
        // The verdict shows the line in curly quotes but the reason without them, so the expected
        // pair is built the same way.
        if (policy.type() == BillTaskContent::Policy::Type::Bad) {
            EXPECT_EQ(verdicts.count({"\u201C" + policy.content() + "\u201D", policy.why()}), 1u)
                << policy.content();
        }
    }
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

using State = BaseTaskState::State;

// Five cases times two inputs give ten tests. In the "-+--" then "+" case, one good line is vetoed
// (vetoGood 1), two bad ones are vetoed (vetoBad 2) and the remaining good line passes (passGood
// 1). It still counts as signed incorrectly, although no bad line is left in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhiteHouseBillVisit,
    ::testing::Combine(::testing::Values(BillCase{"EveryBadLineVetoedThenSigned", IssueType::Education,
                                                  "++--", "++", 1, 0, 2, 2, 0, 0, 0, 2, State::Ready},
                                         BillCase{"AnAgendaBillCleanedThenSigned", IssueType::Health, "++--",
                                                  "++", 1, 0, 2, 0, 2, 0, 0, 2, State::Ready},
                                         BillCase{"BadLinesKept", IssueType::Education, "++++", "", 0, 1, 0,
                                                  2, 0, 2, 0, 0, State::Ready},
                                         BillCase{"AGoodLineVetoedWithTheBadOnes", IssueType::Education,
                                                  "-+--", "+", 0, 1, 2, 1, 0, 0, 1, 2, State::Ready},
                                         BillCase{"TheWholeBillVetoed", IssueType::Education, "----", "", 0,
                                                  0, 2, 0, 0, 0, 2, 2, State::Complete}),
                       ::testing::Values(Input::Mouse, Input::Keyboard)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + InputName(std::get<1>(info.param));
    });

// One letter, the stamp it gets, the building that handles it, and the diplomacy counters expected
// at the end.
struct LetterCase {
    const char* name;
    const char* letter;
    bool inPerson;
    // Where the paper in hand is taken after the White House.
    const char* building;
    int correct;
    int incorrect;
    int asPresident;
};

void PrintTo(const LetterCase& c, std::ostream* os) {
    *os << c.name;
}

class WhiteHouseLetterVisit : public WhiteHouseVisit,
                              public ::testing::WithParamInterface<std::tuple<LetterCase, Input>> {};

// Follows one letter from mailbox to stamp, into the President's hand, through the department's
// delegation and out past the newspaper. The counters are read only after the hand is empty and
// the department can be left.
TEST_P(WhiteHouseLetterVisit, TheStampedOfficeDecidesHowTheLetterEnds) {
    const auto& [c, in] = GetParam();
    Begin(in);
    session().AddMailboxTask(c.letter, true);
    ASSERT_TRUE(EnterWhiteHouse());
    ASSERT_TRUE(desk->TakePaper());
    ASSERT_TRUE(desk->Stamp(c.inPerson));
    ASSERT_TRUE(LeaveWhiteHouse());
    ASSERT_TRUE(world.RunUntil([this, &c] { return session().currentTaskId() == c.letter; }, 3));

    ASSERT_TRUE(WalkTo(c.building));
    ASSERT_TRUE(world.RunUntil([this] { return Live(DEPARTMENT + "Actions/Delegate"); }, 30))
        << c.building << " offers no delegation for the letter";
    ASSERT_TRUE(desk->Press(DEPARTMENT + "Actions/Delegate"));
    // A trip in person ends with the newspaper of the flight cutscene, a delegated one with the
    // department's own.
    const std::string news = c.inPerson ? "MidCanvas/DiplomacyCutsceneView/Flight/Newspaper/Continue"
                                        : DEPARTMENT + "Newspaper/Continue";
    ASSERT_TRUE(world.RunUntil([this, &news] { return Live(news); }, 15));
    world.Seconds(1.1f);
    ASSERT_TRUE(desk->Press(news));
    ASSERT_TRUE(
        world.RunUntil([this] { return !session().currentTaskId() && Live(DEPARTMENT + "Leave"); }, 10));

    EXPECT_EQ(session().correctDiplomacies(), c.correct);
    EXPECT_EQ(session().incorrectDiplomacies(), c.incorrect);
    EXPECT_EQ(session().diplomaciesAsPresident(), c.asPresident);
    EXPECT_EQ(session().GetTask(c.letter)->state(), State::Complete);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// Diplomacy01 asks for the President in person; Diplomacy02 asks for someone to be sent.
const LetterCase IN_PERSON{"InPersonFlownFromTheAirport", "Diplomacy01", true, "Airport", 1, 0, 1};
// The stamp contradicts the letter, so the delegation still completes but counts as incorrect, and
// not as a trip by the President.
const LetterCase SECRETARY_FOR_PRESIDENT{
    "PresidentOnlySentWithTheSecretary", "Diplomacy01", false, "State", 0, 1, 0};
const LetterCase SECRETARY{"OpenLetterSentWithTheSecretary", "Diplomacy02", false, "State", 1, 0, 0};

// The pairs are spelled out instead of combined: three letters with two inputs each, six tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhiteHouseLetterVisit,
    ::testing::Values(std::tuple{IN_PERSON, Input::Mouse}, std::tuple{IN_PERSON, Input::Keyboard},
                      std::tuple{SECRETARY_FOR_PRESIDENT, Input::Mouse},
                      std::tuple{SECRETARY_FOR_PRESIDENT, Input::Keyboard},
                      std::tuple{SECRETARY, Input::Mouse}, std::tuple{SECRETARY, Input::Keyboard}),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + InputName(std::get<1>(info.param));
    });

class WhiteHouseInputVisit : public WhiteHouseVisit, public ::testing::WithParamInterface<Input> {};

// Starts with a paper in hand and the clock 1.5 seconds from its end, then shows that time stands
// still inside and that the paper fails only after the President is back on the map.
TEST_P(WhiteHouseInputVisit, APaperInHandCannotRunOutInsideAndRunsOutWhenTheClockDoes) {
    Begin(GetParam());
    const std::string letter = "Diplomacy02";
    session().SetCurrentTask(letter);
    world.Seconds(0.5f);
    const float duration = world.game.turnTimer().duration();
    world.game.turnTimer().setTime(duration - 1.5f);

    ASSERT_TRUE(EnterWhiteHouse());
    EXPECT_EQ(session().currentTaskId(), std::nullopt) << "the White House takes the paper out of the hand";
    ASSERT_FALSE(session().playerTasks().empty());
    EXPECT_EQ(session().playerTasks().front(), letter);
    const float inside = world.game.turnTimer().time();
    // Longer than the 1.5 seconds that were left, so a clock that kept running would have run out
    // here.
    world.Seconds(5);
    EXPECT_FALSE(Clock());
    EXPECT_FLOAT_EQ(world.game.turnTimer().time(), inside);
    EXPECT_FALSE(world.Active(AIDE_NEXT));
    EXPECT_NE(session().GetTask(letter)->state(), State::Failed);

    ASSERT_TRUE(LeaveWhiteHouse());
    // The paper put at the front of the task queue on entering comes back into the hand after
    // leaving, not yet expired.
    ASSERT_TRUE(world.RunUntil([this, &letter] { return session().currentTaskId() == letter; }, 3));
    EXPECT_FALSE(hud->currentTaskControl()->isExpired());
    ASSERT_TRUE(world.RunUntil([this] { return world.Active(AIDE_NEXT); }, 5));
    // Taken while the aide's message is still up and the paper has not expired, so the difference
    // measured below includes the penalty for the failed delegation.
    const float before = session().approvalRating();
    AnswerAide();
    ASSERT_TRUE(world.RunUntil([this] { return hud->currentTaskControl()->isExpired(); }, 5));
    world.Seconds(1);
    EXPECT_FLOAT_EQ(session().approvalRating(),
                    before + static_cast<float>(Game::settings().approvalModifiers.diplomacy.delegateFail));
    ASSERT_TRUE(
        world.RunUntil([this, &letter] { return session().GetTask(letter)->state() == State::Failed; }, 5));
}

// Three papers go in and one is stamped and carried out; the second visit must show the remaining
// two in their old order. The label, the animator's count and the session's queue are compared
// separately, since the screen could drift from the session.
TEST_P(WhiteHouseInputVisit, LeavingAndComingBackKeepsTheMailboxAsTheSessionHoldsIt) {
    Begin(GetParam());
    for (const char* id : {"Diplomacy02", "BillSecurity01", "Diplomacy03"}) {
        session().AddMailboxTask(id, true);
    }
    ASSERT_TRUE(EnterWhiteHouse());
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Mailbox/Unread"), "3 UNREAD");
    ASSERT_TRUE(desk->TakePaper());
    ASSERT_TRUE(desk->Stamp(false));
    ASSERT_TRUE(LeaveWhiteHouse());
    ASSERT_TRUE(world.RunUntil([this] { return session().currentTaskId() == "Diplomacy02"; }, 3));

    ASSERT_TRUE(EnterWhiteHouse());
    EXPECT_EQ(world.TextOf(Desk::VIEW + "/Mailbox/Unread"), "2 UNREAD");
    EXPECT_EQ(house->animator()->GetInteger("MailCount"), 2);
    EXPECT_EQ(session().mailboxQueue(), (GameSession::IdList{"BillSecurity01", "Diplomacy03"}));
    // Taking a paper again shows that the desk hands out the head of the remaining queue, not just
    // that the count is right.
    ASSERT_TRUE(desk->TakePaper());
    EXPECT_EQ(house->currentContentId(), "BillSecurity01");
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// Both tests of this suite run once per input, four in all.
INSTANTIATE_TEST_SUITE_P(Inputs, WhiteHouseInputVisit, ::testing::Values(Input::Mouse, Input::Keyboard),
                         [](const auto& info) { return InputName(info.param); });

} // namespace
