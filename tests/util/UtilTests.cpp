/*
 * Covers the helpers of Utils::Util: enum names and parsing, Bezier points, integer lists,
 * weighted draws and shuffling. Enum lookups go through an EnumNames specialization supplied here
 * for a local enum. The random helpers draw from the shared Platform::Random stream, so their
 * tests seed it first to be repeatable.
 */
#include "util/Util.h"

#include "platform/service/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The values jump from 1 to 5, so a lookup cannot pass by treating the value as a table index, and
// 3 is left as a value without a name.
enum class Colour { Red = 0, Green = 1, Blue = 5 };

} // namespace

namespace Utils {
// A specialization has to sit in a namespace that encloses its primary template, so the anonymous
// namespace is closed and reopened around it. It must also come before the first use of the enum
// helpers with Colour.
template <>
struct EnumNames<Colour> {
    // Appears in the parse error, as in "'red' is not a Colour name".
    static constexpr std::string_view typeName = "Colour";
    static constexpr std::pair<Colour, std::string_view> entries[] = {
        {Colour::Red, "Red"}, {Colour::Green, "Green"}, {Colour::Blue, "Blue"}};
};
} // namespace Utils

namespace {

using Utils::Util;

TEST(UtilTest, ParseEnumFindsEnumeratorsByExactName) {
    EXPECT_EQ(Util::ParseEnum<Colour>("Red"), Colour::Red);
    EXPECT_EQ(Util::ParseEnum<Colour>("Blue"), Colour::Blue);
    EXPECT_EQ(Util::TryParseEnum<Colour>("Green"), Colour::Green);
}

TEST(UtilTest, ParseEnumRefusesUnknownNamesAndWrongCase) {
    // Matching is exact: case is not folded and the trailing space of "Red " is not trimmed.
    for (const char* name : {"red", "BLUE", "", "Purple", "Red "}) {
        EXPECT_EQ(Util::TryParseEnum<Colour>(name), std::nullopt) << name;
        EXPECT_THROW(Util::ParseEnum<Colour>(name), Utils::EnumParseError) << name;
    }
    try {
        Util::ParseEnum<Colour>("red");
        FAIL();
    } catch (const Utils::EnumParseError& error) {
        EXPECT_STREQ(error.what(), "'red' is not a Colour name");
    }
}

TEST(UtilTest, EnumNameGivesTheEnumeratorName) {
    EXPECT_EQ(Util::EnumName(Colour::Blue), "Blue");
    // The cast is valid for an enum class based on int, but 3 has no entry, so the name is empty
    // and no error is raised.
    EXPECT_EQ(Util::EnumName(static_cast<Colour>(3)), "");
}

TEST(UtilTest, CalculateBezierPointRunsFromFirstToLastControlPoint) {
    const Platform::Vec3 p0{0, 0, 0};
    const Platform::Vec3 p1{0, 4, 0};
    const Platform::Vec3 p2{4, 4, 2};
    const Platform::Vec3 p3{4, 0, 8};
    EXPECT_EQ(Util::CalculateBezierPoint(0, p0, p1, p2, p3), p0);
    EXPECT_EQ(Util::CalculateBezierPoint(1, p0, p1, p2, p3), p3);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8, so y = (3*4 + 3*4) / 8 = 3 and z = (3*2
    // + 8) / 8 = 1.75.
    const Platform::Vec3 middle = Util::CalculateBezierPoint(0.5f, p0, p1, p2, p3);
    EXPECT_FLOAT_EQ(middle.x, 2);
    EXPECT_FLOAT_EQ(middle.y, 3);
    EXPECT_FLOAT_EQ(middle.z, 1.75f);
}

TEST(UtilTest, GetIntListCountsFromZero) {
    EXPECT_EQ(Util::GetIntList(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Util::GetIntList(0).empty());
    EXPECT_TRUE(Util::GetIntList(-3).empty());
}

TEST(UtilTest, WeightedIndexDrawsOnlyWeightedIndices) {
    Platform::Random::Seed(11);
    // Without a weight to draw from the result is 0, even for an empty list, where 0 is not a
    // usable index.
    EXPECT_EQ(Util::WeightedIndex({0, 0, 0}), 0);
    EXPECT_EQ(Util::WeightedIndex({}), 0);
    std::vector<int> counts(4);
    for (int draw = 0; draw < 2000; ++draw) {
        ++counts[static_cast<std::size_t>(Util::WeightedIndex({0, 5, 0, 15}))];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 0);
    // Weights 5 and 15 put about 500 and 1500 of the 2000 draws on indices 1 and 3. Asking for a
    // factor of 2, not 3, leaves room for chance.
    EXPECT_GT(counts[3], counts[1] * 2);
    EXPECT_EQ(counts[1] + counts[3], 2000);
}

class Item : public Utils::IWeighted {
public:
    Item(std::string name, int weight) : name(std::move(name)), _weight(weight) {}
    int GetWeight() const override { return _weight; }
    std::string name;

private:
    int _weight;
};

TEST(UtilTest, WeightedChoiceDrawsByWeightAndFallsBackToTheFirst) {
    Platform::Random::Seed(3);
    std::vector<Item> unweighted{{"a", 0}, {"b", 0}};
    // Comparing addresses shows that the choice refers to the element in the caller's vector and
    // is not a copy.
    EXPECT_EQ(&Util::WeightedChoice(unweighted), &unweighted[0]);

    std::vector<Item> items{{"a", 0}, {"b", 1}, {"c", 0}, {"d", 3}};
    for (int draw = 0; draw < 200; ++draw) {
        const std::string name = Util::WeightedChoice(items).name;
        EXPECT_TRUE(name == "b" || name == "d") << name;
    }

    // The same helper reads weights through owning pointers. Just y has a weight, so the draw is
    // certain.
    std::vector<std::unique_ptr<Item>> owned;
    owned.push_back(std::make_unique<Item>("x", 0));
    owned.push_back(std::make_unique<Item>("y", 2));
    EXPECT_EQ(Util::WeightedChoice(owned)->name, "y");

    std::vector<Item> empty;
    // With no first item to fall back to, an empty list throws, unlike WeightedIndex, which
    // answers 0.
    EXPECT_THROW(Util::WeightedChoice(empty), std::invalid_argument);
}

TEST(UtilTest, ShuffleListSwapsEachPositionWithAPartnerFromTheWholeList) {
    // Takes in advance the five numbers that ShuffleList will draw after the reseed below, so the
    // expected order can be worked out here. Changing the count, range or order of the draws in
    // ShuffleList would break this test.
    Platform::Random::Seed(42);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(Platform::Random::Range(0, 5));
    }
    std::vector<int> expected{0, 1, 2, 3, 4};
    // Positions run from 4 down to 0 while the partner comes from the whole range 0 to 4, so a
    // position already handled can be swapped again.
    for (int position = 4, i = 0; position >= 0; --position, ++i) {
        std::swap(expected[static_cast<std::size_t>(position)],
                  expected[static_cast<std::size_t>(draws[static_cast<std::size_t>(i)])]);
    }

    Platform::Random::Seed(42);
    std::vector<int> list{0, 1, 2, 3, 4};
    Util::ShuffleList(list);
    EXPECT_EQ(list, expected);
}

TEST(UtilTest, ShuffleListKeepsTheItems) {
    Platform::Random::Seed(5);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> list{"a", "b", "c"};
        Util::ShuffleList(list);
        // Sorting removes the effect of the shuffle, so the comparison shows that no item was lost
        // or duplicated.
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
    }
    std::vector<int> empty;
    Util::ShuffleList(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> single{7};
    Util::ShuffleList(single);
    EXPECT_EQ(single, std::vector<int>{7});
}

} // namespace
