#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Classroom {

// Comma-separated values as spreadsheets write them: quoted fields may hold commas, quotes ("")
// and line breaks; lines end in LF or CRLF.
class Csv {
public:
    using Record = std::vector<std::string>;

    // None, with `error` naming the line, when a quote is left open.
    static std::optional<std::vector<Record>> Parse(std::string_view text, std::string& error);
    // One line, quoting where needed. A field that a spreadsheet would run as a formula
    // (= + - @ first) is written as text.
    static std::string Line(const Record& fields);
};

} // namespace Classroom
