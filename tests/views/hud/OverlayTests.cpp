/*
 * Flies task papers between the queue strip, the paper places and the White House, and checks the
 * overlay's picture together with the game session behind it. A flight begins with a click on a
 * queue card, a task added with a place of origin, or a direct call to TaskTransition; Play then
 * advances time to chosen moments such as the swap point, the landing and the end. The times
 * passed to Play add up within a test, so changing one shifts the later checks as well. The last
 * two tests follow the saving indicator from a save to the end of its fade.
 */
#include "HudWorld.h"

#include "app/AppScreens.h"
#include "flow/GameScreens.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/service/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/view/ViewNames.h"
#include "views/hud/HudView.h"
#include "views/hud/OverlayView.h"
#include "views/hud/PaperSwapControl.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* LOCATIONS = "MidCanvas/OverlayView/Locations/";

// The HUD over the map with the shipped overlay above it.
class OverlayWorld {
public:
    // The member hud is already built when this body runs, so the overlay is loaded on top of a
    // finished HUD, and the view can be looked up only after its batch is in.
    OverlayWorld() {
        EXPECT_TRUE(hud.map.world.LoadBatch(Platform::Canvas::MID, Platform::ViewNames<OverlayView>()));
        overlay = hud.map.world.views->GetView<OverlayView>();
        EXPECT_NE(overlay, nullptr);
        swaps = overlay->onSwapComplete.Subscribe([this] { ++swapsCompleted; });
    }
    // The subscription goes first, while the overlay it listens to still exists. The view is then
    // unloaded and a frame runs before the members, and the map with them, are destroyed.
    ~OverlayWorld() {
        swaps.Reset();
        hud.map.world.views->UnloadViews(Platform::ViewNames<OverlayView>());
        hud.map.world.Tick();
    }
    OverlayWorld(const OverlayWorld&) = delete;
    OverlayWorld& operator=(const OverlayWorld&) = delete;

    TaskQueueControl& strip() const { return *hud.hud().sidebarControl()->taskQueueControl(); }
    // Finds a card by task id whether or not its node is active, which lets a test look at a card
    // that is hidden during its flight. Returns null when no card holds the id.
    QueuedTaskControl* Card(const std::string& id) const {
        for (QueuedTaskControl* card : strip().queue()) {
            if (card->taskId() == id) {
                return card;
            }
        }
        return nullptr;
    }
    // The click path uses the card's node name, since the id is held by the control and not by the
    // path. Call it only for a task in the queue, because the result of Card is dereferenced.
    bool ClickCard(const std::string& id) {
        return hud.map.world.harness.Click(std::string(HudWorld::QUEUE) + "/" + Card(id)->node().name());
    }
    // Ids in strip order with inactive cards included, so comparing the result checks the order of
    // the queue and not just its content.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (const QueuedTaskControl* card : strip().queue()) {
            ids.push_back(card->taskId());
        }
        return ids;
    }
    // Measured from centre to centre against the marker node of that name under Locations, which
    // has to exist. The tests accept less than 1, enough for rounding at the end of a flight.
    float DistanceToLocation(const PaperSwapControl& paper, const std::string& location) const {
        const Platform::Vec2 at = paper.node().worldCenter();
        const Platform::Vec2 marker = hud.map.world.harness.Find(LOCATIONS + location)->worldCenter();
        return std::hypot(at.x - marker.x, at.y - marker.y);
    }

    // Declared first and so destroyed last: overlay points into it, and swaps listens to a view
    // that it owns.
    HudWorld hud;
    OverlayView* overlay = nullptr;
    int swapsCompleted = 0;
    Platform::Subscription swaps;
};

// Counted from the click, the checks fall at 0 s, 0.2 s, 1.35 s and 1.55 s. By the second the card
// is hidden and the paper has changed type, by the third the session has the task, and by the
// fourth the overlay is idle again.
TEST(Overlay, AQueueClickFliesTheCardIntoTheHandAndSwapsOnlyWhenItLands) {
    OverlayWorld world;
    GameSession& session = world.hud.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    // Added second, so it stands in the second slot; the Queue2 marker below depends on that.
    session.AddPlayerTask("BillKids02", -1);
    world.hud.Play(0.5f);
    int started = 0;
    int ended = 0;
    // Both handles are declared after the counters their callbacks capture by reference, so they
    // are destroyed before the counters are.
    auto start = world.hud.hud().onTaskSwapStart.Subscribe([&started] { ++started; });
    auto end = world.hud.hud().onTaskSwapEnd.Subscribe([&ended] { ++ended; });

    ASSERT_TRUE(world.ClickCard("BillKids02"));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(world.overlay->isSwapping());
    EXPECT_TRUE(world.hud.hud().isSwappingTasks());
    EXPECT_FALSE(session.currentTaskId().has_value());
    // With nothing in hand the clicked card flies as swap1. When a task is in hand, swap1 carries
    // that one and swap2 the clicked card, as the next test shows.
    PaperSwapControl& paper = *world.overlay->swap1();
    EXPECT_LT(world.DistanceToLocation(paper, "Queue2"), 1.0f) << "it starts on the clicked card";

    world.hud.Play(0.2f);
    EXPECT_FALSE(world.Card("BillKids02")->node().activeSelf())
        << "the card leaves the strip at the swap point";
    EXPECT_EQ(paper.type(), 2) << "the card turns into its paper";
    EXPECT_FALSE(session.currentTaskId().has_value());

    world.hud.Play(1.15f);
    EXPECT_EQ(session.currentTaskId(), std::optional<std::string>("BillKids02"));
    EXPECT_EQ(world.Shown(), (std::vector<std::string>{"BillKids01"}));
    // The HUD's end signal has come by now although the paper is still visible; the overlay's own
    // completion is checked after the paper has gone.
    EXPECT_EQ(ended, 1);
    EXPECT_LT(world.DistanceToLocation(paper, "PaperPreview"), 1.0f);
    EXPECT_TRUE(paper.node().activeSelf()) << "the paper stays a moment after the swap";

    world.hud.Play(0.2f);
    EXPECT_FALSE(world.overlay->isSwapping());
    EXPECT_FALSE(paper.node().activeSelf());
    EXPECT_EQ(world.swapsCompleted, 1);
}

// The queue keeps its length of two: BillKids01 leaves the first slot and BillSecurity01 takes it.
// At 0.7 s both papers are past the swap point, and at 1.5 s the exchange is complete.
TEST(Overlay, WithATaskInHandBothPapersFlyPastEachOther) {
    OverlayWorld world;
    GameSession& session = world.hud.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    session.AddPlayerTask("BillKids02", -1);
    session.SetCurrentTask("BillSecurity01");
    world.hud.Play(0.5f);

    ASSERT_TRUE(world.ClickCard("BillKids01"));
    world.hud.Play(0.7f);
    EXPECT_TRUE(world.overlay->swap2()->node().activeSelf());
    EXPECT_EQ(world.overlay->swap1()->type(), 1)
        << "the paper in hand turns into a card on its way to the queue";
    EXPECT_EQ(world.overlay->swap2()->type(), 2);

    world.hud.Play(0.8f);
    EXPECT_EQ(session.currentTaskId(), std::optional<std::string>("BillKids01"));
    EXPECT_EQ(world.Shown(), (std::vector<std::string>{"BillSecurity01", "BillKids02"}))
        << "the task that was in hand takes the clicked slot";
    EXPECT_FALSE(world.overlay->isSwapping());
}

// Two attempts are made during the first flight, a click and a direct call, yet exactly one error
// is expected, so just one of them may get as far as the refusal that logs it.
TEST(Overlay, ASecondFlightWhileOneRunsIsRefusedWithItsCallbacks) {
    OverlayWorld world;
    GameSession& session = world.hud.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    session.AddPlayerTask("BillKids02", -1);
    world.hud.Play(0.5f);
    ASSERT_TRUE(world.ClickCard("BillKids01"));
    world.hud.Play(0.05f);

    ASSERT_TRUE(world.ClickCard("BillKids02"));
    // Shared by both callbacks, so a call to either the swap or the completion callback fails the
    // test.
    bool ran = false;
    world.overlay->TaskTransition(
        "BillKids02", TaskLocation::Queue2, TaskLocation::PaperFull, [&ran] { ran = true; },
        [&ran] { ran = true; });
    // Longer than a whole flight, so a request that was put off instead of refused would show up
    // here.
    world.hud.Play(1.6f);
    EXPECT_FALSE(ran);
    const auto errors = world.hud.map.world.Texts(Platform::LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Already swapping tasks!"), 1);
    EXPECT_EQ(session.currentTaskId(), std::optional<std::string>("BillKids01"));
    EXPECT_EQ(world.Shown(), (std::vector<std::string>{"BillKids02"}));
    EXPECT_EQ(world.swapsCompleted, 1);
}

// One route with its expected result. The marker name is written out by hand and must agree with
// `to`; type 1 is the look of a queue card and type 2 that of a paper.
struct Flight {
    TaskLocation from;
    TaskLocation to;
    const char* toName;
    int startType;
    int endType;
};

class OverlayFlight : public ::testing::TestWithParam<Flight> {};

// Calls the overlay directly, so no queue card or session task takes part and the callbacks merely
// set flags. For Queue1 to PaperPreview the paper starts as type 1, is type 2 with swapped set at
// 0.2 s, and lies within 1 unit of the PaperPreview marker at 1.4 s.
TEST_P(OverlayFlight, APaperChangesItsLookOnlyBetweenTheQueueAndThePaperPlaces) {
    OverlayWorld world;
    const Flight flight = GetParam();
    bool swapped = false;
    bool completed = false;
    world.overlay->TaskTransition(
        "BillKids01", flight.from, flight.to, [&swapped] { swapped = true; },
        [&completed] { completed = true; });
    PaperSwapControl& paper = *world.overlay->swap1();
    EXPECT_EQ(paper.type(), flight.startType);
    EXPECT_FALSE(world.overlay->swap2()->node().activeSelf());
    world.hud.Play(0.2f);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(paper.type(), flight.endType);
    world.hud.Play(1.2f);
    EXPECT_TRUE(completed);
    EXPECT_LT(world.DistanceToLocation(paper, flight.toName), 1.0f);
}

// One row for each pairing of queue and paper places as start and end. The type changes in the
// first and third rows, where the flight crosses from one kind to the other.
INSTANTIATE_TEST_SUITE_P(
    Locations, OverlayFlight,
    ::testing::Values(Flight{TaskLocation::Queue1, TaskLocation::PaperPreview, "PaperPreview", 1, 2},
                      Flight{TaskLocation::PaperPreview, TaskLocation::PaperFull, "PaperFull", 2, 2},
                      Flight{TaskLocation::PaperWhiteHouse, TaskLocation::Queue3, "Queue3", 2, 1},
                      Flight{TaskLocation::Queue4, TaskLocation::Queue1, "Queue1", 1, 1}));

// The third argument makes the new task arrive by flight. Its card is in the strip at once, which
// holds the slot, but stays inactive until the paper has landed; by 1.5 s it is active in second
// place.
TEST(Overlay, ATaskQueuedFromTheWhiteHouseFliesIntoItsSlotBeforeItShows) {
    OverlayWorld world;
    GameSession& session = world.hud.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    world.hud.Play(0.5f);

    session.AddPlayerTask("BillKids02", -1, TaskLocation::PaperWhiteHouse);
    ASSERT_NE(world.Card("BillKids02"), nullptr);
    world.hud.Play(0.3f);
    EXPECT_FALSE(world.Card("BillKids02")->node().activeSelf());
    EXPECT_TRUE(world.overlay->isSwapping());
    world.hud.Play(1.2f);
    EXPECT_TRUE(world.Card("BillKids02")->node().activeSelf());
    EXPECT_EQ(world.Shown(), (std::vector<std::string>{"BillKids01", "BillKids02"}));
    EXPECT_LT(world.DistanceToLocation(*world.overlay->swap1(), "Queue2"), 1.0f);
}

// Counted from the save, the indicator is up at 0.1 s, its On flag is down by 2.3 s, and its node
// is inactive by 3.4 s. Flag and node are checked apart because the node has to outlive the flag
// for the fade to be seen.
TEST(Overlay, TheSavingIndicatorShowsWhileTheGameSavesAndFadesAfterwards) {
    OverlayWorld world;
    Platform::Harness& harness = world.hud.map.world.harness;
    const std::string indicator = "MidCanvas/OverlayView/SavingIndicator";
    EXPECT_FALSE(harness.IsActive(indicator));

    world.hud.map.game.SaveGame(0, nullptr, nullptr);
    world.hud.Play(0.1f);
    EXPECT_TRUE(harness.IsActive(indicator));
    EXPECT_TRUE(world.overlay->savingIndicatorVisible());
    auto* animator = harness.Find(indicator)->GetComponent<Platform::Animator>();
    EXPECT_TRUE(animator->GetBool("On"));

    world.hud.Play(2.2f);
    EXPECT_FALSE(animator->GetBool("On")) << "the controller hides it two seconds after the save";
    EXPECT_TRUE(harness.IsActive(indicator)) << "while it fades";
    world.hud.Play(1.1f);
    EXPECT_FALSE(harness.IsActive(indicator));

    world.hud.map.game.screens().HideSavingIndicator();
    world.hud.Play(0.1f);
    EXPECT_FALSE(harness.IsActive(indicator)) << "hiding a hidden indicator does nothing";
}

// Over a screen's dim a see-through pill reads as lying under it, so the indicator is either off or
// at full strength, and the overlay is the last of the game's screens, drawn over all the others.
TEST(Overlay, TheSavingIndicatorIsNeverSeeThroughAndLiesOverEveryScreen) {
    const std::vector<std::string> screens = AppScreens().viewSets().gameplay;
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), OverlayView::componentName);

    OverlayWorld world;
    Platform::Harness& harness = world.hud.map.world.harness;
    Platform::Node* indicator = harness.Find("MidCanvas/OverlayView/SavingIndicator");
    ASSERT_NE(indicator, nullptr);
    auto* group = indicator->GetComponent<Platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    world.hud.map.game.SaveGame(0, nullptr, nullptr);
    int shownFrames = 0;
    // 240 frames at 60 a second make 4 s, enough for the time on show and the fade. Stepping one
    // frame at a time catches an alpha that is between 0 and 1 for a single frame.
    for (int frame = 0; frame < 240; ++frame) {
        world.hud.Play(1.0f / 60.0f);
        if (!indicator->activeInHierarchy()) {
            continue;
        }
        ++shownFrames;
        EXPECT_TRUE(group->alpha() == 0.0f || group->alpha() == 1.0f)
            << "frame " << frame << ": alpha " << group->alpha();
    }
    // More than 120 frames is over two seconds. The count also keeps the alpha check from passing
    // merely because the indicator did not appear.
    EXPECT_GT(shownFrames, 120) << "it stays up two seconds after the save";
    EXPECT_FALSE(indicator->activeInHierarchy());
}

} // namespace
