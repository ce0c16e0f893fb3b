/*
 * Checks when an Event's handlers run and when they stop. The tests subscribe lambdas that write
 * to locals, raise the event and compare what was recorded. A handler stays attached only while
 * its Subscription lives, so each test keeps the returned object in a variable and ends it by
 * Reset or by scope.
 */
#include "platform/event/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using Platform::Event;
using Platform::Subscription;

TEST(Event, RaisesEverySubscriberInOrderUntilUnsubscribed) {
    Event<int> event;
    std::vector<int> calls;
    Subscription first = event.Subscribe([&](int v) { calls.push_back(v); });
    Subscription second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Raise(1);
    second.Reset();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST(Event, SubscriptionLeavingScopeDetaches) {
    Event<> event;
    int calls = 0;
    {
        Subscription s = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

// The first raise runs a, which detaches itself and c before c's turn, then b; the second finds
// only b, hence a, b, b.
TEST(Event, HandlersMayUnsubscribeThemselvesAndOthersWhileRaising) {
    Event<> event;
    std::vector<char> calls;
    Subscription a, b, c;
    a = event.Subscribe([&] {
        calls.push_back('a');
        a.Reset();
        c.Reset();
    });
    b = event.Subscribe([&] { calls.push_back('b'); });
    c = event.Subscribe([&] { calls.push_back('c'); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'b'}));
}

TEST(Event, HandlerAddedWhileRaisingRunsFromTheNextRaise) {
    Event<> event;
    int late = 0;
    // Keeps the inner subscription alive after the handler returns, and lets only the first raise
    // add one.
    std::optional<Subscription> added;
    Subscription s = event.Subscribe([&] {
        if (!added) {
            added = event.Subscribe([&] { ++late; });
        }
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, SubscribeOnceRunsOnlyOnce) {
    Event<int> event;
    int sum = 0;
    Subscription s = event.SubscribeOnce([&](int v) { sum += v; });
    event.Raise(3);
    event.Raise(4);
    EXPECT_EQ(sum, 3);
    EXPECT_TRUE(event.empty());
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    // Declared outside the block so that it is destroyed after the event.
    Subscription s;
    {
        Event<> event;
        s = event.Subscribe([] {});
    }
    s.Reset();
    EXPECT_FALSE(s.active());
}
