/*
 * Builds the request text by walking a JSON tree depth first. Write hands one string to Append,
 * which calls itself for nested values and leaves the escaping of keys and strings to Quote.
 */
#include "online/WebRequestBody.h"

std::string WebRequestBody::Write(const Value& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::string WebRequestBody::Quote(std::string_view text) {
    // Wrapping the text in a JSON value lets dump do the quoting. The replace handler matters
    // because the default one throws on invalid UTF-8.
    return Value(std::string(text)).dump(-1, ' ', false, Value::error_handler_t::replace);
}

void WebRequestBody::Append(std::string& out, const Value& value) {
    switch (value.type()) {
    case Value::value_t::object: {
        out += '{';
        bool first = true;
        // Value is an ordered_json, so members come out in insertion order.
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
        // An array of 1 and true becomes [ 1, "true" ].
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
        // Floating-point numbers land here: 1.5 is written in quotes.
        out += Quote(value.dump());
        break;
    }
}
