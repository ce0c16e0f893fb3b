/*
 * Exercises a model that is filled with raw weights through Set, frozen by Prepare, and then read
 * through Get or sampled through Transition. Prepare turns a row's weights into normalized running
 * sums, and Get recovers a single probability as the difference between neighbours. Calls made in
 * the wrong phase raise ProbabilityError with a fixed message.
 */
#include "util/ProbabilityTransitionModel.h"

#include "platform/service/Random.h"
#include "util/ProbabilityError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Lanthorn::Math::ProbabilityError;
using Lanthorn::Math::ProbabilityTransitionModel;

// Fails if the action returns normally. Comparing what() with a std::string compares the text and
// not the pointers.
void ExpectError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const ProbabilityError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// The first index is the source state, the second the target. Row 0 holds 1, 1, 2; row 1 leads
// back to itself and row 2 leads to state 0.
ProbabilityTransitionModel ThreeStates() {
    ProbabilityTransitionModel model(3);
    model.Set(0, 0, 1);
    model.Set(0, 1, 1);
    model.Set(0, 2, 2);
    model.Set(1, 1, 4);
    model.Set(2, 0, 5);
    return model;
}

TEST(ProbabilityTransitionModelTest, PreparedRowsGiveProbabilitiesAndTransitions) {
    ProbabilityTransitionModel model = ThreeStates();
    EXPECT_EQ(model.STATE_COUNT, 3);
    model.Prepare();
    EXPECT_FLOAT_EQ(model.Get(2, 0), 1);
    EXPECT_FLOAT_EQ(model.Get(2, 1), 0);
    // Row 0 sums to 4 and becomes 0.25, 0.5, 1, so Get(0, 2) is 1 - 0.5 and Get(0, 1) is 0.5 -
    // 0.25.
    EXPECT_FLOAT_EQ(model.Get(0, 2), 0.5f);
    EXPECT_FLOAT_EQ(model.Get(0, 1), 0.25f);
    Platform::Random::Seed(1);
    // Rows 2 and 1 have a single possible target, so the result is fixed whatever the random
    // numbers are.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(model.Transition(2), 0);
        EXPECT_EQ(model.Transition(1), 1);
    }
}

TEST(ProbabilityTransitionModelTest, ReadingBeforePrepareGivesRawDifferences) {
    ProbabilityTransitionModel model = ThreeStates();
    EXPECT_FLOAT_EQ(model.Get(0, 0), 1);
    EXPECT_FLOAT_EQ(model.Get(0, 2), 1);
    // Get subtracts the left neighbour even from raw weights: row 2 is still 5, 0, 0, hence 0 - 5.
    EXPECT_FLOAT_EQ(model.Get(2, 1), -5);
}

TEST(ProbabilityTransitionModelTest, MisuseIsRefusedWithItsMessage) {
    ProbabilityTransitionModel model = ThreeStates();
    ExpectError([&] { model.Transition(0); }, "Please Prepare() model before using.");
    ExpectError([&] { model.Set(0, 0, -0.5f); }, "Probability cannot be negative.");
    model.Prepare();
    ExpectError([&] { model.Set(0, 0, 1); }, "Cannot set probabilities after calling Prepare().");
    ExpectError([&] { model.Prepare(); }, "Model has already been prepared.");
}

TEST(ProbabilityTransitionModelTest, FailedPrepareLeavesTheModelEditable) {
    ProbabilityTransitionModel model(2);
    model.Set(0, 1, 2);
    // Row 1 has no weights, and its zero sum makes Prepare throw.
    ExpectError([&] { model.Prepare(); }, "Probabilities out of a given state cannot sum to 0!");
    // Row 0 was already converted: its raw weight 2 now reads as probability 1.
    EXPECT_FLOAT_EQ(model.Get(0, 1), 1);
    // The failed model still counts as unprepared, so Set is accepted and Transition refused.
    model.Set(1, 0, 1);
    ExpectError([&] { model.Transition(0); }, "Please Prepare() model before using.");
}

} // namespace
