/*
 * Pins the order in which Utils::PriorityQueue hands out its items: lowest priority value first,
 * ties to the latest arrival, and an exception when nothing is left.
 */
#include "util/PriorityQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PriorityQueueTest, DequeuesByAscendingPriority) {
    Utils::PriorityQueue<int> queue(4);
    queue.Enqueue(30, 3);
    queue.Enqueue(10, 1);
    queue.Enqueue(20, 2);
    // Negative priorities are valid: -1 sorts ahead of 1, so the item added last comes out first.
    queue.Enqueue(0, -1);
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_EQ(queue.Peek(), 0);
    EXPECT_EQ(queue.Dequeue(), 0);
    EXPECT_EQ(queue.Dequeue(), 10);
    EXPECT_EQ(queue.Dequeue(), 20);
    EXPECT_EQ(queue.Dequeue(), 30);
    EXPECT_EQ(queue.Count(), 0);
}

TEST(PriorityQueueTest, EqualPrioritiesGoToTheLastEnqueued) {
    Utils::PriorityQueue<int> queue;
    queue.Enqueue(3, 1);
    queue.Enqueue(4, 1);
    queue.Enqueue(4, 1);
    // Priorities can be fractional: 0.5 goes ahead of the three items at 1, which then leave in
    // reverse order of arrival.
    queue.Enqueue(9, 0.5f);
    EXPECT_EQ(queue.Dequeue(), 9);
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_EQ(queue.Dequeue(), 3);
}

TEST(PriorityQueueTest, EmptyQueueRefusesDequeueAndPeek) {
    Utils::PriorityQueue<int> queue;
    EXPECT_THROW(queue.Dequeue(), std::logic_error);
    EXPECT_THROW(queue.Peek(), std::logic_error);
}

} // namespace
