/*
 * Checks lookups in ProbabilityList by index and by name, including how the two report a miss: a
 * bad index throws, an unknown name yields NaN.
 */
#include "util/ProbabilityList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using Lanthorn::Math::ProbabilityList;

TEST(ProbabilityListTest, GetsByIndexAndByExactName) {
    const ProbabilityList list({{"rain", 0.25f, false}, {"sun", 0.5f, true}, {"rain", 0.9f, false}});
    EXPECT_FLOAT_EQ(list.Get(1), 0.5f);
    // With two "rain" entries the first one wins, so 0.25 and not 0.9.
    EXPECT_FLOAT_EQ(list.Get("rain"), 0.25f);
    // NaN is not equal to itself, so an equality check could not detect it.
    EXPECT_TRUE(std::isnan(list.Get("Rain")));
    EXPECT_TRUE(std::isnan(list.Get("snow")));
    EXPECT_THROW(list.Get(3), std::out_of_range);
    EXPECT_THROW(list.Get(-1), std::out_of_range);
}

TEST(ProbabilityListTest, DefaultsToAnEmptyUnitRange) {
    const ProbabilityList list;
    EXPECT_TRUE(list.values().empty());
    EXPECT_EQ(list.min(), 0);
    EXPECT_EQ(list.max(), 1);
    EXPECT_TRUE(std::isnan(list.Get("anything")));
}

} // namespace
