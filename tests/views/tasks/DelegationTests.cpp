/*
 * Plays whole department visits with a task in hand and checks the session, the texts and the
 * pictures that follow. Laws, military requests and letters share one path: hold the task, enter a
 * department, press an action, wait for the result or newspaper, then dismiss it. Ratings and war
 * progress are read before the action, because the checks compare changes. Those changes are taken
 * from the game's settings, so the tests follow a change of balance. Airport trips add a cutscene
 * that takes over from the department after boarding and hands back to it after landing.
 */
#include "DepartmentDesk.h"

#include "core/BaseTaskState.h"
#include "core/EventState.h"
#include "flow/Game.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"
#include "util/Util.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"
#include "views/papers/MilitaryDeployControl.h"
#include "views/tasks/DelegationView.h"
#include "views/tasks/DiplomacyCutsceneView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using Delegate = DiplomacyTaskState::SelectedDelegate;
using Force = MilitaryTaskContent::ArmedForce;

// Works on its own copy of the text. The unsigned char parameter matters because std::toupper is
// undefined for negative values, which a plain char can hold for bytes outside ASCII.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Builds the help key from the enum's name, so Health is looked up as "Instructions_Health". The
// entry is dereferenced at once, so each department passed in must have one.
std::string Title(const DepartmentDesk& desk, DepartmentType department) {
    return desk.world.content->GetHelp("Instructions_" + std::string(Utils::Util::EnumName(department)))
        ->title();
}

// Gives the node name of a force's toggle. It can't simply reuse the enumerator's spelling, since
// Airforce becomes "AirForce". NoIntervention has no toggle and yields an empty string, so callers
// must rule it out before building a path.
std::string ToggleOf(Force force) {
    switch (force) {
    case Force::Army:
        return "Army";
    case Force::Navy:
        return "Navy";
    case Force::Airforce:
        return "AirForce";
    case Force::Marines:
        return "Marines";
    case Force::CoastGuard:
        return "CoastGuard";
    case Force::NoIntervention:
        break;
    }
    return {};
}

// NoIntervention is an ordinary entry in the list, so the same search answers both whether a force
// is right and whether staying out is right.
bool Holds(const MilitaryTaskContent& request, Force force) {
    const auto& forces = request.armedForces();
    return std::find(forces.begin(), forces.end(), force) != forces.end();
}

const Settings& Rules() {
    return Game::settings();
}

// One law and the department it is taken to. The name becomes part of the test's name, so it must
// be unique in its suite and hold only letters, digits and underscores.
struct LawCase {
    const char* name;
    DepartmentType lawDepartment;
    DepartmentType entered;
};

class LawDelegation : public ::testing::TestWithParam<LawCase> {};

TEST_P(LawDelegation, CountsTheOutcomeAndMovesTheRatingOnce) {
    DepartmentDesk desk;
    const LawCase& c = GetParam();
    const BillTaskContent& bill = desk.Bill(c.lawDepartment);
    // The outcome follows from the two departments alone: a Health law taken to Treasury is
    // incorrect, so the counters must read 0 right and 1 wrong.
    const bool correct = c.lawDepartment == c.entered;
    desk.Hold(bill.id());
    ASSERT_TRUE(desk.Enter(c.entered));
    EXPECT_EQ(desk.view().greeting(), desk.Say("Department_GenericGreeting"));
    EXPECT_EQ(desk.world.TextOf(desk.Node("Info/Header")), Title(desk, c.entered));
    EXPECT_TRUE(desk.world.Active(desk.Node("Portraits/" + std::string(Utils::Util::EnumName(c.entered)))));
    // Read after entering and before the press, so that the difference measured later belongs to
    // the delegation alone.
    const float before = desk.session().approvalRating();

    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(desk.WaitFor(desk.Node("Result/Leave")));
    EXPECT_EQ(desk.session().GetTask(bill.id())->state(), BaseTaskState::State::Complete);
    EXPECT_EQ(desk.session().lawsDelegatedCorrectly(), correct ? 1 : 0);
    EXPECT_EQ(desk.session().lawsDelegatedIncorrectly(), correct ? 0 : 1);
    const auto& modifiers = Rules().approvalModifiers.bills;
    EXPECT_FLOAT_EQ(desk.session().approvalRating(),
                    before +
                        static_cast<float>(correct ? modifiers.delegateSuccess : modifiers.delegateFail));
    EXPECT_EQ(desk.world.TextOf(desk.Node("Result/Header")),
              correct ? "Successful Delegation!" : "Unsuccessful Delegation!");
    const std::string result = desk.world.TextOf(desk.Node("Result/Text"));
    // The result must name the department that was visited. After a wrong choice it must also name
    // the one the law belonged to, so the player learns the right answer.
    EXPECT_NE(result.find(Title(desk, c.entered)), std::string::npos) << result;
    if (!correct) {
        EXPECT_NE(result.find(Title(desk, c.lawDepartment)), std::string::npos) << result;
    }
    EXPECT_TRUE(desk.world.Active(desk.Node(correct ? "Result/Positive" : "Result/Negative")));
    EXPECT_TRUE(desk.world.Played(correct ? "trumpet_stinger" : "sad_horn_stinger"));

    ASSERT_TRUE(desk.Press(desk.Node("Result/Leave")));
    ASSERT_TRUE(desk.WaitUntilIdle());
    EXPECT_FALSE(desk.world.Active(desk.Node("Result")));
    EXPECT_EQ(desk.view().greeting(), desk.Say("Department_GenericDelegateAnother"));
    EXPECT_FALSE(desk.view().delegateButton()->interactable());
    // The rating is compared with the same expected value again after the result is closed and
    // time has passed. A change applied a second time on closing would show here.
    desk.world.Seconds(2);
    EXPECT_FLOAT_EQ(desk.session().approvalRating(),
                    before +
                        static_cast<float>(correct ? modifiers.delegateSuccess : modifiers.delegateFail));
}

// Defense gets rows of its own because it also handles military requests with other buttons and
// greetings. With a law in hand it must behave like any other department.
INSTANTIATE_TEST_SUITE_P(
    Departments, LawDelegation,
    ::testing::Values(LawCase{"ToItsDepartment", DepartmentType::Health, DepartmentType::Health},
                      LawCase{"ToAnotherDepartment", DepartmentType::Health, DepartmentType::Treasury},
                      LawCase{"DefenseTakesItsLaws", DepartmentType::Defense, DepartmentType::Defense},
                      LawCase{"DefenseIsWrongForEducation", DepartmentType::Education,
                              DepartmentType::Defense}),
    [](const ::testing::TestParamInfo<LawCase>& info) { return std::string(info.param.name); });

// Both laws are delivered without leaving the department, so anything the view kept from the first
// delivery would disturb the second.
TEST(Delegation, TwoLawsInOneVisitEachMoveTheRatingOnce) {
    DepartmentDesk desk;
    const float before = desk.session().approvalRating();
    desk.Hold(desk.Bill(DepartmentType::Energy).id());
    ASSERT_TRUE(desk.Enter(DepartmentType::Energy));
    for (int law = 0; law < 2; ++law) {
        // The second law is put in hand while the department is open. The ticks give the view time
        // to notice it and change its greeting, with no new entry.
        if (law == 1) {
            desk.Hold(desk.Bill(DepartmentType::Security).id());
            desk.world.Tick(2);
            EXPECT_EQ(desk.view().greeting(), desk.Say("Department_GenericAnotherLaw"));
        }
        ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
        ASSERT_TRUE(desk.WaitFor(desk.Node("Result/Leave")));
        ASSERT_TRUE(desk.Press(desk.Node("Result/Leave")));
        ASSERT_TRUE(desk.WaitUntilIdle());
    }
    // The Energy law is right at Energy and the Security law is wrong there, so one of each is
    // counted and the rating moves by the sum of both modifiers.
    const auto& modifiers = Rules().approvalModifiers.bills;
    EXPECT_EQ(desk.session().lawsDelegatedCorrectly(), 1);
    EXPECT_EQ(desk.session().lawsDelegatedIncorrectly(), 1);
    EXPECT_FLOAT_EQ(desk.session().approvalRating(),
                    before + static_cast<float>(modifiers.delegateSuccess + modifiers.delegateFail));
}

// One visit that must offer no action. An empty held means nothing is in hand, delegate is used
// only for a letter, and key names the greeting expected.
struct GreetingCase {
    const char* name;
    DepartmentType department;
    std::optional<TaskType> held;
    Delegate delegate;
    const char* key;
};

class DepartmentGreeting : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(DepartmentGreeting, NamesWhereTheTaskBelongsAndOffersNoAction) {
    DepartmentDesk desk;
    const GreetingCase& c = GetParam();
    // An empty optional is unequal to every task type, so a case with nothing in hand passes all
    // three branches and the department is entered without a task.
    if (c.held == TaskType::Bill) {
        desk.Hold(desk.Bill(DepartmentType::Health).id());
    } else if (c.held == TaskType::Military) {
        desk.Hold(desk.Military([](const MilitaryTaskContent&) { return true; }).id());
    } else if (c.held == TaskType::Diplomacy) {
        desk.Hold(desk.Letter([](const DiplomacyTaskContent&) { return true; }).id(), c.delegate);
    }
    ASSERT_TRUE(desk.Enter(c.department));
    EXPECT_EQ(desk.view().greeting(), desk.Say(c.key));
    EXPECT_FALSE(desk.view().delegateButton()->interactable());
    EXPECT_FALSE(desk.world.Active(desk.Node("Actions/DeployTroops")));
    // Remembered so that the click below can be shown to change nothing. For an empty hand both
    // sides of the later comparison are empty optionals, which compare equal.
    const auto held = desk.session().currentTaskId();
    // The result of the click is not checked, as the button is expected to refuse it. What counts
    // is that the task stays in hand and no law is counted.
    desk.world.Click(desk.Node("Actions/Delegate"));
    desk.world.Seconds(1);
    EXPECT_EQ(desk.session().currentTaskId(), held);
    EXPECT_EQ(desk.session().lawsDelegatedCorrectly() + desk.session().lawsDelegatedIncorrectly(), 0);
}

// Health stands for the general wording, while Defense, State and the Airport have their own. A
// letter is turned away where its delegate does not fit: the President's at State and the
// Secretary's at the Airport.
INSTANTIATE_TEST_SUITE_P(
    Departments, DepartmentGreeting,
    ::testing::Values(GreetingCase{"NothingAtHealth", DepartmentType::Health, std::nullopt, Delegate::None,
                                   "Department_GenericNoTask"},
                      GreetingCase{"NothingAtDefense", DepartmentType::Defense, std::nullopt, Delegate::None,
                                   "Department_DefenseNoTask"},
                      GreetingCase{"MilitaryAtHealth", DepartmentType::Health, TaskType::Military,
                                   Delegate::None, "Department_GenericWontDelegate"},
                      GreetingCase{"LetterAtDefense", DepartmentType::Defense, TaskType::Diplomacy,
                                   Delegate::SecretaryOfState, "Department_DefenseWontDelegate"},
                      GreetingCase{"LawAtState", DepartmentType::State, TaskType::Bill, Delegate::None,
                                   "Department_StateWontDelegate"},
                      GreetingCase{"PresidentsLetterAtState", DepartmentType::State, TaskType::Diplomacy,
                                   Delegate::President, "Department_StateAssignedToPresident"},
                      GreetingCase{"SecretarysLetterAtTheAirport", DepartmentType::Airport,
                                   TaskType::Diplomacy, Delegate::SecretaryOfState,
                                   "Department_AirportAssignedToSoS"},
                      GreetingCase{"LawAtTheAirport", DepartmentType::Airport, TaskType::Bill, Delegate::None,
                                   "Department_AirportWontDelegate"}),
    [](const ::testing::TestParamInfo<GreetingCase>& info) { return std::string(info.param.name); });

// An empty hand is greeted the same whether or not tasks wait in the queue, so the words must hold
// for an empty queue too.
TEST(DepartmentGreeting, AnEmptyHandIsNeverSentToAnEmptyQueue) {
    DepartmentDesk desk;
    // The premise of the whole test: if a new session began with waiting tasks, the greetings
    // would not be tried against an empty queue.
    ASSERT_TRUE(desk.session().playerTasks().empty());
    for (const DepartmentType department :
         {DepartmentType::Health, DepartmentType::Defense, DepartmentType::State, DepartmentType::Airport}) {
        ASSERT_TRUE(desk.Enter(department));
        const std::string greeting = desk.view().greeting();
        EXPECT_EQ(greeting.find("queue"), std::string::npos) << greeting;
        // Closes the department and lets time pass, so the next one is entered from a hidden view.
        ASSERT_TRUE(desk.view().Hide());
        desk.world.Seconds(1);
    }
    // This greeting follows a finished delivery, when the hand is empty again, so it is held to
    // the same rule.
    EXPECT_EQ(desk.Say("Department_GenericDelegateAnother").find("queue"), std::string::npos);
}

// stayingOutRight picks the request and right picks the answer. When stayOut is set, the two must
// agree, since staying out is right exactly when the list holds NoIntervention.
struct MilitaryCase {
    const char* name;
    bool stayOut;         // answer by not getting involved
    bool stayingOutRight; // a request whose list holds NoIntervention
    bool right;           // the answer is in the list
};

class MilitaryAnswer : public ::testing::TestWithParam<MilitaryCase> {};

// Follows one request from the greeting to the newspaper and back to the idle department. Both
// kinds of answer meet at the newspaper, so the checks after it are shared and depend on the
// case's outcome.
TEST_P(MilitaryAnswer, PrintsTheNewspaperAndCountsTheAnswer) {
    DepartmentDesk desk;
    const MilitaryCase& c = GetParam();
    const MilitaryTaskContent& request = desk.Military(
        [&c](const MilitaryTaskContent& r) { return Holds(r, Force::NoIntervention) == c.stayingOutRight; });
    // Above zero, so that a failure's loss shows.
    desk.session().setEndWarProgress(2);
    desk.Hold(request.id());
    ASSERT_TRUE(desk.Enter(DepartmentType::Defense));
    EXPECT_EQ(desk.view().greeting(), desk.Say("Department_DefenseGreeting"));
    desk.world.Seconds(0.2f);
    EXPECT_FALSE(desk.world.Active(desk.Node("Actions/Delegate")));
    const float before = desk.session().approvalRating();
    const int progress = desk.session().endWarProgress();

    Force answer = Force::NoIntervention;
    if (c.stayOut) {
        ASSERT_TRUE(desk.Press(desk.Node("Actions/DontGetInvolved")));
    } else {
        // Takes the first force whose place in the list matches the wanted outcome. If a request
        // lists Army and Navy, a right answer gives Army and a wrong one gives Airforce.
        for (Force force : {Force::Army, Force::Navy, Force::Airforce, Force::Marines, Force::CoastGuard}) {
            if (Holds(request, force) == c.right) {
                answer = force;
                break;
            }
        }
        // NoIntervention still being set means no force fitted, for example when a wrong answer is
        // wanted and the request lists all five forces. ToggleOf would then return an empty name.
        ASSERT_NE(answer, Force::NoIntervention);
        ASSERT_TRUE(desk.Press(desk.Node("Actions/DeployTroops")));
        EXPECT_EQ(desk.view().greeting(), desk.Say("Department_DefenseSelectForce"));
        const std::string toggle = desk.Node("Military/Paper/Forces/" + ToggleOf(answer));
        ASSERT_TRUE(desk.WaitFor(toggle));
        desk.world.Seconds(0.6f);
        // Assign stays disabled until a force is chosen, so this must be checked before the toggle
        // is pressed.
        EXPECT_FALSE(desk.view().militaryDeployControl()->assignButton()->interactable());
        ASSERT_TRUE(desk.Press(toggle));
        EXPECT_EQ(desk.view().greeting(),
                  desk.Say("ArmedForce_" + std::string(Utils::Util::EnumName(answer)) + "Description"));
        ASSERT_TRUE(desk.Press(desk.Node("Military/Paper/Assign")));
    }
    ASSERT_TRUE(desk.WaitFor(desk.Node("Newspaper/Continue")));
    EXPECT_FALSE(desk.world.Active(desk.Node("Military/Paper")));
    const bool right = c.right;
    const Settings::War& war = Rules().warSettings;
    EXPECT_EQ(desk.session().correctMilitaryActions(), right ? 1 : 0);
    EXPECT_EQ(desk.session().incorrectMilitaryActions(), right ? 0 : 1);
    // War progress starts at 2, so with a militaryFailed of -1, for example, a failure would leave
    // 1. The expected sum assumes that the result is not cut off at a limit.
    EXPECT_EQ(desk.session().endWarProgress(),
              progress + (right ? war.militaryCompleted : war.militaryFailed));
    EXPECT_TRUE(desk.world.Active(desk.Node(right ? "Newspaper/Positive" : "Newspaper/Negative")));
    const std::string headline = desk.world.TextOf(desk.Node("Newspaper/Headline"));
    // Staying out rightly is the one outcome with fixed texts and a picture of its own. The
    // others, including staying out wrongly, print the paper that comes with the request.
    if (c.stayOut && right) {
        EXPECT_EQ(headline, Upper(desk.Say("Department_DefenseNoInterventionSuccessHeadline")));
        EXPECT_EQ(desk.world.TextOf(desk.Node("Newspaper/Subheader")),
                  Upper(desk.Say("Department_DefenseNoInterventionSuccessSubheader")));
        EXPECT_TRUE(desk.world.Active(desk.Node("Newspaper/Pictures/DontGetInvolved")));
    } else {
        const NewspaperContent& paper = right ? request.successPaper() : request.failPaper();
        EXPECT_EQ(headline, Upper(desk.world.game.ParseString(paper.headline())));
    }
    EXPECT_EQ(desk.session().GetTask(request.id())->state(), BaseTaskState::State::Complete);
    // Counters and war progress are checked as soon as the newspaper is up, but the rating is read
    // only after this further wait.
    desk.world.Seconds(1.1f);
    const auto& modifiers = Rules().approvalModifiers.military;
    EXPECT_FLOAT_EQ(desk.session().approvalRating(),
                    before +
                        static_cast<float>(right ? modifiers.militaryCompleted : modifiers.militaryFailed));

    ASSERT_TRUE(desk.Press(desk.Node("Newspaper/Continue")));
    ASSERT_TRUE(desk.WaitUntilIdle());
    EXPECT_FALSE(desk.world.Active(desk.Node("Newspaper")));
    EXPECT_EQ(desk.view().greeting(), desk.Say("Department_GenericDelegateAnother"));
    // Delegate was hidden while the military request was in hand. Once the request is done, the
    // button must come back, and it is given a moment to do so.
    desk.world.Seconds(0.3f);
    EXPECT_TRUE(desk.world.Active(desk.Node("Actions/Delegate")));
}

// The first two rows need a request without NoIntervention and send a force. The last two stay
// out, once where the list allows it and once where it does not.
INSTANTIATE_TEST_SUITE_P(
    Defense, MilitaryAnswer,
    ::testing::Values(MilitaryCase{"RightForce", false, false, true},
                      MilitaryCase{"WrongForce", false, false, false},
                      MilitaryCase{"StayingOutWhereThatIsRight", true, true, true},
                      MilitaryCase{"StayingOutWhereForcesWereNeeded", true, false, false}),
    [](const ::testing::TestParamInfo<MilitaryCase>& info) { return std::string(info.param.name); });

struct StateCase {
    const char* name;
    bool presidentOnly;
    WarState war;
};

class StateDelegation : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateDelegation, TheSecretaryOfStateSucceedsUnlessThePresidentMustGo) {
    DepartmentDesk desk;
    const StateCase& c = GetParam();
    // Letters that end the war are left out, because they do more than move the progress and have
    // a test of their own below.
    const DiplomacyTaskContent& letter = desk.Letter([&c](const DiplomacyTaskContent& l) {
        return l.presidentOnly() == c.presidentOnly && l.warState() == c.war && !l.endWar();
    });
    desk.Hold(letter.id(), Delegate::SecretaryOfState);
    ASSERT_TRUE(desk.Enter(DepartmentType::State));
    EXPECT_EQ(desk.view().greeting(), desk.Say("Department_StateGreeting"));
    const float before = desk.session().approvalRating();
    const int progress = desk.session().endWarProgress();
    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(desk.WaitFor(desk.Node("Newspaper/Continue")));
    desk.world.Seconds(1.1f);

    // Only presidentOnly decides the outcome here; the war state affects the progress but not
    // whether the Secretary succeeds.
    const bool success = !c.presidentOnly;
    const Settings::War& war = Rules().warSettings;
    const auto& modifiers = Rules().approvalModifiers.diplomacy;
    EXPECT_EQ(desk.session().correctDiplomacies(), success ? 1 : 0);
    EXPECT_EQ(desk.session().incorrectDiplomacies(), success ? 0 : 1);
    // Progress moves only for a wartime letter. With the rows below, InWar adds
    // diplomacyCompletedState, while InPeace and PresidentOnly must leave the value as it was.
    EXPECT_EQ(desk.session().endWarProgress(),
              progress + (c.war == WarState::War
                              ? (success ? war.diplomacyCompletedState : war.diplomacyFailed)
                              : 0));
    EXPECT_FLOAT_EQ(
        desk.session().approvalRating(),
        before + static_cast<float>(success ? modifiers.delegateSuccessState : modifiers.delegateFail));
    EXPECT_TRUE(
        desk.world.Active(desk.Node(success ? "Newspaper/Pictures/HandShake" : "Newspaper/Pictures/Shrug")));
    const NewspaperContent& paper = success ? letter.successPaper() : letter.failPaper();
    EXPECT_EQ(desk.world.TextOf(desk.Node("Newspaper/Headline")),
              Upper(desk.world.game.ParseString(paper.headline())));
    // The printed text is in capitals, so a placeholder that was never filled in would appear in
    // capitals too.
    EXPECT_EQ(desk.world.TextOf(desk.Node("Newspaper/Subheader")).find("[DIGNITARYNAME]"), std::string::npos);

    ASSERT_TRUE(desk.Press(desk.Node("Newspaper/Continue")));
    ASSERT_TRUE(desk.WaitUntilIdle());
    // The Secretary's work must not count as a trip by the President, whether it succeeded or not.
    EXPECT_EQ(desk.session().diplomaciesAsPresident(), 0);
}

INSTANTIATE_TEST_SUITE_P(State, StateDelegation,
                         ::testing::Values(StateCase{"InPeace", false, WarState::Peace},
                                           StateCase{"InWar", false, WarState::War},
                                           StateCase{"PresidentOnly", true, WarState::Peace}),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             return std::string(info.param.name);
                         });

// The letter is finished in one turn but the war ends in the next, so the session is checked on
// both sides of the turn change.
TEST(Delegation, APeaceLetterHandledByTheSecretaryEndsTheWarWhenTheNextTurnStarts) {
    DepartmentDesk desk;
    const DiplomacyTaskContent& letter =
        desk.Letter([](const DiplomacyTaskContent& l) { return l.endWar() && !l.presidentOnly(); });
    // The war is set up by hand. A warTurn of 1 differs from the -1 expected at the end, so the
    // test can see it being cleared.
    desk.session().setWarState(WarState::War);
    desk.session().setWarTurn(1);
    desk.Hold(letter.id(), Delegate::SecretaryOfState);
    ASSERT_TRUE(desk.Enter(DepartmentType::State));
    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(desk.WaitFor(desk.Node("Newspaper/Continue")));
    // The newspaper spins in before its button can be hit.
    desk.world.Seconds(0.7f);
    ASSERT_TRUE(desk.Press(desk.Node("Newspaper/Continue")));
    ASSERT_TRUE(desk.WaitUntilIdle());
    ASSERT_TRUE(desk.Press(desk.Node("Leave")));
    // Still -1 after the letter is done and the department left, which shows that the end of the
    // war is not recorded early.
    EXPECT_EQ(desk.session().warEndTurn(), -1);
    // Stopping and starting the timer brings on the next turn. Only then must warEndTurn take the
    // current turn's number and warTurn fall back to -1.
    desk.world.game.turnTimer().Stop();
    desk.world.game.turnTimer().Start();
    EXPECT_EQ(desk.session().warEndTurn(), desk.session().currentTurn());
    EXPECT_EQ(desk.session().warTurn(), -1);
}

// Holds the steps the airport tests share. The usual order is Board, press Delegate, Landed, press
// the newspaper's Continue, then Home; Board stops before the press so a test can set the clock or
// read values first.
class AirportTrip : public ::testing::Test {
protected:
    static constexpr const char* CUTSCENE = "MidCanvas/DiplomacyCutsceneView";

    // Puts a letter meant for the President in hand and enters the Airport. It uses EXPECT_TRUE
    // because a fatal assertion can't be used in a function that returns a value.
    const DiplomacyTaskContent& Board(WarState war) {
        const DiplomacyTaskContent& letter =
            desk.Letter([war](const DiplomacyTaskContent& l) { return l.warState() == war && !l.endWar(); });
        desk.Hold(letter.id(), Delegate::President);
        EXPECT_TRUE(desk.Enter(DepartmentType::Airport));
        return letter;
    }
    bool Landed() { return desk.WaitFor(std::string(CUTSCENE) + "/Flight/Newspaper/Continue", 8); }
    // The cutscene being hidden again is what marks the return; the department may need further
    // ticks to react to it.
    bool Home() {
        return desk.world.RunUntil([this] { return !desk.cutscene().visible(); }, 10);
    }

    DepartmentDesk desk;
};

TEST_F(AirportTrip, FlyingToTheMeetingAlwaysSucceedsAndCostsTurnTime) {
    const DiplomacyTaskContent& letter = Board(WarState::War);
    std::string greeting = desk.Say("Department_AirportGreeting");
    // 14 is the length of "[taskLocation]" with its brackets. If the greeting lost that
    // placeholder, find would return npos and replace would throw, which fails the test.
    greeting.replace(greeting.find("[taskLocation]"), 14, letter.dignitaryLocation());
    EXPECT_EQ(desk.view().greeting(), greeting);
    EXPECT_EQ(desk.world.TextOf(desk.Node("Actions/Delegate/Label")), "Fly Now");
    // A known time makes the cost of the flight exact: the clock must read 100 plus
    // flightDuration. The turn must be long enough to hold that sum.
    desk.world.game.turnTimer().setTime(100);
    const float before = desk.session().approvalRating();
    const int progress = desk.session().endWarProgress();
    const float flight = Rules().generalSettings.flightDuration;

    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(desk.world.RunUntil([this] { return desk.cutscene().visible(); }, 2));
    EXPECT_FALSE(desk.cutscene().showSecret());
    // The timer and the session each report the turn's time, and the flight has to move both by
    // the same amount.
    EXPECT_FLOAT_EQ(desk.world.game.turnTimer().time(), 100 + flight);
    EXPECT_FLOAT_EQ(desk.session().turnTime(), 100 + flight);
    ASSERT_TRUE(Landed());
    EXPECT_EQ(desk.world.TextOf(std::string(CUTSCENE) + "/Flight/Newspaper/Headline"),
              Upper(desk.world.game.ParseString(letter.successPaper().headline())));
    EXPECT_FLOAT_EQ(desk.session().approvalRating(),
                    before +
                        static_cast<float>(Rules().approvalModifiers.diplomacy.delegateSuccessPresident));
    EXPECT_EQ(desk.session().endWarProgress(), progress + Rules().warSettings.diplomacyCompletedPresident);
    EXPECT_TRUE(desk.world.Played("air_force_two_departing_us"));

    ASSERT_TRUE(desk.Press(std::string(CUTSCENE) + "/Flight/Newspaper/Continue"));
    ASSERT_TRUE(Home());
    EXPECT_TRUE(desk.view().visible());
    EXPECT_EQ(desk.session().diplomaciesAsPresident(), 1);
    EXPECT_EQ(desk.session().correctDiplomacies(), 1);
    EXPECT_FALSE(desk.session().currentTaskId());
    EXPECT_EQ(desk.session().GetTask(letter.id())->state(), BaseTaskState::State::Complete);
    desk.world.Seconds(0.3f);
    EXPECT_EQ(desk.view().greeting(), desk.Say("Department_AirportDelegateAnother"));
    EXPECT_TRUE(desk.view().leaveButton()->interactable());
    // The rating was already right at landing. Checking it again at home shows that the return
    // does not apply the reward twice.
    EXPECT_FLOAT_EQ(desk.session().approvalRating(),
                    before +
                        static_cast<float>(Rules().approvalModifiers.diplomacy.delegateSuccessPresident));
}

TEST_F(AirportTrip, APeaceTimeTripLeavesTheWarProgressAlone) {
    Board(WarState::Peace);
    const int progress = desk.session().endWarProgress();
    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(Landed());
    EXPECT_EQ(desk.session().endWarProgress(), progress);
}

TEST_F(AirportTrip, MailDueDuringTheFlightArrivesOnTheWay) {
    Board(WarState::Peace);
    desk.world.game.turnTimer().setTime(100);
    std::vector<std::string> bills;
    // Collects up to three different bills. The counts below expect exactly three, so the content
    // must offer at least that many.
    for (const BaseTaskContent* task : desk.world.content->GetTasks(TaskType::Bill)) {
        if (bills.size() < 3) {
            bills.push_back(task->id());
        }
    }
    for (std::size_t i = 0; i < bills.size(); ++i) {
        auto event = std::make_unique<EventState>();
        event->setType(GameEventType::TaskEvent);
        event->setTaskType(TaskType::Bill);
        event->setContentId(bills[i]);
        // The events fall due at 105, 106 and 107 while the clock stands at 100. The flight must
        // therefore last at least 7 for all three to arrive on the way.
        event->setTime(105.0f + static_cast<float>(i));
        // The session takes ownership of the event, so the local pointer is empty after this call
        // and must not be used again.
        desk.session().AddEvent(std::move(event));
    }
    const auto mailBefore = desk.session().mailboxQueue().size();
    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(Landed());
    EXPECT_EQ(desk.cutscene().newMail(), 3);
    // At landing the session's mailbox already holds all three letters, but the cutscene's counter
    // has gone up by only one. With 2 letters before, it shows 3 now and 5 once the cutscene is
    // over.
    EXPECT_EQ(desk.cutscene().mailCount(), static_cast<int>(mailBefore) + 1);
    EXPECT_EQ(desk.session().mailboxQueue().size(), mailBefore + 3);
    ASSERT_TRUE(desk.Press(std::string(CUTSCENE) + "/Flight/Newspaper/Continue"));
    ASSERT_TRUE(Home());
    EXPECT_EQ(desk.cutscene().mailCount(), static_cast<int>(mailBefore) + 3);
}

TEST_F(AirportTrip, TheThreeHiddenButtonsBoardTheSecretFlight) {
    Board(WarState::Peace);
    const float before = desk.session().approvalRating();
    // All three buttons are pressed before the greeting is checked, and the flight is boarded with
    // the usual Delegate button afterwards.
    for (const char* secret : {"Secret1", "Secret2", "Secret3"}) {
        ASSERT_TRUE(desk.Press(desk.Node(std::string("Portraits/Airport/") + secret)));
    }
    EXPECT_EQ(desk.view().greeting(), "Super secret airplane now boarding...");
    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(desk.world.RunUntil([this] { return desk.cutscene().visible(); }, 2));
    EXPECT_TRUE(desk.cutscene().showSecret());
    // Unlike the ordinary flight, this one is expected to end by itself, without a newspaper's
    // Continue being pressed. The rating and the trip count must still come out as for an ordinary
    // success.
    ASSERT_TRUE(Home());
    EXPECT_FLOAT_EQ(desk.session().approvalRating(),
                    before +
                        static_cast<float>(Rules().approvalModifiers.diplomacy.delegateSuccessPresident));
    EXPECT_EQ(desk.session().diplomaciesAsPresident(), 1);
}

TEST_F(AirportTrip, TheMetersAndTheWaitingTasksStayInViewWhileThePlaneIsAway) {
    const std::string waiting = desk.Bill(DepartmentType::Health).id();
    // The bill waits in the queue while the letter is in hand. The sidebar must list the bill
    // alone, hence the expected size of 1.
    desk.session().AddPlayerTask(waiting, 0);
    Board(WarState::Peace);
    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(desk.world.RunUntil([this] { return desk.cutscene().visible(); }, 2));
    const SidebarControl& sidebar = *desk.cutscene().sidebar();
    EXPECT_TRUE(sidebar.node().activeInHierarchy());
    const TaskQueueControl& queue = *sidebar.taskQueueControl();
    ASSERT_EQ(queue.queue().size(), 1u);
    EXPECT_EQ(queue.queue().front()->taskId(), waiting);
    EXPECT_FALSE(queue.tasksEnabled()) << "the waiting tasks are shown, not offered";
    desk.world.Tick(2);
    const Platform::Image& face = *queue.queue().front()->node().GetComponent<Platform::Image>();
    EXPECT_FLOAT_EQ(face.tint().a, 1.0f) << "a shown card hides the empty-queue note beneath it";

    ASSERT_TRUE(Landed());
    // The meter holds a fraction of the maximum, so a rating of 60 out of 100 would read 0.6. The
    // small tolerance allows for float rounding.
    const float maximum = static_cast<float>(Rules().generalSettings.maxApprovalRating);
    EXPECT_NEAR(SidebarControl::MeterValue(sidebar.approvalMeter()),
                desk.session().approvalRating() / maximum, 1e-4)
        << "the meter shows the rating the meeting earned";
}

TEST_F(AirportTrip, TheHiddenButtonsLieOnTheBoardInViewNotUnderTheDepartmentCard) {
    Board(WarState::Peace);
    const Platform::Node& card = *desk.world.world.harness.Find(desk.Node("Info"));
    for (const char* secret : {"Secret1", "Secret2", "Secret3"}) {
        const Platform::Node& row =
            *desk.world.world.harness.Find(desk.Node(std::string("Portraits/Airport/") + secret));
        const Platform::Vec2 centre = row.worldCenter();
        int onRow = 0;
        // Tries 25 by 9 points, 225 in all, around the row's centre. More than 50 must hit the
        // row, or the check against the card would prove little.
        for (float dx = -300; dx <= 300; dx += 25) {
            for (float dy = -40; dy <= 40; dy += 10) {
                const Platform::Vec2 point{centre.x + dx, centre.y + dy};
                if (Platform::UiInput::Contains(row, point)) {
                    ++onRow;
                    EXPECT_FALSE(Platform::UiInput::Contains(card, point)) << secret << " under the card";
                }
            }
        }
        EXPECT_GT(onRow, 50) << secret;
    }
}

TEST_F(AirportTrip, ReturningAfterTheTurnRanOutClosesTheDepartment) {
    Board(WarState::Peace);
    Utils::Timer& timer = desk.world.game.turnTimer();
    // Two short of the end, so the flight runs past it. The clock must stop at the duration: 118
    // of 120, for example, ends at 120 and not at 118 plus the flight.
    timer.setTime(timer.duration() - 2);
    int hidden = 0;
    // Counts how often the department reports being hidden, so closing it twice would give 2
    // instead of 1.
    auto onHide = desk.view().onHide.Subscribe([&hidden](Platform::BaseView&) { ++hidden; });
    ASSERT_TRUE(desk.Press(desk.Node("Actions/Delegate")));
    ASSERT_TRUE(Landed());
    EXPECT_FLOAT_EQ(timer.time(), timer.duration());
    ASSERT_TRUE(desk.Press(std::string(CUTSCENE) + "/Flight/Newspaper/Continue"));
    ASSERT_TRUE(Home());
    // The department closes after the cutscene has gone, not during the flight, so it gets two
    // ticks to react. The trip itself still counts although the turn is over.
    desk.world.Tick(2);
    EXPECT_FALSE(desk.view().visible());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(desk.session().diplomaciesAsPresident(), 1);
}

} // namespace
