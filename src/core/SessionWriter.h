#pragma once

#include "core/SessionValue.h"

#include <string>

// Writes the session document in the layout of stored saves: `{"key":value, "key":value}` with
// ", " between members, `[ item, item ]` for arrays ("[  ]" when empty), and every scalar quoted.
class SessionWriter {
public:
    static std::string Write(const SessionJson& document);

private:
    static void WriteValue(const SessionJson& value, std::string& out);
    static void WriteText(const std::string& text, std::string& out);
};
