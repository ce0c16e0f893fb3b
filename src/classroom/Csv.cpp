/*
 * Converts between CSV text and records of fields. Parse walks the text once as a small state
 * machine, with `quoted` and `fieldStarted` deciding what a quote, comma or line break means; Line
 * writes one record. The two are not exact inverses, because Line puts an apostrophe before fields
 * that look like formulas and Parse leaves it there.
 */
#include "classroom/Csv.h"

namespace Classroom {

std::optional<std::vector<Csv::Record>> Csv::Parse(std::string_view text, std::string& error) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int quoteLine = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before a single one, which closes the field:
            // "x,""y""" in the text gives x,"y".
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                line += c == '\n' ? 1 : 0;
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
        } else if (c == '\n' || c == '\r') {
            // Skipping the LF makes CRLF count as one line end.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
            // A blank line arrives as one empty field and is dropped, though it still counts
            // towards `line`.
            if (!(record.size() == 1 && record[0].empty())) {
                records.push_back(std::move(record));
            }
            record.clear();
            ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(quoteLine) + ": a quoted field is never closed";
        return std::nullopt;
    }
    // Handles a last line without a line break. The text "a," ends with `fieldStarted` false but
    // one field in `record`, so the empty second field is kept.
    if (fieldStarted || !record.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

std::string Csv::Line(const Record& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string field = fields[i];
        // Done before quoting, so that the apostrophe lands inside the quotes: =A1,B1 becomes
        // "'=A1,B1". Negative numbers are affected too: -5 is written as '-5.
        if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@')) {
            field.insert(field.begin(), '\'');
        }
        line += i == 0 ? "" : ",";
        if (field.find_first_of(",\"\r\n") != std::string::npos) {
            std::string quoted = "\"";
            for (const char c : field) {
                quoted += c == '"' ? "\"\"" : std::string(1, c);
            }
            line += quoted + "\"";
        } else {
            line += field;
        }
    }
    return line + "\r\n";
}

} // namespace Classroom
