/*
 * Turns a reply's text into a JSON tree and reads single values out of it, with a null pointer or
 * an empty optional standing for whatever cannot be read. Int and Text share the path walk in Find
 * and then check the type of the member it reached. IntValue and IdValue apply such a check to a
 * value the caller already holds.
 */
#include "online/WebReply.h"

#include "platform/service/JsonText.h"

#include <charconv>
#include <limits>

std::optional<WebReply::Json> WebReply::Parse(std::string_view text) {
    // The parser's message is dropped, so the caller learns only that there is no value.
    std::string error;
    return Platform::JsonText::Parse<Json>(text, error);
}

std::string WebReply::Malformed(std::string_view what) {
    return "Malformed response from server: " + std::string(what) + ".";
}

const WebReply::Json* WebReply::Find(const Json& root, std::string_view path) {
    const Json* node = &root;
    // Takes one step per pass: "user.uid" looks up "user", then "uid" inside it. An empty path
    // yields the root itself.
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string_view step = path.substr(0, dot);
        if (!node->is_object()) {
            return nullptr;
        }
        const auto it = node->find(step);
        if (it == node->end()) {
            return nullptr;
        }
        node = &*it;
        // Without the npos case, dot + 1 would wrap to 0 and the last step would be looked up
        // again.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return node;
}

std::optional<int> WebReply::IntValue(const Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, number);
        // from_chars stops at the first character it cannot use, so "12a" is refused only by the
        // check on ptr. Text beyond the range of int sets ec.
        if (text.empty() || result.ec != std::errc() || result.ptr != end) {
            return std::nullopt;
        }
        return number;
    }
    return std::nullopt;
}

std::optional<std::string> WebReply::IdValue(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // The digits come out unquoted, so 42 and "42" give the same id.
        return value.dump();
    }
    return std::nullopt;
}

std::optional<int> WebReply::Int(const Json& root, std::string_view path) {
    const Json* value = Find(root, path);
    return value ? IntValue(*value) : std::nullopt;
}

std::optional<std::string> WebReply::Text(const Json& root, std::string_view path) {
    const Json* value = Find(root, path);
    // Numbers are not converted here, unlike in IdValue.
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}
