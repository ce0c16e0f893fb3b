#pragma once

#include <string>
#include <string_view>

// A Flesch-Kincaid grade from counted words, sentences and syllables. Counting is a heuristic: vowel
// groups with the common silent endings taken off, which is close enough to rank texts for readers of
// a given age, not a dictionary.
class ReadingLevel {
public:
    struct Counts {
        int words = 0;
        int sentences = 0;
        int syllables = 0;

        Counts& operator+=(const Counts& other);
        // 0 for no words; otherwise 0.39 words per sentence + 11.8 syllables per word - 15.59.
        double Grade() const;
    };

    // A text ends a sentence at ".", "!" or "?" before a space or the end (not after "Mr." or "U.S."),
    // at a line break and at its own end. A placeholder such as "[issue]" is one word of two syllables,
    // a number one syllable per digit.
    static Counts Measure(std::string_view text);

    static int Words(std::string_view text);

    // The syllables of one word of letters (any case; apostrophes and hyphens are allowed).
    static int Syllables(std::string_view word);
};
