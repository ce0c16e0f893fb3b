#pragma once

#include "ReadingLevel.h"

#include <string>
#include <string_view>
#include <vector>

// The prose a player reads in one content file or string table: the whole text of every element that
// holds words of its own, when it runs to six words or more. Ids, flags, enumeration values and names
// are shorter, so they drop out without a list of fields.
class Prose {
public:
    static constexpr int MIN_WORDS = 6;

    struct Text {
        int line = 0;
        std::string text;
    };

    struct File {
        std::vector<Text> texts;
        ReadingLevel::Counts counts;
        // Empty when the file is well-formed XML; otherwise what is wrong and on which line.
        std::string problem;
    };

    static File Read(std::string_view xml);
};
