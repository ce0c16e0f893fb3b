#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// Reads replies of the web service without trusting their shape: a missing member, a wrong type or
// an out-of-range number reads as none instead of throwing.
class WebReply {
public:
    using Json = nlohmann::json;

    inline static const std::string EMPTY_RESPONSE = "Empty response from server.";

    // None when the text is not JSON, or nests deeper than JsonText::MAX_DEPTH.
    static std::optional<Json> Parse(std::string_view text);
    // The error text for a reply that does not have the expected shape.
    static std::string Malformed(std::string_view what);

    // The member at a dotted path ("user.uid"); null when a step is missing or not an object.
    static const Json* Find(const Json& root, std::string_view path);
    // A JSON integer or a decimal text, within the range of int.
    static std::optional<int> Int(const Json& root, std::string_view path);
    static std::optional<std::string> Text(const Json& root, std::string_view path);

    static std::optional<int> IntValue(const Json& value);
    // A text, or an integer given as its decimal text (ids come either way).
    static std::optional<std::string> IdValue(const Json& value);
};
