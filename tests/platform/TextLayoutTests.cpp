#include "TestEngine.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The null renderer measures half the pixel size per character: at 20 px, 10 px per character.
struct TextLayoutTest : ::testing::Test {
    NullRenderer renderer{"", {1920, 1080}};
    FontRequest font{"Fonts/Lato-Regular.ttf", 20};

    std::vector<std::string> Lines(const std::string& text, float width, bool wrap = true) {
        std::vector<std::string> out;
        for (const auto& line : TextLayout::Break(renderer, text, font, width, wrap)) {
            out.push_back(line.text);
        }
        return out;
    }
};

TEST_F(TextLayoutTest, WrapsBetweenWordsBreaksLongWordsAndKeepsNewlines) {
    struct Case {
        std::string text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // At 10 px a character "the quick" takes 90 px and fits into 100, while "the quick brown"
    // would take 150. A width of 50 cuts the twelve letters into 5, 5 and 2. An empty text still
    // gives one empty line.
    const Case cases[] = {
        {"the quick brown fox", 100, true, {"the quick", "brown fox"}},
        {"the quick brown fox", 1000, true, {"the quick brown fox"}},
        {"abcdefghijkl", 50, true, {"abcde", "fghij", "kl"}},
        {"one\n\ntwo", 1000, true, {"one", "", "two"}},
        {"the quick brown fox", 100, false, {"the quick brown fox"}},
        {"", 100, true, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width, c.wrap), c.lines) << c.text;
    }
}

TEST_F(TextLayoutTest, CountsAndStepsOverUtf8Characters) {
    // The characters take 1, 2, 3 and 1 bytes, so they begin at bytes 0, 1, 3 and 6. Stepping back
    // from 0 stays at 0.
    const std::string text = "aé€b";
    EXPECT_EQ(TextLayout::CharacterCount(text), 4u);
    EXPECT_EQ(TextLayout::NextCharacter(text, 1), 3u);
    EXPECT_EQ(TextLayout::NextCharacter(text, 3), 6u);
    EXPECT_EQ(TextLayout::PreviousCharacter(text, 6), 3u);
    EXPECT_EQ(TextLayout::PreviousCharacter(text, 0), 0u);
}

TEST(TextComponentTest, ShrinksToFitDownToItsMinimumAndAlignsLines) {
    TestEngine t;
    Node& node = t.mid().AddChild("Label");
    node.rect().size = {200, 50};
    auto& text = node.AddComponent<Text>();
    text.setText("a rather long sentence here");
    text.setFontSize(40);
    text.setMinFontSize(10);
    text.setHorizontalAlign(Text::Align::Center);
    text.Layout(*t.engine.renderer(), t.engine.resources(), 1);
    EXPECT_LT(text.laidOutFontSize(), 40);
    EXPECT_GE(text.laidOutFontSize(), 10);
    // The box is 50 px high; the extra half pixel is tolerance.
    EXPECT_LE(text.preferredHeight(), 50.5f);
    // A centred line starts at half of the leftover width: a line of 120 px in 200 would start at
    // 40.
    EXPECT_NEAR(text.LineStart(0, 200), (200 - text.lines()[0].width) / 2, 1e-3);
}

TEST(TextComponentTest, LaysOutAtTheEngineTextScaleAgainWhenItChanges) {
    TestEngine t;
    Node& node = t.mid().AddChild("Label");
    node.rect().size = {200, 200};
    auto& text = node.AddComponent<Text>();
    text.setText("one two three four");
    text.setFontSize(20);
    struct Case {
        float scale;
        float size;
        std::size_t lines;
    };
    // The null renderer's 10 px per character at 20 px: 18 characters, 180 px at 100 %; the scale
    // is kept between a half and twice.
    const Case cases[] = {{1.5f, 30, 2}, {1.25f, 25, 2}, {1, 20, 1}, {0.1f, 10, 1}, {9, 40, 2}};
    for (const Case& c : cases) {
        t.engine.setTextScale(c.scale);
        text.Layout(*t.engine.renderer(), t.engine.resources(), 1);
        EXPECT_FLOAT_EQ(text.laidOutFontSize(), c.size) << c.scale;
        EXPECT_EQ(text.lines().size(), c.lines) << c.scale;
    }
}

// At a larger text size the minimum grows with it, but never past the size as written.
TEST(TextComponentTest, ShrinkToFitAtALargerTextSizeStopsAtTheScaledMinimumOrTheSizeAsWritten) {
    struct Case {
        float size;
        float minimum;
        float scale;
        float shrunk;
    };
    const Case cases[] = {{40, 10, 1.5f, 15}, {40, 10, 1, 10}, {20, 20, 1.5f, 20}, {20, 16, 1.5f, 20}};
    for (const Case& c : cases) {
        TestEngine t;
        Node& node = t.mid().AddChild("Label");
        node.rect().size = {50, 20};
        auto& text = node.AddComponent<Text>();
        text.setText("a sentence far too long for its box");
        text.setFontSize(c.size);
        text.setMinFontSize(c.minimum);
        t.engine.setTextScale(c.scale);
        text.Layout(*t.engine.renderer(), t.engine.resources(), 1);
        EXPECT_FLOAT_EQ(text.laidOutFontSize(), c.shrunk) << c.size << " at " << c.scale;
    }
}

// Ruled text keeps its baselines on the rules at every size: the null renderer's fonts are 1.2 times
// their size tall with the baseline 0.8 of the size down, so at 40 px a line needs two rules of 30.
TEST(TextComponentTest, RuledTextSitsOnItsRulesAtEveryTextSize) {
    struct Case {
        float scale;
        float lineHeight;
        float firstTop;
    };
    const Case cases[] = {{1, 30, 40 - 16}, {1.25f, 30, 40 - 20}, {2, 60, 40 - 32}};
    for (const Case& c : cases) {
        TestEngine t;
        Node& node = t.mid().AddChild("Body");
        node.rect().size = {100, 200};
        auto& text = node.AddComponent<Text>();
        text.setText("one two three");
        text.setFontSize(20);
        text.setVerticalAlign(Text::Align::Center);
        text.setRuledLineHeight(30);
        text.setFirstBaseline(40);
        t.engine.setTextScale(c.scale);
        text.Layout(*t.engine.renderer(), t.engine.resources(), 1);
        const float size = 20 * c.scale;
        const auto lines = static_cast<float>(text.lines().size());
        EXPECT_FLOAT_EQ(text.lineHeight(), c.lineHeight) << c.scale;
        EXPECT_FLOAT_EQ(text.FirstLineTop(200), c.firstTop) << c.scale;
        EXPECT_FLOAT_EQ(text.FirstLineTop(200) + text.ascent(), 40) << c.scale;
        // Down to the last line's descenders: what the box must hold.
        EXPECT_FLOAT_EQ(text.preferredHeight(), 40 + c.lineHeight * (lines - 1) + size * 0.2f) << c.scale;
        EXPECT_FLOAT_EQ(text.inkHeight(), text.preferredHeight()) << c.scale;
    }
}

// Without a first baseline the lines hang from the box's top as any text's do, and the space under
// the last line's letters is leading, not ink.
TEST(TextComponentTest, RuledTextWithoutAFirstBaselineEndsItsInkAtTheLastLinesLetters) {
    TestEngine t;
    Node& node = t.mid().AddChild("Body");
    node.rect().size = {100, 200};
    auto& text = node.AddComponent<Text>();
    text.setText("one two three");
    text.setFontSize(20);
    text.setRuledLineHeight(30);
    text.Layout(*t.engine.renderer(), t.engine.resources(), 1);
    ASSERT_EQ(text.lines().size(), 2u);
    EXPECT_FLOAT_EQ(text.FirstLineTop(200), 0);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 60);
    EXPECT_FLOAT_EQ(text.inkHeight(), 30 + 16 + 4);
}

// Lines that no longer fit above the box's bottom shrink the text, as any text does.
TEST(TextComponentTest, RuledTextShrinksWhenItsLastLineWouldLeaveTheBox) {
    TestEngine t;
    Node& node = t.mid().AddChild("Body");
    node.rect().size = {60, 80};
    auto& text = node.AddComponent<Text>();
    text.setText("one two three four");
    text.setFontSize(20);
    text.setMinFontSize(10);
    text.setRuledLineHeight(30);
    text.setFirstBaseline(20);
    text.Layout(*t.engine.renderer(), t.engine.resources(), 1);
    EXPECT_LT(text.laidOutFontSize(), 20);
    EXPECT_LE(text.lines().size(), 2u);
    EXPECT_LE(text.preferredHeight(), 80.5f);
}

} // namespace
