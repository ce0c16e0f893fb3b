#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Reads JSON text that may be damaged or hostile, for every loader of JSON files and replies. Nothing
// escapes as an exception: a syntax error, a number too large for a double or values nested deeper
// than MAX_DEPTH give none and say why. The depth limit keeps the recursive copies and dumps of the
// library, and the readers that walk the values, far from the end of the stack.
class JsonText {
public:
    static constexpr int MAX_DEPTH = 64;

    // Json is nlohmann::json or nlohmann::ordered_json. On failure `error` reads like
    // "parse error at line 3, column 5: ..." or "values nest deeper than 64 levels".
    template <typename Json>
    static std::optional<Json> Parse(std::string_view text, std::string& error);

    // The library's message without its bracketed tag ("[json.exception.parse_error.101] ").
    static std::string Message(const nlohmann::json::exception& error);
};

extern template std::optional<nlohmann::json> JsonText::Parse<nlohmann::json>(std::string_view, std::string&);
extern template std::optional<nlohmann::ordered_json>
JsonText::Parse<nlohmann::ordered_json>(std::string_view, std::string&);

} // namespace Platform
