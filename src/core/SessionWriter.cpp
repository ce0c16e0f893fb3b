#include "core/SessionWriter.h"

std::string SessionWriter::Write(const SessionJson& document) {
    std::string out;
    out.reserve(4096);
    WriteValue(document, out);
    return out;
}

void SessionWriter::WriteValue(const SessionJson& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            WriteText(key, out);
            out += ':';
            WriteValue(member, out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += "[ ";
        bool first = true;
        for (const auto& item : value) {
            if (!first) {
                out += ", ";
            }
            first = false;
            WriteValue(item, out);
        }
        out += " ]";
    } else if (value.is_null()) {
        out += "null";
    } else {
        WriteText(SessionValue::ScalarText(value), out);
    }
}

void SessionWriter::WriteText(const std::string& text, std::string& out) {
    // The library's escaping, so the text reads back exactly; a stray byte that is not UTF-8 becomes
    // U+FFFD instead of making the whole save unreadable.
    out += SessionJson(text).dump(-1, ' ', false, SessionJson::error_handler_t::replace);
}
