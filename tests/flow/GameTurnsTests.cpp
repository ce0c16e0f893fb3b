/*
 * Follows turns from their start to their end and into the next one, then the saving, music and
 * graphics switches around them. The turn tests shape turn 1 before the world is built, begin it,
 * and step frames while the clock fires events and wears down approval. Ending a turn also takes
 * frames, because expired tasks bring an aide message before the next turn begins. The later tests
 * check delayed work in the same way, by stepping just short of a delay and then past it.
 */
#include "FlowWorld.h"

#include "flow/AideTextMessage.h"
#include "flow/GameScreens.h"
#include "flow/GameServices.h"

#include <gtest/gtest.h>

namespace {

// Turn 1 of the normal set becomes a plain timed turn with the given events.
std::function<void(Settings&, Settings&)>
TimedTurn(int duration, std::vector<Settings::ScheduledEvent> events, float decay = 0) {
    // The closure copies its arguments because it runs later, inside the FlowWorld constructor.
    // Only turn 1 of the normal set changes; other turns keep their shipped settings. A decay of 0
    // switches decay off for the turn as well.
    return [=](Settings& normal, Settings&) {
        normal.generalSettings.approvalDecay = decay;
        Settings::Turn& turn = normal.turns[1];
        turn.duration = duration;
        turn.enableApprovalDecay = decay != 0;
        turn.events = events;
        turn.clearMailbox = false;
        turn.clearQueue = false;
    };
}

// Both numbers must agree: the turn that follows is worked out from the session's value, not from
// the argument given to StartTurn.
void BeginTurn(FlowWorld& world, int turn) {
    world.session().setCurrentTurn(turn);
    world.game->StartTurn(turn);
}

TEST(GameTurns, DecayIsARatePerSecondAndSkipsTheFinalTick) {
    FlowWorld world(TimedTurn(120, {}, -0.05f));
    world.session().SetApproval(60, false);
    BeginTurn(world, 1);
    float approvalAtEnd = 0;
    float timeAtEnd = 0;
    // The values are taken inside the callback to catch the moment the turn ends, before later
    // steps can change them.
    auto ended = world.game->onTurnEnded.Subscribe([&] {
        approvalAtEnd = world.session().approvalRating();
        timeAtEnd = world.game->turnTimer().time();
    });
    // These are 239 steps of half a second, which bring approval to 60 - 5.975 = 54.025. Step 240
    // reaches 120, ends the turn and must leave that value alone.
    world.Seconds(119.5f, 0.5f);
    EXPECT_NEAR(world.session().approvalRating(), 60 - 0.05f * 119.5f, 1e-3);
    world.Frames(1, 0.5f);
    EXPECT_NEAR(approvalAtEnd, 60 - 0.05f * 119.5f, 1e-3) << "no decay on the final tick";
    EXPECT_FLOAT_EQ(timeAtEnd, 120);
}

TEST(GameTurns, EndingTheGameMidTurnEndsTheTurnSoNeitherClockNorDecayComesBack) {
    FlowWorld world(TimedTurn(120, {}, -0.05f));
    world.session().SetApproval(60, false);
    BeginTurn(world, 1);
    world.Seconds(2, 0.5f);
    ASSERT_TRUE(world.game->turnTimer().active());
    // Keeps the message up long enough for the game to end beneath it, yet short enough for it to
    // close within the three seconds below.
    world.aide->setSecondsPerMessage(1);
    world.game->aide().Show(std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_Mail"}));

    // The aide is holding the clock at this point, and closing it would normally let the clock run
    // on. The turn has to count as ended by then, or both clock and decay would return.
    world.game->EndGame();
    EXPECT_FALSE(world.game->isTurnActive());
    world.Seconds(3, 0.5f);
    EXPECT_FALSE(world.game->aide().visible());
    EXPECT_FALSE(world.game->turnTimer().active()) << "closing the aide left the clock stopped";
    const float approval = world.session().approvalRating();
    world.Seconds(3, 0.5f);
    EXPECT_FLOAT_EQ(world.session().approvalRating(), approval) << "no decay after the end";
}

TEST(GameTurns, EventsFireOnlyOnceTheClockIsPastTheirTime) {
    FlowWorld world(TimedTurn(120, {{Settings::ScheduledEvent::Type::Aide, "Aide_Year1Start", 30}}));
    BeginTurn(world, 1);
    // The comparison is strict: at 30 an event set for 30 stays quiet, and the step to 31 fires
    // it.
    world.Seconds(30, 1);
    EXPECT_FLOAT_EQ(world.game->turnTimer().time(), 30);
    EXPECT_TRUE(world.shown().empty());
    world.Frames(1, 1);
    ASSERT_EQ(world.shown().size(), 1u);
    EXPECT_EQ(world.shown()[0], "Aide_Year1Start");
}

TEST(GameTurns, TurnIndexOutsideTheScriptIsRefused) {
    FlowWorld world;
    world.game->StartTurn(42);
    world.session().setCurrentTurn(static_cast<int>(world.settings().turns.size()) - 1);
    world.game->NextTurn();
    // Comparing the whole list also shows that building the world logged no errors.
    EXPECT_EQ(world.errors, (std::vector<std::string>{"Turn index not valid!", "No more turns!"}));
    EXPECT_FALSE(world.game->isTurnActive());
}

TEST(GameTurns, TurnWithOnlyBillsGoesStraightToTheIntermission) {
    FlowWorld world(TimedTurn(100, {}));
    BeginTurn(world, 1);
    // A bill does not expire at the end of a turn. It brings no aide message and stays the current
    // task, so three frames are enough to reach turn 2.
    world.session().SetCurrentTask(std::string("BillSecurity01"));
    world.game->EndTurn();
    world.Frames(3);
    EXPECT_TRUE(world.shown().empty());
    EXPECT_EQ(world.session().currentTurn(), 2);
    EXPECT_EQ(world.session().currentTaskId(), "BillSecurity01");
}

TEST(GameTurns, UnansweredTasksExpireWithPenaltiesAndWarMeterChanges) {
    FlowWorld world(TimedTurn(100, {}));
    BeginTurn(world, 1);
    GameSession& session = world.session();
    session.setWarState(WarState::War);
    session.setEndWarProgress(5);
    session.SetApproval(50, false);
    session.SetCurrentTask(std::string("Diplomacy15"));
    session.AddPlayerTask("Military01", -1);
    // Placed last on purpose: when the two tasks ahead of it expire, the bill must move up and
    // become the current one.
    session.AddPlayerTask("BillSecurity01", -1);
    world.game->EndTurn();
    ASSERT_TRUE(world.RunUntil([&] { return session.currentTurn() == 2; }, 10));
    const Settings& s = world.settings();
    EXPECT_EQ(world.shown().front(), "Aide_ExpireYear1");
    // Each expired task adds its own penalty, so both are summed onto the 50 set above. The war
    // meter below adds up the same way from 5.
    EXPECT_FLOAT_EQ(session.approvalRating(), 50 + s.approvalModifiers.diplomacy.delegateFail +
                                                  s.approvalModifiers.military.militaryFailed);
    EXPECT_EQ(session.endWarProgress(), 5 + s.warSettings.diplomacyFailed + s.warSettings.militaryFailed);
    EXPECT_EQ(session.currentTaskId(), "BillSecurity01");
    EXPECT_TRUE(session.playerTasks().empty());
    EXPECT_EQ(session.GetTask("Diplomacy15")->state(), BaseTaskState::State::Failed);
    EXPECT_EQ(session.GetTask("Military01")->state(), BaseTaskState::State::Failed);
    EXPECT_EQ(world.game->expiredTasks(), (std::vector<std::string>{"Diplomacy15", "Military01"}));
}

TEST(GameTurns, PeaceTimeLetterExpiresWithoutMovingTheWarMeter) {
    FlowWorld world(TimedTurn(100, {}));
    // Turn 2 is not touched by TimedTurn, so it runs with its shipped settings. The expiry message
    // differs as well: turn 1 has a text of its own.
    BeginTurn(world, 2);
    world.session().setEndWarProgress(4);
    world.session().SetCurrentTask(std::string("Diplomacy01"));
    world.game->EndTurn();
    ASSERT_TRUE(world.RunUntil([&] { return world.session().currentTurn() == 3; }, 10));
    EXPECT_EQ(world.shown().front(), "Aide_Expire");
    // The letter expires like any other, but only failed war tasks move the meter in these tests.
    EXPECT_EQ(world.session().endWarProgress(), 4);
    EXPECT_FALSE(world.session().currentTaskId());
}

TEST(GameTurns, ResumeKeepsTheClockAndRaisesNoTurnStart) {
    FlowWorld world(TimedTurn(100, {{Settings::ScheduledEvent::Type::Aide, "Aide_Year1Start", 10}}));
    BeginTurn(world, 1);
    int started = 0;
    // Subscribed after the turn has begun, so that only a start raised by the resume would be
    // counted.
    auto subscription = world.game->onTurnStarted.Subscribe([&] { ++started; });
    world.game->ResumeTurn(1, 42);
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(world.game->turnTimer().time(), 42);
    EXPECT_TRUE(world.game->isTurnActive());
}

TEST(GameTurns, ResumingAnUntimedTurnExecutesItsEventsAgain) {
    FlowWorld world;
    BeginTurn(world, 0);
    world.Frames(2);
    const std::size_t shownAtStart = world.shown().size();
    // A turn without a clock has no position to return to, so resuming it runs its opening events
    // once more and doubles the number of messages.
    world.game->ResumeTurn(0, 0);
    world.Frames(2);
    EXPECT_EQ(world.shown().size(), 2 * shownAtStart);
}

// Stands for a player who is inside a building: the map counts as inactive until a test sets the
// flag, and due events wait for that.
class ClosedMap : public GameScreens {
public:
    bool isMapActive() const override { return open; }
    bool open = false;
};

TEST(GameTurns, EventsDueInsideABuildingWaitForTheMap) {
    FlowWorld world(TimedTurn(100, {{Settings::ScheduledEvent::Type::Aide, "Aide_Year1Start", 5}}));
    ClosedMap screens;
    world.game->setScreens(&screens);
    BeginTurn(world, 1);
    world.Seconds(8, 1);
    EXPECT_TRUE(world.shown().empty());
    // The event was due after second 5. Each tick with the map closed moves it to the current
    // clock time, so at second 8 it reads 8 and comes due again on the next tick, when the map is
    // open.
    EXPECT_FLOAT_EQ(world.session().gameEvents()[0]->time(), 8);
    EXPECT_NE(
        std::find(world.infos.begin(), world.infos.end(), "Delaying event until player exits building!"),
        world.infos.end());
    screens.open = true;
    world.Frames(1, 1);
    EXPECT_EQ(world.shown().size(), 1u);
    // The screens object is destroyed before the world, so the game must let go of its pointer
    // first.
    world.game->setScreens(nullptr);
}

TEST(GameController, SpeakerAndVicePresidentNeverTakeThePlayersHead) {
    FlowWorld world;
    world.session().setAvatar(AvatarType::Avatar3);
    for (int i = 0; i < 50; ++i) {
        world.game->RandomizeSpeakerAndVp();
        const int speaker = static_cast<int>(world.session().houseSpeakerAvatar());
        const int vp = static_cast<int>(world.session().vpAvatar());
        // The speaker comes from 0 to 5 without the player's 3 and the vice president from 6 to
        // 11. The ranges do not overlap, so the two can never share a head.
        EXPECT_TRUE(speaker >= 0 && speaker <= 5 && speaker != 3);
        EXPECT_TRUE(vp >= 6 && vp <= 11);
    }
}

TEST(GameController, LaterSaveCallbacksReplaceEarlierOnes) {
    FlowWorld world;
    int first = 0;
    int second = 0;
    world.game->SaveGame(1, [&] { ++first; });
    world.game->SaveGame(0, [&] { ++second; });
    world.Seconds(1.5f);
    EXPECT_EQ(first, 0);
    // Both saves still happen, the immediate one and the one delayed by a second, but each reports
    // to the callback given last. Hence two calls for the second and none for the first.
    EXPECT_EQ(second, 2);
}

TEST(GameController, PendingRoutinesEndWithTheController) {
    FlowWorld world;
    int saved = 0;
    world.game->SaveGame(1, [&] { ++saved; });
    world.game->SetMusicVolume(0.5f, 2);
    world.game.reset();
    // Ticks the engine directly, because Frames would use the game that has just been destroyed.
    // Three seconds outlast both the one-second save and the two-second fade, so anything left
    // running would show itself.
    for (int frame = 0; frame < 30; ++frame) {
        world.engine->Tick(0.1f);
    }
    EXPECT_EQ(saved, 0);
}

TEST(GameController, NewGameStartsAtTurnZero) {
    FlowWorld world;
    world.game->StartNewGame(AvatarType::Avatar7);
    EXPECT_EQ(world.session().gender(), GenderType::Male);
    EXPECT_FALSE(world.session().warNationId().empty());
    // The avatar's gender and the war nation are set during the call, while the turn itself begins
    // some frames later.
    ASSERT_TRUE(world.RunUntil([&] { return world.game->isTurnActive(); }, 5));
    EXPECT_EQ(world.session().currentTurn(), 0);
}

// Reports success before Save returns, so the count is exact after each frame and the failure
// callback is never used.
class CountingServices : public GameServices {
public:
    void Save(GameSession&, std::function<void()> onSuccess, std::function<void()>) override {
        ++saves;
        onSuccess();
    }
    int saves = 0;
};

TEST(GameController, LeavingABuildingWithQueuedAideMessagesSavesWhenTheAideHides) {
    FlowWorld world;
    CountingServices services;
    world.game->setServices(&services);
    world.game->aide().Show(std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_Mail"}));
    world.game->aide().Show(std::make_unique<AideTextMessage>(std::vector<std::string>{"Aide_Laws"}));
    // Two messages are waiting, and the save is held back until the aide has gone through both and
    // hides. That gives one save in total, not one for each message.
    world.game->LeaveBuilding(false);
    world.Frames(1);
    EXPECT_EQ(services.saves, 0);
    world.Frames(2);
    EXPECT_EQ(services.saves, 1);
    // With true, the save comes about two seconds after leaving: nothing after 1.9 seconds, one
    // more save after 2.2.
    world.game->LeaveBuilding(true);
    world.Seconds(1.9f);
    EXPECT_EQ(services.saves, 1);
    world.Seconds(0.3f);
    EXPECT_EQ(services.saves, 2);
    // With false and no aide on screen, leaving does not save, even after three seconds.
    world.game->LeaveBuilding(false);
    world.Seconds(3);
    EXPECT_EQ(services.saves, 2);
    // The services object is destroyed before the world, so the game's pointer is cleared first.
    world.game->setServices(nullptr);
}

TEST(GameController, GraphicsSwitchesMustAlternate) {
    FlowWorld world;
    world.game->EnableGraphicsInViews();
    // The enabling call above finds nothing to restore and logs only an information line. This
    // first disabling is accepted; the next one, with no enabling in between, is the single error
    // expected.
    world.game->DisableGraphicsInViews(nullptr);
    world.game->DisableGraphicsInViews(nullptr);
    EXPECT_EQ(world.infos.back(), "No graphics have been disabled previously!");
    EXPECT_EQ(world.errors,
              (std::vector<std::string>{
                  "You must call EnableGraphicsInViews() before calling DisableGraphicsInViews() again!"}));
}

} // namespace
