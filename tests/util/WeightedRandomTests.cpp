/*
 * Tests the two steps behind a weighted draw, turning weights into normalized running sums and
 * finding the index for a sample by binary search, and then Sample, which relies on both. Weights
 * that sum to zero or to a negative number are refused with a ProbabilityError.
 */
#include "util/WeightedRandom.h"

#include "platform/service/Random.h"
#include "util/ProbabilityError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Lanthorn::Math::ProbabilityError;
using Lanthorn::Math::WeightedRandom;

TEST(WeightedRandomTest, SearchableArrayHoldsNormalizedRunningSums) {
    std::vector<float> weights{1, 0, 3};
    WeightedRandom::MakeWeightArraySearchable(weights);
    // 1, 0, 3 sum to 4, so the shares 0.25, 0, 0.75 add up to 0.25, 0.25, 1. A zero weight repeats
    // the sum before it.
    EXPECT_EQ(weights, (std::vector<float>{0.25f, 0.25f, 1.0f}));
}

TEST(WeightedRandomTest, BinarySearchReturnsTheFirstIndexReachingTheSample) {
    struct Case {
        std::vector<float> sums;
        float sample;
        int index;
    };
    // A sample of 0.25 stops at index 0 and not at its duplicate, while 0.3 goes on to 2. If
    // rounding leaves the last sum at 0.9999, a sample of 1 goes to the first entry with that sum,
    // index 2, and not to the zero weight after it.
    const Case cases[] = {
        {{0.25f, 0.25f, 1}, 0.25f, 0},
        {{0.25f, 0.25f, 1}, 0.3f, 2},
        {{0.25f, 0.25f, 1}, 0.1f, 0},
        {{0.25f, 0.25f, 1}, 1, 2},
        {{0, 0.5f, 1}, 0, 0},
        {{0, 0, 0.5f, 1}, 0.2f, 2},
        {{0.1f, 0.5f, 0.9999f, 0.9999f}, 1, 2},
        {{0.2f, 0.4f, 0.6f, 0.8f, 1}, 0.61f, 3},
        {{1}, 0.7f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeightedRandom::BinarySearchWeightArrayFromSample(c.sums, c.sample), c.index) << c.sample;
    }
}

TEST(WeightedRandomTest, SampleNeverDrawsAZeroWeight) {
    Platform::Random::Seed(9);
    const std::vector<float> weights{1, 0, 3};
    WeightedRandom random(weights);
    // The running sums are built in a copy, so the caller's weights stay raw.
    EXPECT_EQ(weights, (std::vector<float>{1, 0, 3}));
    int drawn[3] = {};
    for (int i = 0; i < 2000; ++i) {
        ++drawn[random.Sample()];
    }
    EXPECT_EQ(drawn[1], 0);
    EXPECT_GT(drawn[2], drawn[0]);
}

TEST(WeightedRandomTest, WeightsSummingToZeroAreRefusedAndLeftUnchanged) {
    for (const std::vector<float>& weights : {std::vector<float>{0, 0, 0}, std::vector<float>{}}) {
        try {
            WeightedRandom random(weights);
            FAIL();
        } catch (const ProbabilityError& error) {
            EXPECT_STREQ(error.what(), "Probabilities out of a given state cannot sum to 0!");
        }
    }
    std::vector<float> negative{1, -2};
    // The sum of -1 is refused before the values are divided, so the vector keeps its contents.
    EXPECT_THROW(WeightedRandom::Normalize(negative), ProbabilityError);
    EXPECT_EQ(negative, (std::vector<float>{1, -2}));
}

} // namespace
