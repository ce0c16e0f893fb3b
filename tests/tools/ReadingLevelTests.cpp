/*
 * Checks the reading level from the bottom up: syllables in a word, then words and sentences in a
 * text, then the grade worked out from those counts.
 */
#include "ReadingLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(ReadingLevel, SyllablesFollowHowTheWordIsSaid) {
    // The pairs pit spellings against sounds: the e is silent in makes but spoken in boxes. Digits
    // count as read aloud, so 500 has three syllables, and brackets around a placeholder add none.
    const std::pair<const char*, int> words[] = {
        {"cat", 1},      {"the", 1},    {"table", 2},     {"whole", 1},          {"people", 2},
        {"makes", 1},    {"boxes", 2},  {"changes", 2},   {"played", 1},         {"needed", 2},
        {"radio", 3},    {"nation", 2}, {"guard", 1},     {"actual", 3},         {"year", 1},
        {"free", 1},     {"issue", 2},  {"education", 4}, {"constitutional", 5}, {"Congress", 2},
        {"worn-out", 2}, {"don't", 1},  {"500", 3},       {"[issue]", 2},        {"[warNation]'s", 2},
    };
    for (const auto& [word, syllables] : words) {
        EXPECT_EQ(ReadingLevel::Syllables(word), syllables) << word;
    }
}

TEST(ReadingLevel, SentencesEndAtStopsLineBreaksAndTheEndButNotAtShortForms) {
    struct Case {
        const char* text;
        int words;
        int sentences;
    };
    // The dots in Mr., Dr. and U.S. end nothing, while a line break does. A lone hyphen is not a
    // word, and stops without words make no sentence.
    const Case cases[] = {
        {"The cat sat. The dog ran! Did it?", 8, 3},
        {"Mr. Ostrand met Dr. Vale in the U.S. capital.", 9, 1},
        {"Trade Deal Signed With Alveria", 5, 1},
        {"Ships are trapped\nCongress has voted", 6, 2},
        {"It costs $500 - or more.", 5, 1},
        {"", 0, 0},
        {"  ...  ", 0, 0},
    };
    for (const Case& c : cases) {
        const ReadingLevel::Counts counts = ReadingLevel::Measure(c.text);
        EXPECT_EQ(counts.words, c.words) << c.text;
        EXPECT_EQ(counts.sentences, c.sentences) << c.text;
        EXPECT_EQ(ReadingLevel::Words(c.text), c.words) << c.text;
    }
}

TEST(ReadingLevel, GradeIsFleschKincaidOfTheCounts) {
    const ReadingLevel::Counts simple = ReadingLevel::Measure("The cat sat on the mat.");
    EXPECT_EQ(simple.syllables, 6);
    // Six words in one sentence with one syllable each give 2.34 + 11.8 - 15.59 = -1.45, so a
    // grade below zero is kept as it is.
    EXPECT_NEAR(simple.Grade(), 0.39 * 6 + 11.8 - 15.59, 1e-9);

    ReadingLevel::Counts total = simple;
    // Adding pools the counts, 6 + 7 words over two sentences, so the grade is that of the joined
    // text and not an average of two grades.
    total += ReadingLevel::Measure("Constitutional amendments require ratification by the states.");
    EXPECT_EQ(total.words, 13);
    EXPECT_EQ(total.sentences, 2);
    EXPECT_GT(total.Grade(), simple.Grade());
    EXPECT_GT(ReadingLevel::Measure("Constitutional amendments require ratification by the states.").Grade(),
              12.0);

    // With no words or sentences the formula would divide by zero, so the grade is fixed at 0.
    EXPECT_EQ(ReadingLevel::Counts().Grade(), 0.0);
}

} // namespace
