#pragma once

#include "core/Settings.h"

#include <optional>
#include <string>
#include <string_view>

// Reads an authored settings set from JSON. Every key names a field of Settings; an absent key keeps
// the field's default, an unknown key or a value of the wrong kind is an error. Enumerations are
// written by name, colours as "#RRGGBB" or "#RRGGBBAA".
class SettingsReader {
public:
    // On failure returns none and sets `error` to "<source>: <field path>: <problem>".
    static std::optional<Settings> Read(std::string_view text, std::string_view source, std::string& error);
    static std::optional<Settings> ReadFile(const std::string& path, std::string& error);
};
