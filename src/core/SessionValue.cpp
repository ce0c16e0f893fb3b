/*
 * Converts between typed values and the text stored in a session object. Reads go through
 * FindOrAdd, which may add a default to the object, then through ScalarText and one of the
 * parsers; ReadString skips the first step and leaves the object alone. Writes format the value
 * and end in WriteString, so that one method decides how a member is stored.
 */
#include "core/SessionValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string_view Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative char values, which bytes above 127
    // can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The member, added with `initial` when absent. Only objects hold members; anything else reads as
// absent and gets nothing added.
const SessionJson* FindOrAdd(SessionJson& object, std::string_view key, const char* initial) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    if (found != object.end()) {
        return &*found;
    }
    // The caller gets null on this first read and returns its own zero or false, which matches the
    // text just stored.
    object[std::string(key)] = initial;
    return nullptr;
}

} // namespace

int SessionValue::ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars rejects a leading plus sign, so it is dropped here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in range: "12a", "3.5" and an overflowing value read as 0,
    // not as a partial result.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

float SessionValue::ParseFloat(std::string_view text) {
    // std::strtof needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string trimmed(Trim(text));
    if (trimmed.empty()) {
        return 0;
    }
    char* end = nullptr;
    const float value = std::strtof(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

bool SessionValue::ParseBool(std::string_view text) {
    std::string lower(Trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    // Text other than the two words counts as true unless it is empty, so "0" reads as true.
    return !text.empty();
}

std::string SessionValue::ScalarText(const SessionJson& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    // An unquoted value becomes its JSON text, so the number 5 gives "5" and the flag true gives
    // "true".
    return value.dump();
}

std::string SessionValue::FormatFloat(float value) {
    // Negative zero equals zero, so it is written as "0" and not "-0".
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    // Plain notation for magnitudes that seven digits write without an exponent, as the general
    // format does; fewer digits must not switch such a value to exponent form.
    const double magnitude = std::fabs(static_cast<double>(value));
    const bool plain = magnitude >= 1e-4 && magnitude < 1e7;
    char text[32];
    for (int digits = 1; digits <= 7; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const bool exponent = std::strchr(text, 'e') != nullptr;
        // For 100, one and two digits print "1e+02", which reads back equal but is refused as an
        // exponent in the plain range; three digits print "100".
        if (std::strtof(text, nullptr) == value && !(plain && exponent)) {
            return text;
        }
    }
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

int SessionValue::ReadInt(SessionJson& object, std::string_view key) {
    const SessionJson* value = FindOrAdd(object, key, "0");
    return value ? ParseInt(ScalarText(*value)) : 0;
}

float SessionValue::ReadFloat(SessionJson& object, std::string_view key) {
    const SessionJson* value = FindOrAdd(object, key, "0");
    return value ? ParseFloat(ScalarText(*value)) : 0;
}

bool SessionValue::ReadBool(SessionJson& object, std::string_view key) {
    const SessionJson* value = FindOrAdd(object, key, "false");
    return value ? ParseBool(ScalarText(*value)) : false;
}

std::optional<std::string> SessionValue::ReadString(const SessionJson& object, std::string_view key) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto found = object.find(key);
    // Null, objects and arrays count as absent, since they have no scalar text.
    if (found == object.end() || found->is_null() || found->is_structured()) {
        return std::nullopt;
    }
    return ScalarText(*found);
}

void SessionValue::WriteInt(SessionJson& object, std::string_view key, int value) {
    WriteString(object, key, std::to_string(value));
}

void SessionValue::WriteFloat(SessionJson& object, std::string_view key, float value) {
    WriteString(object, key, FormatFloat(value));
}

void SessionValue::WriteBool(SessionJson& object, std::string_view key, bool value) {
    WriteString(object, key, value ? "true" : "false");
}

void SessionValue::WriteString(SessionJson& object, std::string_view key, std::string_view value) {
    // A target that is not an object is replaced whole, so its former content is lost.
    if (!object.is_object()) {
        object = SessionJson::object();
    }
    object[std::string(key)] = std::string(value);
}
