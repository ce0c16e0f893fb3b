/*
 * Breaks text at white space into tokens and counts words, sentences and syllables, from which a
 * grade is worked out. Measure and Words both start from Tokens and share IsWord, and Measure and
 * Syllables share SyllablesOfToken, so the separate counts agree with the full one. The tokens are
 * views into the caller's text, which has to stay alive while they are used. Nothing is kept
 * between calls.
 */
#include "ReadingLevel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {

constexpr int PLACEHOLDER_SYLLABLES = 2;

bool IsLetter(char c) {
    // The cast matters: the <cctype> functions are undefined for negative values, which a plain
    // char can hold for bytes outside ASCII.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Titles and short forms whose period does not end a sentence.
bool IsAbbreviation(std::string_view token) {
    // Entries must be lower case and keep their periods, since the token is brought to that form
    // before the lookup.
    static constexpr std::array<std::string_view, 9> SHORT_FORMS = {"mr.",  "mrs.", "ms.",  "dr.", "st.",
                                                                    "u.s.", "a.m.", "p.m.", "no."};
    // Dropping everything but letters and periods lets "(Mr." match as "mr." and "5p.m." as
    // "p.m.".
    std::string lower;
    for (const char c : token) {
        if (IsLetter(c) || c == '.') {
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return std::find(SHORT_FORMS.begin(), SHORT_FORMS.end(), lower) != SHORT_FORMS.end();
}

bool IsPlainVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// The vowel pairs said as two syllables ("radio", "media", "actual"), except after the letters that
// soften them into one ("nation", "special", "guard").
int SplitPairs(const std::string& word) {
    struct Pair {
        std::string_view letters;
        std::string_view softeners;
    };
    static constexpr std::array<Pair, 3> PAIRS = {{{"ia", "tscgx"}, {"io", "tscgx"}, {"ua", "qg"}}};
    int splits = 0;
    // Starts at 1 because the letter before the pair decides, so a pair that opens a word is not
    // split. In "radio" the "io" follows "d" and adds one to the groups "a" and "io", giving 3; in
    // "nation" it follows "t" and adds nothing, giving 2.
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        for (const Pair& pair : PAIRS) {
            if (std::string_view(word).substr(i, 2) == pair.letters &&
                pair.softeners.find(word[i - 1]) == std::string_view::npos) {
                ++splits;
            }
        }
    }
    return splits;
}

// Vowel groups of a lower-case run of letters, with the silent final "e" and the silent "-es" and "-ed"
// endings taken off.
int SyllablesOfLetters(std::string word) {
    if (word.empty()) {
        return 0;
    }
    // Must come before the endings are trimmed: it keeps the "e" of "the", and the four letters
    // left at least make the index in consonantBefore(2) valid.
    if (word.size() <= 3) {
        return 1;
    }
    const auto consonantBefore = [&](std::size_t suffix) {
        return !IsPlainVowel(word[word.size() - suffix - 1]);
    };
    // After these sounds "-es" is spoken: "boxes" keeps it and has 2 groups, while "makes" becomes
    // "mak" and has 1.
    const bool sibilantEs = EndsWith(word, "ses") || EndsWith(word, "xes") || EndsWith(word, "zes") ||
                            EndsWith(word, "ches") || EndsWith(word, "shes") || EndsWith(word, "ces") ||
                            EndsWith(word, "ges");
    // One ending at most is taken off. "jumped" becomes "jump", but "wanted" keeps its spoken
    // "-ed". "table" keeps its "e" because a consonant stands before "le"; "whole" loses it.
    if (EndsWith(word, "es") && !sibilantEs && consonantBefore(2)) {
        word.resize(word.size() - 2);
    } else if (EndsWith(word, "ed") && !EndsWith(word, "ted") && !EndsWith(word, "ded") &&
               consonantBefore(2)) {
        word.resize(word.size() - 2);
    } else if (EndsWith(word, "e") && !EndsWith(word, "ee") &&
               !(EndsWith(word, "le") && consonantBefore(2))) {
        word.pop_back();
    }
    int groups = 0;
    bool inGroup = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // A "y" at the start is a consonant, as in "yellow"; anywhere else it counts as a vowel.
        const bool vowel = IsVowel(word[i]) && !(word[i] == 'y' && i == 0);
        if (vowel && !inGroup) {
            ++groups;
        }
        inGroup = vowel;
    }
    // The floor gives a word without vowels, such as "psst", one syllable.
    return std::max(groups + SplitPairs(word), 1);
}

struct Token {
    std::string_view text;
    // Set when a line break occurs in the white space straight after the token.
    bool endsLine = false;
};

std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) {
            if (text[i] == '\n' && !tokens.empty()) {
                tokens.back().endsLine = true;
            }
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) {
            ++i;
        }
        // White space at the end of the text leaves an empty run, which must not become a token.
        if (i > start) {
            tokens.push_back({text.substr(start, i - start)});
        }
    }
    return tokens;
}

bool IsPlaceholder(std::string_view token) {
    // Both brackets must be in the same token, in this order; other characters may surround them,
    // as in "[issue],".
    const std::size_t open = token.find('[');
    return open != std::string_view::npos && token.find(']', open) != std::string_view::npos;
}

// A dash or an ellipsis standing alone is not a word, so it adds neither a word nor syllables.
bool IsWord(std::string_view token) {
    return IsPlaceholder(token) ||
           std::any_of(token.begin(), token.end(), [](char c) { return IsLetter(c) || IsDigit(c); });
}

int SyllablesOfToken(std::string_view token) {
    if (IsPlaceholder(token)) {
        return PLACEHOLDER_SYLLABLES;
    }
    int syllables = 0;
    std::string letters;
    const auto flush = [&] {
        syllables += SyllablesOfLetters(letters);
        letters.clear();
    };
    for (const char c : token) {
        if (IsLetter(c)) {
            // Apostrophes and periods are skipped without ending the run, so "don't" is counted as
            // "dont" and "U.S." as "us". Any other character ends it: "well-known" is 1 + 1, and
            // "1990s" is 4 digits plus "s", 5 in all.
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (c == '\'' || c == '.') {
            continue;
        } else {
            flush();
            syllables += IsDigit(c) ? 1 : 0;
        }
    }
    flush();
    return std::max(syllables, 1);
}

bool EndsSentence(std::string_view token) {
    std::size_t end = token.size();
    // Looks behind closing quotes and brackets, so that a token such as "stop!)" still ends its
    // sentence.
    while (end > 0 && (token[end - 1] == '"' || token[end - 1] == '\'' || token[end - 1] == ')')) {
        --end;
    }
    if (end == 0) {
        return false;
    }
    const char last = token[end - 1];
    if (last == '!' || last == '?') {
        return true;
    }
    return last == '.' && !IsAbbreviation(token.substr(0, end));
}

} // namespace

// Adds raw counts, so the grade of a total weighs every word alike instead of averaging the grades
// of the parts.
ReadingLevel::Counts& ReadingLevel::Counts::operator+=(const Counts& other) {
    words += other.words;
    sentences += other.sentences;
    syllables += other.syllables;
    return *this;
}

double ReadingLevel::Counts::Grade() const {
    if (words == 0) {
        return 0.0;
    }
    // The double constants come first, so no division is done in integers. 10 words in 2 sentences
    // with 13 syllables give 1.95 + 15.34 - 15.59 = 1.7. Very short, simple texts can come out
    // negative.
    return 0.39 * words / std::max(sentences, 1) + 11.8 * syllables / words - 15.59;
}

ReadingLevel::Counts ReadingLevel::Measure(std::string_view text) {
    Counts counts;
    // True while words have been seen since the last sentence end. Without it, a second "!"
    // standing alone or a line of dashes would count as a sentence.
    bool open = false;
    for (const Token& token : Tokens(text)) {
        if (IsWord(token.text)) {
            ++counts.words;
            counts.syllables += SyllablesOfToken(token.text);
            open = true;
        }
        if (open && (EndsSentence(token.text) || token.endsLine)) {
            ++counts.sentences;
            open = false;
        }
    }
    // Closes a last sentence that has no end mark or line break after it.
    counts.sentences += open ? 1 : 0;
    return counts;
}

int ReadingLevel::Words(std::string_view text) {
    const std::vector<Token> tokens = Tokens(text);
    return static_cast<int>(
        std::count_if(tokens.begin(), tokens.end(), [](const Token& token) { return IsWord(token.text); }));
}

int ReadingLevel::Syllables(std::string_view word) {
    return SyllablesOfToken(word);
}
