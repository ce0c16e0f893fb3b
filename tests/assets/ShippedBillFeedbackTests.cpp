/*
 * Checks the feedback a player gets for signing one particular shipped bill unchanged. FreshState
 * builds an untouched state from the bill's policies, and BillFeedback::ForReading turns the bill,
 * that state and the verdict into one result per line.
 */
#include "ShippedAssets.h"

#include "content/BillTaskContent.h"
#include "core/BillFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using Mark = BillFeedback::Mark;

// A fresh state of the bill, as the mailbox makes one.
BillTaskState FreshState(const BillTaskContent& bill) {
    // The states follow the order and ids of the bill's own policies. They are held by unique_ptr,
    // so the vector has to be moved into the state.
    BillTaskState::Policies policies;
    for (const auto& policy : bill.policies()) {
        policies.push_back(std::make_unique<BillTaskState::PolicyState>(policy.id()));
    }
    return BillTaskState(bill.id(), std::move(policies));
}

class ShippedBillFeedback : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_FALSE(assets.contentError) << assets.contentError->Message(); }

    const ShippedAssets& assets = ShippedAssets::Get();
};

TEST_F(ShippedBillFeedback, SigningABillWithABadLineKeptTellsWhyThatLineIsBad) {
    const auto* bill = assets.content.Find<BillTaskContent>("BillSecurity01");
    ASSERT_NE(bill, nullptr);
    const auto lines = BillFeedback::ForReading(*bill, FreshState(*bill), BillFeedback::Verdict::Sign, {});
    // Must stay fatal, since the checks below index the third line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].mark, Mark::BadSign);
    EXPECT_FALSE(lines[2].correct());
    EXPECT_EQ(lines[2].why,
              "The Fourth Amendment says the government needs a warrant from a judge to search a home.");
}

} // namespace
