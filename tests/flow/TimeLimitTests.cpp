/*
 * Runs a 120-second year under each time limit and checks when its event, its approval decay and
 * its end come. A shared settings change defines the year and a helper starts it; the tests then
 * advance game time in half-second frames and count the game's notifications. Extended limits
 * stretch the whole year, while the untimed one stops at the end and waits for the player.
 */
#include "FlowWorld.h"

#include "flow/TimeLimit.h"

#include <gtest/gtest.h>

namespace {

// Turn 1 of the normal set: a 120-second year with an aide line at 60 seconds and approval decay.
void TimedYear(Settings& normal, Settings&) {
    // Decay is per second of the year: a full 120 seconds takes 6 points, from 60 to 54.
    normal.generalSettings.approvalDecay = -0.05f;
    Settings::Turn& turn = normal.turns[1];
    turn.duration = 120;
    turn.enableApprovalDecay = true;
    turn.events = {{Settings::ScheduledEvent::Type::Aide, "Aide_Year1Start", 60}};
    turn.clearMailbox = false;
    turn.clearQueue = false;
}

// Sets the limit before the turn starts, so it holds from the first frame, and fixes the approval
// at 60, which the score check starts from.
void BeginYear(FlowWorld& world, TimeLimit limit) {
    world.game->setTimeLimit(limit);
    world.session().SetApproval(60, false);
    world.session().setCurrentTurn(1);
    world.game->StartTurn(1);
}

// The factor is how many seconds of game time one second of the year takes.
struct Extended {
    TimeLimit limit;
    float factor;
};

class ExtendedTimeLimit : public testing::TestWithParam<Extended> {};

// The clock slows by the factor: the year lasts that much longer, its events and its approval decay
// come at the same points of the year, so the year's score is what a standard year gives.
TEST_P(ExtendedTimeLimit, StretchesTheYearAndItsEventsByTheFactor) {
    const Extended extended = GetParam();
    FlowWorld world(TimedYear);
    BeginYear(world, extended.limit);
    int ended = 0;
    auto onEnded = world.game->onTurnEnded.Subscribe([&ended] { ++ended; });

    // Stops one second short of the event: at 59, 119 or 599 seconds for the factors 1, 2 and 10.
    // The next two seconds carry the clock past it.
    world.Seconds(60 * extended.factor - 1, 0.5f);
    EXPECT_TRUE(world.shown().empty()) << "the event came before its point of the year";
    world.Seconds(2, 0.5f);
    EXPECT_EQ(world.shown().size(), 1u);

    // 60 * factor + 1 seconds have passed, so this stops one second before the end: at 119, 239 or
    // 1199.
    world.Seconds(120 * extended.factor - 60 * extended.factor - 2, 0.5f);
    EXPECT_EQ(ended, 0) << "the year ended before its stretched end";
    // One second left on the stretched clock is 1 / factor seconds of the year. With factor 2 the
    // year stands at 119.5, so approval is 60 - 0.05 * 119.5 = 54.025.
    EXPECT_NEAR(world.session().approvalRating(), 60 - 0.05f * (120 - 1 / extended.factor), 0.05f);
    world.Seconds(2, 0.5f);
    EXPECT_EQ(ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, ExtendedTimeLimit,
                         testing::Values(Extended{TimeLimit::Standard, 1}, Extended{TimeLimit::Double, 2},
                                         Extended{TimeLimit::Tenfold, 10}));

TEST(TimeLimit, UntimedYearWaitsAtItsEndUntilThePlayerEndsIt) {
    FlowWorld world(TimedYear);
    BeginYear(world, TimeLimit::Untimed);
    int ended = 0;
    int waiting = 0;
    auto onEnded = world.game->onTurnEnded.Subscribe([&ended] { ++ended; });
    auto onWaiting = world.game->onYearAwaitsEnd.Subscribe([&waiting] { ++waiting; });

    EXPECT_FALSE(world.game->EndYear()) << "a year whose clock still runs cannot be ended early";
    world.Seconds(121, 0.5f);
    EXPECT_EQ(world.shown().size(), 1u) << "the year's events still come";
    EXPECT_EQ(waiting, 1);
    EXPECT_TRUE(world.game->yearAwaitsEnd());
    world.Seconds(600, 0.5f);
    EXPECT_EQ(ended, 0) << "untimed: the clock never runs out on the player";
    EXPECT_TRUE(world.game->isTurnActive());

    // Added while the year already waits, so only the ending of the year can settle it.
    world.session().AddPlayerTask("Military01", -1);
    // Read just before the year ends, so the difference seen in turn 2 is the failed task's
    // modifier alone, without the decay of the year.
    const float approval = world.session().approvalRating();
    EXPECT_TRUE(world.game->EndYear());
    EXPECT_EQ(ended, 1);
    // The first call used up the wait, so a second one is refused and does not end another year.
    EXPECT_FALSE(world.game->EndYear());
    ASSERT_TRUE(world.RunUntil([&] { return world.session().currentTurn() == 2; }, 10));
    EXPECT_FLOAT_EQ(world.session().approvalRating(),
                    approval + world.settings().approvalModifiers.military.militaryFailed)
        << "a task still waiting at the year's end expires as it always does";
    EXPECT_EQ(world.session().GetTask("Military01")->state(), BaseTaskState::State::Failed);
}

TEST(TimeLimit, LeavingUntimedEndsAYearThatWaits) {
    FlowWorld world(TimedYear);
    BeginYear(world, TimeLimit::Untimed);
    int ended = 0;
    auto onEnded = world.game->onTurnEnded.Subscribe([&ended] { ++ended; });
    world.Seconds(121, 0.5f);
    ASSERT_TRUE(world.game->yearAwaitsEnd());
    // The year ends inside this call: no frame runs between it and the check.
    world.game->setTimeLimit(TimeLimit::Standard);
    EXPECT_EQ(ended, 1);
}

TEST(TimeLimit, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const TimeLimit limit :
         {TimeLimit::Standard, TimeLimit::Double, TimeLimit::Tenfold, TimeLimit::Untimed}) {
        EXPECT_EQ(ParseTimeLimit(TimeLimitName(limit)), limit);
    }
    // Shaped like a valid name but not one of them: the result is empty instead of a fallback
    // limit.
    EXPECT_EQ(ParseTimeLimit("x3"), std::nullopt);
    EXPECT_EQ(ParseTimeLimit(""), std::nullopt);
    // The round trip alone would pass with other names too; this pins the text, which is also what
    // the preference store is expected to hold.
    EXPECT_EQ(TimeLimitName(TimeLimit::Tenfold), "x10");
}

} // namespace
