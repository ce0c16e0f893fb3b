/*
 * Parses JSON text into either library type and turns failures into an error text. A callback
 * watches the depth during parsing, and exceptions from the library are caught here and shortened
 * by Message.
 */
#include "platform/service/JsonText.h"

namespace Platform {

std::string JsonText::Message(const nlohmann::json::exception& error) {
    const std::string what = error.what();
    // The tag ends at the first "] "; text without the expected tag is returned whole.
    const std::size_t tagEnd = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos ? what.substr(tagEnd + 2)
                                                                                 : what;
}

template <typename Json>
std::optional<Json> JsonText::Parse(std::string_view text, std::string& error) {
    error.clear();
    // A value below the limit is discarded as it starts, so nothing deeper is ever stored.
    bool tooDeep = false;
    const typename Json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                              Json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost value starts at depth 0, so 64 nested levels pass and the 65th is refused.
        if (opens && depth >= MAX_DEPTH) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    Json parsed;
    try {
        parsed = Json::parse(text.begin(), text.end(), limit);
    } catch (const nlohmann::json::exception& e) {
        error = Message(e);
        return std::nullopt;
    }
    // Discarding a value does not stop the parser or throw, so the flag is what tells a cut-down
    // result from a complete one. A syntax error elsewhere in the text is reported instead, since
    // it throws first.
    if (tooDeep) {
        error = "values nest deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return std::nullopt;
    }
    return parsed;
}

// The template body lives in this file, so another Json type needs its own line here and an extern
// declaration in the header.
template std::optional<nlohmann::json> JsonText::Parse<nlohmann::json>(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> JsonText::Parse<nlohmann::ordered_json>(std::string_view,
                                                                                       std::string&);

} // namespace Platform
