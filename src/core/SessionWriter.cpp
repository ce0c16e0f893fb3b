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
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}
