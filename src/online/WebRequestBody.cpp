#include "online/WebRequestBody.h"

#include <cstdio>

std::string WebRequestBody::Write(const Value& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::string WebRequestBody::Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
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
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void WebRequestBody::Append(std::string& out, const Value& value) {
    switch (value.type()) {
    case Value::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            out += Quote(key);
            out += ':';
            Append(out, member);
        }
        out += '}';
        break;
    }
    case Value::value_t::array:
        out += "[ ";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) {
                out += ", ";
            }
            Append(out, value[i]);
        }
        out += " ]";
        break;
    case Value::value_t::string:
        out += Quote(value.get_ref<const std::string&>());
        break;
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
        out += value.dump();
        break;
    case Value::value_t::boolean:
        out += value.get<bool>() ? "\"true\"" : "\"false\"";
        break;
    case Value::value_t::null:
    case Value::value_t::discarded:
        out += "\"\"";
        break;
    default:
        out += Quote(value.dump());
        break;
    }
}
