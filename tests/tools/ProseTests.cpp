/*
 * Gives the prose reader small XML documents as strings and checks which texts it picks, where it
 * finds them and what it reports for input it cannot parse.
 */
#include "Prose.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::vector<std::string> Texts(const Prose::File& file) {
    std::vector<std::string> texts;
    for (const Prose::Text& text : file.texts) {
        texts.push_back(text.text);
    }
    return texts;
}

TEST(Prose, TakesTextOnlyElementsOfSixWordsOrMoreWithTheirLines) {
    const Prose::File file = Prose::Read(R"(<?xml version="1.0"?>
<data>
  <bill id="BillKids01">
    <title>Healthy Lunches Act</title>
    <issue>Kids</issue>
    <policies>
      <policy id="1">
        <text>Serves fresh fruit at every school lunch.</text>
        <why>Fruit gives growing students the vitamins they need.</why>
      </policy>
    </policies>
  </bill>
  <!-- Writers' notes are not read by players, however long they run. -->
  <string id="Aide_Mail">You've got mail! Walk to the White House.</string>
</data>)");
    ASSERT_TRUE(file.problem.empty()) << file.problem;
    EXPECT_THAT(Texts(file), ElementsAre("Serves fresh fruit at every school lunch.",
                                         "Fruit gives growing students the vitamins they need.",
                                         "You've got mail! Walk to the White House."));
    // Guards the indexing below, since the check above does not stop the test.
    ASSERT_EQ(file.texts.size(), 3u);
    EXPECT_EQ(file.texts[0].line, 8);
    EXPECT_EQ(file.texts[2].line, 14);
    EXPECT_EQ(file.counts.words, 7 + 8 + 8);
    // Three texts give four sentences, because the last one holds two.
    EXPECT_EQ(file.counts.sentences, 4);
}

TEST(Prose, MarkupInsideATextIsPartOfIt) {
    // The word inside the markup is needed to reach six; without it the text would have five and
    // be dropped.
    const Prose::File file =
        Prose::Read("<data><text>Soda in <b>every</b> classroom right now.</text></data>");
    EXPECT_THAT(Texts(file), ElementsAre("Soda in every classroom right now."));
}

TEST(Prose, BrokenFileNamesTheProblemAndItsLine) {
    const Prose::File file = Prose::Read("<data>\n  <text>Open\n</data>");
    EXPECT_TRUE(file.texts.empty());
    EXPECT_THAT(file.problem, HasSubstr("line 3"));
    EXPECT_FALSE(Prose::Read("").problem.empty());
}

} // namespace
