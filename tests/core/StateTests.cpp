/*
 * Exercises the state objects of tasks, events and tutorials together with the JSON node each is
 * bound to. Checks build or load a state, change it through its setters and compare the text
 * SessionWriter::Write gives for the node, so key order, spacing and the quoting of numbers and
 * booleans are fixed here too.
 */
#include "core/BillTaskState.h"
#include "core/EventState.h"
#include "core/SessionWriter.h"
#include "core/TutorialState.h"

#include <gtest/gtest.h>

namespace {

TEST(BillTaskState, RevisedAndAllVetoedFollowThePolicies) {
    BillTaskState bill("B", [] {
        BillTaskState::Policies policies;
        policies.push_back(std::make_unique<BillTaskState::PolicyState>("a"));
        policies.push_back(std::make_unique<BillTaskState::PolicyState>("b"));
        return policies;
    }());
    EXPECT_FALSE(bill.isRevised());
    EXPECT_FALSE(bill.allPoliciesVetoed());
    bill.policies()[0]->setIsVetoed(true);
    EXPECT_TRUE(bill.isRevised());
    EXPECT_FALSE(bill.allPoliciesVetoed());
    bill.policies()[1]->setIsVetoed(true);
    EXPECT_TRUE(bill.isRevised());
    EXPECT_TRUE(bill.allPoliciesVetoed());
    EXPECT_EQ(SessionWriter::Write(bill.json()),
              R"({"id":"B", "type":"0", "state":"0", "policies":[ {"id":"a", "isVetoed":"true"}, )"
              R"({"id":"b", "isVetoed":"true"} ]})");

    // With no policies the two queries part ways: all-vetoed holds for an empty list, while
    // revised needs at least one veto.
    BillTaskState empty("E");
    EXPECT_TRUE(empty.allPoliciesVetoed());
    EXPECT_FALSE(empty.isRevised());
}

TEST(BillTaskState, APolicyWithoutIsVetoedReadsAsNotVetoedAndGainsTheKey) {
    SessionJson node =
        SessionJson::parse(R"({"id":"B", "type":"0", "state":"1", "policies":[ {"id":"p"} ]})");
    BillTaskState bill(node);
    ASSERT_EQ(bill.policies().size(), 1u);
    EXPECT_FALSE(bill.policies()[0]->isVetoed());
    // The caller's own node has gained the key, so the state works on that node and not on a
    // private copy.
    EXPECT_EQ(SessionWriter::Write(node["policies"][0]), R"({"id":"p", "isVetoed":"false"})");
    EXPECT_EQ(bill.state(), BaseTaskState::State::Ready);
}

TEST(BillTaskState, RepointingMovesThePoliciesToTheNewNode) {
    SessionJson array = SessionJson::array();
    auto bill = std::make_unique<BillTaskState>("B", [] {
        BillTaskState::Policies policies;
        policies.push_back(std::make_unique<BillTaskState::PolicyState>("a"));
        return policies;
    }());
    // The bill's node is moved away here, so the bill must be given array[0] before it is used
    // again. The veto set afterwards has to appear in the array's text, which shows that the
    // policies were bound to the new node as well.
    array.push_back(std::move(bill->json()));
    bill->setJson(array[0]);
    bill->policies()[0]->setIsVetoed(true);
    EXPECT_EQ(SessionWriter::Write(array), R"([ {"id":"B", "type":"0", "state":"0", "policies":[ )"
                                           R"({"id":"a", "isVetoed":"true"} ]} ])");
}

TEST(EventState, NewEventsHaveConsecutiveIdsAndAnUnsetTime) {
    EventState first;
    EventState second;
    EXPECT_EQ(second.id(), first.id() + 1);
    EXPECT_EQ(
        SessionWriter::Write(first.json()),
        "{\"id\":\"" + std::to_string(first.id()) +
            R"(", "contentId":"", "taskType":"0", "type":"0", "hasFired":"false", "isComplete":"false", )"
            R"("time":"-1"})");
    // A new event's text has no otherId; setting it appends the key after time.
    first.setOtherId(3);
    EXPECT_NE(SessionWriter::Write(first.json()).find(R"("time":"-1", "otherId":"3"})"), std::string::npos);
}

TEST(TutorialState, LoadingConstructorLeavesTheNodeUnchanged) {
    SessionJson node = SessionJson::parse(R"({"id":"Bills"})");
    TutorialState tutorial(node);
    EXPECT_EQ(tutorial.id(), "Bills");
    EXPECT_FALSE(tutorial.isCompleted());
    TutorialState blank;
    EXPECT_EQ(blank.id(), "");
}

} // namespace
