/*
 * Runs the game's events in a FlowWorld and follows them into the session: random task draws, war
 * and peace, and the congress invitation. A call or a fired event changes the session's lists
 * first, and effects that wait for the aide's answer, such as the war state, follow on later
 * frames. The congress tests reshape turn 1 before the world is built and then step the clock past
 * the scheduled time.
 */
#include "FlowWorld.h"

#include "content/DiplomacyTaskContent.h"
#include "platform/service/Random.h"

#include <gtest/gtest.h>

namespace {

// Needs a living FlowWorld, whose content manager is the global instance, and the id of a
// diplomacy letter, because the result is dereferenced without a check.
const DiplomacyTaskContent& Letter(const std::string& id) {
    return *ContentManager::instance->Find<DiplomacyTaskContent>(id);
}

TEST(GameEvents, DiplomacyDrawFollowsTheWarMeterAroundTheThreshold) {
    FlowWorld world;
    GameSession& session = world.session();
    session.setWarState(WarState::War);
    const int threshold = world.settings().warSettings.endWarThreshold;
    struct Case {
        int meter;
        std::optional<std::string> held;
        bool endWar;
    };
    // One point below the threshold the draw gives ordinary war letters, and at the threshold it
    // gives letters that end the war. Holding Diplomacy11 at that same meter turns the draw back
    // to ordinary letters.
    for (const Case& c : {Case{threshold - 1, {}, false}, Case{threshold, {}, true},
                          Case{threshold, std::string("Diplomacy11"), false}}) {
        session.SetCurrentTask(c.held);
        session.setEndWarProgress(c.meter);
        // The draw is random, so it is repeated to make an accidental match unlikely.
        for (int draw = 0; draw < 5; ++draw) {
            world.game->AddRandomTask(TaskType::Diplomacy, false);
            const DiplomacyTaskContent& letter = Letter(session.mailboxToAdd().back());
            EXPECT_EQ(letter.warState(), WarState::War);
            EXPECT_EQ(letter.endWar(), c.endWar) << "meter " << c.meter;
        }
    }
}

TEST(GameEvents, WarStartsOnTheAnswerAndEndsWithPeace) {
    FlowWorld world;
    GameSession& session = world.session();
    session.setCurrentTurn(2);
    world.game->StartWar(std::nullopt);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the war that follows the prefix is drawn at random.
    EXPECT_EQ(world.shown().back().rfind("War:", 0), 0u);
    EXPECT_NE(world.shown().back(), "War:War04") << "the last war is never drawn";
    // The war begins only once the aide's message has been answered, which takes these frames.
    world.Frames(2);
    EXPECT_EQ(session.warState(), WarState::War);
    EXPECT_EQ(session.warTurn(), 1);
    EXPECT_EQ(world.game->currentMusicType(), Game::MusicType::GameWarTime);

    session.SetCurrentTask(std::string("Military01"));
    session.AddPlayerTask("Diplomacy15", -1);
    session.AddPlayerTask("BillSecurity01", -1);
    session.AddPlayerTask("Military02", -1);
    // The military tasks and the letter are dropped and the bill moves up to be the current task.
    // The waiting list does not include the current task, so it ends up empty. This happens during
    // the call, while the war state changes only after the frames below.
    world.game->EndWar("Diplomacy12");
    EXPECT_EQ(session.warTurn(), -1);
    EXPECT_EQ(session.warEndTurn(), 2);
    EXPECT_EQ(session.currentTaskId(), "BillSecurity01");
    EXPECT_TRUE(session.playerTasks().empty());
    EXPECT_EQ(world.shown().back(), "Peace:Diplomacy12");
    world.Frames(2);
    EXPECT_EQ(session.warState(), WarState::Peace);
    EXPECT_EQ(world.game->currentMusicType(), Game::MusicType::GamePeaceTime);
}

TEST(GameEvents, MilitaryEventInPeaceGivesABillOrALetter) {
    FlowWorld world;
    world.session().setWarState(WarState::Peace);
    int bills = 0;
    for (int i = 0; i < 40; ++i) {
        auto event = std::make_unique<EventState>();
        event->setType(GameEventType::TaskEvent);
        event->setTaskType(TaskType::Military);
        event->setContentId(Game::RANDOM_ID);
        // Ownership passes to the game here, so the event is used through the returned reference
        // from now on.
        EventState& added = world.game->AddEvent(std::move(event));
        world.game->ExecuteEvent(added);
        const auto& arrived = world.session().mailboxToAdd();
        ASSERT_FALSE(arrived.empty());
        bills += world.session().GetTask(arrived.back())->type() == TaskType::Bill ? 1 : 0;
    }
    // The outcome is random, so the bounds are wide. Fewer than 40 bills in 40 rounds means that
    // something other than a bill arrived at least once.
    EXPECT_GT(bills, 15);
    EXPECT_LT(bills, 40);
}

TEST(GameEvents, UnknownTaskIdIsLoggedAndAddsNothing) {
    FlowWorld world;
    world.game->AddTaskByID("Nope", false);
    EXPECT_EQ(world.errors.back(), "Unable to find task with id 'Nope'!");
    EXPECT_TRUE(world.session().mailboxToAdd().empty());
}

std::function<void(Settings&, Settings&)> CongressTurn() {
    return [](Settings& normal, Settings&) {
        normal.generalSettings.congressInviteDuration = 40;
        Settings::Turn& turn = normal.turns[1];
        turn.duration = 200;
        turn.enableApprovalDecay = false;
        turn.events = {{Settings::ScheduledEvent::Type::Congress, "", 49.5f}};
    };
}

TEST(GameEvents, CongressInvitationExpiresAfterItsDuration) {
    FlowWorld world(CongressTurn());
    world.session().setCurrentTurn(1);
    world.game->StartTurn(1);
    // A hundred steps of half a second bring the clock to 50, the first step past the scheduled
    // 49.5.
    world.Seconds(50, 0.5f);
    world.Frames(1, 0.5f);
    const EventState& invitation = *world.session().gameEvents()[0];
    ASSERT_TRUE(invitation.hasFired());
    EXPECT_EQ(world.session().currentCongressInviteId(), invitation.id());
    EXPECT_EQ(world.shown().back(), "Aide_CongressInvitation");
    ASSERT_EQ(world.session().gameEvents().size(), 2u);
    const EventState& expiration = *world.session().gameEvents()[1];
    // The expiry counts from the clock when the invitation fired and not from its scheduled time:
    // 50 + 40 = 90, where the schedule would give 89.5.
    EXPECT_FLOAT_EQ(expiration.time(), 90);
    ASSERT_TRUE(world.RunUntil([&] { return world.game->turnTimer().time() >= 90; }, 60, 0.5f));
    // At exactly 90 the event is not yet due; the step to 90.5 fires it.
    EXPECT_FALSE(expiration.hasFired());
    world.Frames(1, 0.5f);
    EXPECT_TRUE(expiration.hasFired());
    EXPECT_TRUE(invitation.isComplete());
}

TEST(GameEvents, InvitationWithCompleteAgendaGivesABill) {
    FlowWorld world(CongressTurn());
    world.session().SetAgenda(100, false);
    world.session().setCurrentTurn(1);
    world.game->StartTurn(1);
    world.Seconds(51, 0.5f);
    EXPECT_TRUE(world.session().gameEvents()[0]->isComplete());
    // The invitation is completed at once, so no expiry event joins the list, and the task reaches
    // the mailbox instead.
    EXPECT_EQ(world.session().gameEvents().size(), 1u);
    EXPECT_EQ(world.session().mailboxQueue().size(), 1u);
}

} // namespace
