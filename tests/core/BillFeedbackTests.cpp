/*
 * Checks how BillFeedback judges the lines of a bill after the player signs or vetoes it. Bill
 * supplies the fixed content and State builds a matching task state with chosen lines vetoed; both
 * go to ForReading together with the verdict and the lines struck in an earlier reading. Content
 * and state are joined by policy id, while results refer to lines by their position in the bill.
 * The remaining tests cover StruckThrough and state entries that have no line in the bill.
 */
#include "core/BillFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Mark = BillFeedback::Mark;
using Verdict = BillFeedback::Verdict;
using Type = BillTaskContent::Policy::Type;

// Good and bad lines alternate, so indices 0 and 2 are good and 1 and 3 are bad. The third line is
// given no explanation, which covers a judged line without a reason.
BillTaskContent Bill() {
    return BillTaskContent(
        "BillSecurity01", "Strong Alliances Act", IssueType::Security, DepartmentType::Defense,
        {{"1", "Holds joint training with allies.", Type::Good, "Allies who train together work well."},
         {"2", "Searches homes without a warrant.", Type::Bad, "The Fourth Amendment forbids it."},
         {"3", "Repairs runways at bases.", Type::Good},
         {"4", "Also builds a water park.", Type::Bad, "A rider has nothing to do with the bill."}});
}

// A state of the bill's four lines with the given ones vetoed.
BillTaskState State(const std::vector<std::string>& vetoed,
                    const std::vector<std::string>& ids = {"1", "2", "3", "4"}) {
    BillTaskState::Policies policies;
    for (const std::string& id : ids) {
        policies.push_back(std::make_unique<BillTaskState::PolicyState>(id));
        // The order of the policies comes from ids alone; vetoed is just searched, so its order
        // has no effect and an id missing from ids is ignored.
        policies.back()->setIsVetoed(std::find(vetoed.begin(), vetoed.end(), id) != vetoed.end());
    }
    return BillTaskState("BillSecurity01", std::move(policies));
}

struct Judged {
    // Zero-based position in the bill's policies, so the line with id "4" has index 3.
    int index;
    Mark mark;
    const char* why;
};

struct Reading {
    const char* name;
    // Lines vetoed in an earlier reading, which are left out of the judgement.
    std::vector<std::string> struck;
    std::vector<std::string> vetoed;
    Verdict verdict;
    std::vector<Judged> expected;
};

void PrintTo(const Reading& reading, std::ostream* out) {
    *out << reading.name;
}

class BillFeedbackReading : public testing::TestWithParam<Reading> {};

TEST_P(BillFeedbackReading, JudgesTheLinesOfThisReadingWithTheirReasons) {
    const Reading& reading = GetParam();
    const BillTaskContent bill = Bill();
    const std::vector<BillFeedback::Line> lines =
        BillFeedback::ForReading(bill, State(reading.vetoed), reading.verdict, reading.struck);
    // Has to end the test on a mismatch, since the loop indexes expected with positions taken from
    // lines.
    ASSERT_EQ(lines.size(), reading.expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Judged& expected = reading.expected[i];
        const auto& policy = bill.policies()[static_cast<std::size_t>(expected.index)];
        EXPECT_EQ(lines[i].index, expected.index) << "line " << i;
        EXPECT_EQ(lines[i].policyId, policy.id()) << "line " << i;
        EXPECT_EQ(lines[i].mark, expected.mark) << "line " << i;
        EXPECT_EQ(lines[i].text, policy.content()) << "line " << i;
        EXPECT_EQ(lines[i].why, expected.why) << "line " << i;
        EXPECT_EQ(lines[i].correct(), expected.mark == Mark::GoodSign || expected.mark == Mark::GoodVeto);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillFeedbackReading,
    testing::Values(Reading{"SignedWithBadLinesKept",
                            {},
                            {},
                            Verdict::Sign,
                            {{0, Mark::GoodSign, "Allies who train together work well."},
                             {1, Mark::BadSign, "The Fourth Amendment forbids it."},
                             {2, Mark::GoodSign, ""},
                             {3, Mark::BadSign, "A rider has nothing to do with the bill."}}},
                    Reading{"VetoedJustTheBadLines",
                            {},
                            {"2", "4"},
                            Verdict::Veto,
                            {{1, Mark::GoodVeto, "The Fourth Amendment forbids it."},
                             {3, Mark::GoodVeto, "A rider has nothing to do with the bill."}}},
                    Reading{"VetoedAGoodLine",
                            {},
                            {"1", "2"},
                            Verdict::Veto,
                            {{0, Mark::BadVeto, "Allies who train together work well."},
                             {1, Mark::GoodVeto, "The Fourth Amendment forbids it."}}},
                    Reading{"RevisedBillSignedJudgesOnlyTheLinesLeft",
                            {"2", "4"},
                            {"2", "4"},
                            Verdict::Sign,
                            {{0, Mark::GoodSign, "Allies who train together work well."},
                             {2, Mark::GoodSign, ""}}},
                    Reading{"RevisedBillVetoedAgainJudgesOnlyTheNewVeto",
                            {"2"},
                            {"2", "4"},
                            Verdict::Veto,
                            {{3, Mark::GoodVeto, "A rider has nothing to do with the bill."}}}),
    [](const testing::TestParamInfo<Reading>& info) { return info.param.name; });

TEST(BillFeedback, StruckThroughAreTheLinesVetoedBeforeTheBillOpens) {
    // The vetoes are passed as 3, 1 and come back as 1, 3, because the result follows the order of
    // the state's policies.
    EXPECT_EQ(BillFeedback::StruckThrough(State({"3", "1"})), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(BillFeedback::StruckThrough(State({})).empty());
}

TEST(BillFeedback, StateEntriesTheBillDoesNotHaveAreSkipped) {
    // Results follow the order of the state, while index still points into the bill: "4" comes
    // first with index 3, "gone" matches no line and is dropped, and "1" follows with index 0.
    const std::vector<BillFeedback::Line> lines =
        BillFeedback::ForReading(Bill(), State({}, {"4", "gone", "1"}), Verdict::Sign, {});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].index, 3);
    EXPECT_EQ(lines[1].index, 0);
}

} // namespace
