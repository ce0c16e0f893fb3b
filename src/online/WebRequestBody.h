#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The text layout the web service expects: ", " between members, no space after a colon, "[ " and
// " ]" around array elements, and every scalar as a quoted string except integers, which are
// written bare (the count statistics rely on that).
class WebRequestBody {
public:
    using Value = nlohmann::ordered_json;

    static std::string Write(const Value& value);
    // Quotes and escapes a text; control characters without a short escape become \u00XX and bytes
    // that are not UTF-8 become U+FFFD, so the body stays valid JSON whatever a save or a name holds.
    static std::string Quote(std::string_view text);

private:
    static void Append(std::string& out, const Value& value);
};
