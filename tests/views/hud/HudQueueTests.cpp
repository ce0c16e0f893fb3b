/*
 * Checks that the sidebar's strip of task cards follows the session's task queue. Tests add,
 * remove or clear tasks on the session, let Play run the animations, then compare the cards'
 * order, slot numbers and looks. The helpers read all this from the strip's queue(), which lists
 * the cards from front to back. Cards come from a pool of fixed size, so leaving, reuse and
 * running out are tested too, as is swapping by click.
 */
#include "HudWorld.h"

#include "flow/GameScreens.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "views/hud/HudView.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TaskQueueControl& Strip(HudWorld& world) {
    return *world.hud().sidebarControl()->taskQueueControl();
}

std::vector<std::string> Shown(HudWorld& world) {
    std::vector<std::string> ids;
    for (const QueuedTaskControl* card : Strip(world).queue()) {
        ids.push_back(card->taskId());
    }
    return ids;
}

// Slot numbers come from each card's animator and count from 1, unlike indexes into the queue.
std::vector<int> Positions(HudWorld& world) {
    std::vector<int> positions;
    for (const QueuedTaskControl* card : Strip(world).queue()) {
        positions.push_back(card->animator()->GetInteger("QueuePosition"));
    }
    return positions;
}

// Searches only cards still in the queue, so a card must be looked up before its task is removed.
// Gives the first match, or null when no card holds the id.
const QueuedTaskControl* Card(HudWorld& world, const std::string& id) {
    for (const QueuedTaskControl* card : Strip(world).queue()) {
        if (card->taskId() == id) {
            return card;
        }
    }
    return nullptr;
}

TEST(HudQueue, TasksAddedAtTheFrontStackInReverseOrderFrontCardOnTop) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    for (const char* id : {"BillKids01", "BillKids02", "BillEnergy01"}) {
        // Index 0 puts each task ahead of the earlier ones, so the last one added ends up in
        // front.
        session.AddPlayerTask(id, 0);
    }
    world.Play(0.5f);
    EXPECT_EQ(Shown(world), (std::vector<std::string>{"BillEnergy01", "BillKids02", "BillKids01"}));
    EXPECT_EQ(Positions(world), (std::vector<int>{1, 2, 3}));
    const auto& queue = Strip(world).queue();
    // parent() gives a pointer, and [0] on it is the same as dereferencing it.
    const Platform::Node& strip = queue.front()->node().parent()[0];
    int front = -1;
    int back = -1;
    // Finds the child indexes of the front and back cards by comparing addresses; -1 means not
    // found. Later children draw over earlier ones, so the front card needs the higher index.
    for (std::size_t i = 0; i < strip.childCount(); ++i) {
        front = &strip.child(i) == &queue.front()->node() ? static_cast<int>(i) : front;
        back = &strip.child(i) == &queue.back()->node() ? static_cast<int>(i) : back;
    }
    EXPECT_GT(front, back) << "the front card draws above the cards behind it";
    for (const QueuedTaskControl* card : queue) {
        // The animator must have reached the state that goes with its number, such as Slot2 for
        // position 2, and not just have been given the number.
        EXPECT_TRUE(card->animator()->IsInState(
            "Slot" + std::to_string(card->animator()->GetInteger("QueuePosition"))));
    }
}

TEST(HudQueue, ARemovedCardLeavesAndTheRestMoveForward) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    for (const char* id : {"BillKids01", "BillKids02", "BillEnergy01"}) {
        // An index of -1 appends, so the queue keeps the order in which tasks are added.
        session.AddPlayerTask(id, -1);
    }
    world.Play(0.5f);
    // The pointer is kept past the removal: the card drops out of queue() within a frame, but its
    // node stays active until the leaving animation is over.
    const QueuedTaskControl* leaving = Card(world, "BillKids01");
    ASSERT_NE(leaving, nullptr);
    session.RemovePlayerTask("BillKids01");
    world.Play(1.0f / 60.0f);
    EXPECT_EQ(Shown(world), (std::vector<std::string>{"BillKids02", "BillEnergy01"}));
    EXPECT_EQ(Positions(world), (std::vector<int>{1, 2}));
    EXPECT_TRUE(leaving->node().activeSelf()) << "the card plays its leaving animation first";
    world.Play(0.6f);
    EXPECT_FALSE(leaving->node().activeSelf());
}

TEST(HudQueue, AnExpiringSlotTakesTheExpiredLook) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    session.AddPlayerTask("BillKids02", -1);
    world.Play(0.5f);
    // Slots count from 0 here, so 1 means the second card, BillKids02, whose QueuePosition is 2.
    world.map.game.screens().PlayQueueSlotExpiry(1);
    world.Play(0.5f);
    EXPECT_FALSE(Card(world, "BillKids01")->node().Find("Expired")->activeSelf());
    EXPECT_TRUE(Card(world, "BillKids02")->node().Find("Expired")->activeSelf());

    // Clearing the queue and playing for a second lets both cards leave, so the next tasks get
    // used cards, whose Expired mark must be off again.
    session.ClearQueue();
    world.Play(1);
    session.AddPlayerTask("BillKids01", -1);
    session.AddPlayerTask("BillKids02", -1);
    world.Play(0.5f);
    for (const QueuedTaskControl* card : Strip(world).queue()) {
        EXPECT_FALSE(card->node().Find("Expired")->activeSelf()) << "a reused card starts fresh";
    }
}

TEST(HudQueue, CardsShowTheirKindsHeader) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    world.Play(0.2f);
    const QueuedTaskControl* card = Card(world, "BillKids01");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->node().Find("Header/Label")->GetComponent<Platform::Text>()->text(),
              Game::settings().tasks.bill.headerText);
}

TEST(HudQueue, AFullPoolLogsAndGivesNoCard) {
    HudWorld world;
    TaskQueueControl& strip = Strip(world);
    const int cards = Game::settings().tasks.maxQueuedTasks;
    // The <= makes one Add more than the pool has cards, and that last one must log and leave the
    // queue's size alone. Calling the strip directly keeps the session's own queue out of it, and
    // the same id serves for each card.
    for (int i = 0; i <= cards; ++i) {
        strip.Add("BillKids01", 0);
    }
    EXPECT_EQ(static_cast<int>(strip.queue().size()), cards);
    EXPECT_TRUE(world.map.world.Logged("Task pool is empty!"));
}

TEST(HudQueue, ClickingACardSwapsItWithTheTaskInHand) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    session.AddPlayerTask("BillKids02", -1);
    world.Play(0.5f);
    int swaps = 0;
    auto start = world.hud().onTaskSwapStart.Subscribe([&swaps] { ++swaps; });

    // The path uses the card's own node name, so the test need not know which pooled card holds
    // the task.
    ASSERT_TRUE(world.map.world.harness.Click(std::string(HudWorld::QUEUE) + "/" +
                                              Card(world, "BillKids02")->node().name()));
    world.Play(0.5f);
    // With no task in hand yet, the first click only takes the card out and puts nothing in its
    // place.
    EXPECT_EQ(session.currentTaskId(), std::optional<std::string>("BillKids02"));
    EXPECT_EQ(Shown(world), (std::vector<std::string>{"BillKids01"}));

    ASSERT_TRUE(world.map.world.harness.Click(std::string(HudWorld::QUEUE) + "/" +
                                              Card(world, "BillKids01")->node().name()));
    world.Play(0.5f);
    EXPECT_EQ(session.currentTaskId(), std::optional<std::string>("BillKids01"));
    EXPECT_EQ(Shown(world), (std::vector<std::string>{"BillKids02"}))
        << "the task in hand takes the clicked slot";
    // Both clicks raise the event, including the first one, which had no task to give back.
    EXPECT_EQ(swaps, 2);
}

TEST(HudQueue, ClicksAreIgnoredWhileTheTurnIsOver) {
    HudWorld world;
    GameSession& session = world.map.game.session();
    session.AddPlayerTask("BillKids01", -1);
    world.Play(0.5f);
    // Raised by hand, so the end of the turn is reached without playing the timer out.
    world.map.game.onTurnEnded.Raise();
    // The result of Click is not checked; what counts is that the hand stays empty and the card
    // stays queued.
    world.map.world.harness.Click(std::string(HudWorld::QUEUE) + "/" +
                                  Card(world, "BillKids01")->node().name());
    world.Play(0.2f);
    EXPECT_FALSE(session.currentTaskId().has_value());
    EXPECT_EQ(Shown(world), (std::vector<std::string>{"BillKids01"}));
}

} // namespace
