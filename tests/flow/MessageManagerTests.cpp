/*
 * Changes a game session's mailbox, current task, approval, agenda and turn, then compares the
 * recorded message keys with an exact ordered list. Each test, and each row of the turn table,
 * builds its own world with its own manager, so a tutorial completed in one cannot hold back a
 * message in another. Where one test expects several messages it usually runs frames between the
 * triggers. Tutorial completion is read back from the session.
 */
#include "FlowWorld.h"

#include "flow/GameScreens.h"
#include "flow/MessageManager.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the real screens so that a test can raise and lower the intermission by setting a
// flag.
class IntermissionScreens : public GameScreens {
public:
    bool isIntermissionUp() const override { return up; }
    bool up = false;
};

// The manager is built in the constructor body, once the base has set up the game it refers to. As
// a member of the derived struct it is also destroyed before that base.
struct MessageWorld : FlowWorld {
    MessageWorld() { manager = std::make_unique<MessageManager>(*game); }
    bool Completed(TutorialType tutorial) { return session().GetTutorial(tutorial)->isCompleted(); }
    std::unique_ptr<MessageManager> manager;
};

TEST(MessageManager, MailboxTutorialShowsOnceEvenForAClearing) {
    MessageWorld world;
    world.session().ClearMailbox();
    // This is the second mailbox change in a row, yet the list below holds a single Aide_Mail.
    world.session().AddMailboxTask("BillSecurity01", true);
    EXPECT_EQ(world.shown(), (std::vector<std::string>{"Aide_Mail"}));
    EXPECT_TRUE(world.Completed(TutorialType::Mailbox));
}

TEST(MessageManager, BillTutorialWaitsUntilNoIntermissionIsUp) {
    MessageWorld world;
    IntermissionScreens screens;
    world.game->setScreens(&screens);
    screens.up = true;
    world.session().SetCurrentTask(std::string("BillSecurity01"));
    EXPECT_TRUE(world.shown().empty());
    screens.up = false;
    // The first task change was passed over while the intermission was up. The tutorial arrives
    // with this next change, so the earlier attempt must not have marked it completed.
    world.session().SetCurrentTask(std::string("BillSecurity02"));
    EXPECT_EQ(world.shown(), (std::vector<std::string>{"Aide_Laws"}));
    EXPECT_TRUE(world.Completed(TutorialType::Bills));
    // The screens object is declared after the world and is destroyed first, so the game has to
    // let go of its pointer here.
    world.game->setScreens(nullptr);
}

TEST(MessageManager, DiplomacyTutorialFollowsTheDelegate) {
    MessageWorld world;
    using Delegate = DiplomacyTaskState::SelectedDelegate;
    // Both delegates are set before either task becomes current, because the tutorial key follows
    // the delegate: the President gives the airport text, the Secretary of State the other.
    dynamic_cast<DiplomacyTaskState*>(world.session().GetTask("Diplomacy01"))
        ->setSelectedDelegate(Delegate::President);
    dynamic_cast<DiplomacyTaskState*>(world.session().GetTask("Diplomacy02"))
        ->setSelectedDelegate(Delegate::SecretaryOfState);
    world.session().SetCurrentTask(std::string("Diplomacy01"));
    world.Frames(2);
    world.session().SetCurrentTask(std::string("Diplomacy02"));
    world.Frames(2);
    // Returning to the first task must add no third entry.
    world.session().SetCurrentTask(std::string("Diplomacy01"));
    EXPECT_EQ(world.shown(), (std::vector<std::string>{"Aide_DiplomacyAirport", "Aide_DiplomacyState"}));
}

TEST(MessageManager, ApprovalWarningsAndTheirValidity) {
    MessageWorld world;
    // An approval of 15 brings the low warning and 3 brings the zero warning.
    world.session().SetApproval(15, true);
    world.Frames(2);
    world.session().SetApproval(3, true);
    world.Frames(2);
    EXPECT_EQ(world.shown(), (std::vector<std::string>{"Aide_ApprovalLow", "Aide_ApprovalZero"}));
}

TEST(MessageManager, LowWarningQueuedBelowZeroThresholdIsDropped) {
    MessageWorld world;
    world.session().SetCurrentTask(std::string("BillSecurity01"));
    // Approval drops straight to 3 just after the task change has brought up Aide_Laws. The low
    // warning no longer fits that value, so it must neither appear in the next three frames nor
    // count as completed.
    world.session().SetApproval(3, true);
    world.Frames(3);
    EXPECT_EQ(world.shown(), (std::vector<std::string>{"Aide_Laws"}));
    EXPECT_FALSE(world.Completed(TutorialType::LowApproval));
}

TEST(MessageManager, AgendaCompleteAndCapitolExit) {
    MessageWorld world;
    world.session().setCurrentTurn(0);
    // Leaving the Capitol on turn 0 shows nothing; the same call on turn 1 gives Aide_Support.
    world.manager->HandleCapitolExit();
    EXPECT_TRUE(world.shown().empty());
    world.session().setCurrentTurn(1);
    world.manager->HandleCapitolExit();
    world.Frames(2);
    world.session().SetAgenda(100, true);
    EXPECT_EQ(world.shown(), (std::vector<std::string>{"Aide_Support", "Aide_Supported"}));
}

TEST(MessageManager, TurnRemindersAndFarewell) {
    struct Case {
        int turn;
        WarState war;
        float agenda;
        float approval;
        std::vector<std::string> keys;
    };
    // On turn 4 war comes first, and only in peace does the agenda choose between Aide_Support3 at
    // 50 and Aide_Bills at 100. On turn 5 the farewell changes between 40, still the good one, and
    // 39.
    const std::vector<Case> cases = {
        {2, WarState::War, 0, 60, {}},
        {3, WarState::War, 0, 60, {"Aide_War2"}},
        {3, WarState::Peace, 0, 60, {}},
        {4, WarState::War, 0, 60, {"Aide_War3"}},
        {4, WarState::Peace, 50, 60, {"Aide_Support3"}},
        {4, WarState::Peace, 100, 60, {"Aide_Bills"}},
        {5, WarState::Peace, 0, 40, {"Aide_SoLong"}},
        {5, WarState::Peace, 0, 39, {"Aide_SoLongBad"}},
    };
    for (const Case& c : cases) {
        MessageWorld world;
        world.session().setCurrentTurn(c.turn);
        world.session().setWarState(c.war);
        world.session().SetAgenda(c.agenda, false);
        world.session().SetApproval(c.approval, false);
        // The row's values are all in place before the event is raised, so the reminder is chosen
        // from them.
        world.game->onTurnStarted.Raise();
        world.Frames(3);
        std::vector<std::string> reminders;
        for (const std::string& key : world.shown()) {
            // An agenda of 100 can also bring its own message, as the previous test shows. It is
            // left out so that the row compares reminders only.
            if (key != "Aide_Supported") {
                reminders.push_back(key);
            }
        }
        EXPECT_EQ(reminders, c.keys) << "turn " << c.turn;
    }
}

} // namespace
