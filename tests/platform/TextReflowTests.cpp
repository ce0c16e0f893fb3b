/*
 * Checks how a screen holds up when the engine's text scale grows: AtTextSize swaps in other
 * positions and sizes, TextFit lists texts that had to shrink, and TextOverlap lists texts that
 * run into their neighbours. Box and Label place nodes at known pixels, so that each expected
 * result can be worked out from the null renderer's fixed character width. A scale is set on the
 * engine first and takes effect when a frame runs, when Apply is called or when one of the finders
 * is run.
 */
#include "TestEngine.h"

#include "platform/scene/Node.h"
#include "platform/ui/AtTextSize.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TextOverlap.h"
#include "platform/ui/VerticalLayout.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// A node of the given size with its top-left corner at a point of the 1920x1080 reference.
Node& Box(Node& parent, const std::string& name, Vec2 topLeft, Vec2 size) {
    Node& node = parent.AddChild(name);
    node.rect().anchorMin = node.rect().anchorMax = {0, 0};
    node.rect().pivot = {0, 0};
    node.rect().position = topLeft;
    node.rect().size = size;
    return node;
}

// The null renderer's 10 px per character at 20 px, lines 1.2 times the size.
Text& Label(Node& parent, const std::string& name, Vec2 topLeft, Vec2 size, const std::string& words) {
    auto& text = Box(parent, name, topLeft, size).AddComponent<Text>();
    text.setText(words);
    text.setFontSize(20);
    return text;
}

TEST(AtTextSizeTest, TheLargestSizeReachedThatGivesAFieldSetsItAndBelowThemTheLayoutsOwnComesBack) {
    TestEngine t;
    Node& node = Box(t.mid(), "Title", {10, 20}, {100, 50});
    auto& steps = node.AddComponent<AtTextSize>();
    // Each step gives just one field, so at 150 % the position comes from at150 while the size
    // still comes from at125.
    steps.at125.size = Vec2{100, 80};
    steps.at150.position = Vec2{10, 40};
    struct Case {
        float scale;
        Vec2 position;
        Vec2 size;
    };
    // One node goes through all the cases in order, so the way back is tested as well. From 1.5 to
    // 1.25 the position must return to {10, 20} while the size stays at {100, 80}; at 1 both are
    // the layout's own.
    const Case cases[] = {{1.25f, {10, 20}, {100, 80}},
                          {1.5f, {10, 40}, {100, 80}},
                          {1, {10, 20}, {100, 50}},
                          {1.5f, {10, 40}, {100, 80}},
                          {1.25f, {10, 20}, {100, 80}}};
    for (const Case& c : cases) {
        t.engine.setTextScale(c.scale);
        t.Frame();
        EXPECT_EQ(node.rect().position, c.position) << c.scale;
        EXPECT_EQ(node.rect().size, c.size) << c.scale;
    }
}

// A print is drawn as soon as it is shown: the rows below a grown one move at once, not a frame later.
TEST(AtTextSizeTest, ARowThatGrowsInAStackMovesTheRowsBelowItAtOnceAndLeavesItsPlaceToTheStack) {
    TestEngine t;
    Node& rows = Box(t.mid(), "Rows", {0, 0}, {300, 100});
    rows.AddComponent<VerticalLayout>().fitHeight = false;
    Node& first = Box(rows, "First", {0, 0}, {300, 28});
    Node& second = Box(rows, "Second", {0, 0}, {300, 28});
    for (Node* row : {&first, &second}) {
        row->AddComponent<AtTextSize>().at125.size = Vec2{300, 30};
    }
    // The first frame lets the stack place its rows: the second starts at 28, the height of the
    // first.
    t.Frame();
    EXPECT_FLOAT_EQ(second.rect().position.y, 28);
    t.engine.setTextScale(1.5f);
    // No frame runs from here on, so the move from 28 to 30 must happen within Apply. At 1.5 the
    // at125 step holds, as no larger one is given.
    first.GetComponent<AtTextSize>()->Apply();
    EXPECT_FLOAT_EQ(second.rect().position.y, 30);
    // Box gave this row a y of 0, but the stack has placed it since. Applying its step may change
    // the height, yet must not put the old position back.
    second.GetComponent<AtTextSize>()->Apply();
    EXPECT_FLOAT_EQ(second.rect().position.y, 30);
    EXPECT_FLOAT_EQ(second.rect().size.y, 30);
}

TEST(TextFitTest, ListsTheTextsThatShrinkBelowTheirSizeAtTheTextSize) {
    TestEngine t;
    // 18 characters are 180 px wide at 20 px and fit the 200 px box. At 30 px they need 270 px. At
    // 22 px they take 198 px, and at 23 px it would be 207, so 22 is the largest whole size on one
    // line.
    Text& tight = Label(t.mid(), "Tight", {0, 0}, {200, 30}, "one two three four");
    tight.setMinFontSize(10);
    Label(t.mid(), "Roomy", {0, 100}, {600, 100}, "one two three four").setMinFontSize(10);
    struct Case {
        float scale;
        std::vector<std::string> problems;
    };
    // At 150 % the tight one's 30 px would take two lines of 36 px; one line of 200 px is 22 px.
    const Case cases[] = {{1, {}}, {1.5f, {"it shrinks to 22 px of 30 px"}}};
    for (const Case& c : cases) {
        t.engine.setTextScale(c.scale);
        std::vector<std::string> problems;
        for (const TextOverflow& shrunk :
             TextFit::FindShrunk(t.scene().root(), *t.engine.renderer(), t.engine.resources())) {
            EXPECT_EQ(shrunk.path, "MidCanvas/Tight");
            problems.push_back(shrunk.problem);
        }
        EXPECT_EQ(problems, c.problems) << c.scale;
    }
}

TEST(TextOverlapTest, AWrappedTextThatReachesANeighbourTextOrControlIsFoundButNotItsOwnButton) {
    struct Case {
        float scale;
        std::vector<std::string> problems;
    };
    // 180 px at 100 % is one line of 24 px; at 150 % two lines of 36 px reach down to 72 px.
    const Case cases[] = {
        {1, {}},
        {1.5f,
         {"it overlaps the text 'next' at MidCanvas/Below", "it overlaps the control at MidCanvas/Button"}},
    };
    for (const Case& c : cases) {
        TestEngine t;
        // Two nodes share the name Button and so the same path. This one starts at x 300, out of
        // the title's reach, so the control reported can only be the other one.
        Node& button = Box(t.mid(), "Button", {300, 0}, {200, 120});
        button.AddComponent<Button>();
        // This text lies wholly inside the button that is its parent, which must not count as an
        // overlap.
        Label(button, "Label", {0, 0}, {200, 30}, "one two three");
        Label(t.mid(), "Title", {0, 0}, {200, 30}, "one two three four");
        Label(t.mid(), "Below", {0, 40}, {200, 30}, "next");
        Box(t.mid(), "Button", {100, 50}, {100, 40}).AddComponent<Button>();
        t.engine.setTextScale(c.scale);
        std::vector<std::string> problems;
        for (const TextOverflow& overlap :
             TextOverlap::Find(t.scene().root(), *t.engine.renderer(), t.engine.resources())) {
            // The title and the text below it overlap each other, but the pair is listed once,
            // under the title.
            EXPECT_EQ(overlap.path, "MidCanvas/Title");
            problems.push_back(overlap.problem);
        }
        EXPECT_EQ(problems, c.problems) << c.scale;
    }
}

} // namespace
