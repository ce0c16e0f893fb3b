#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

using SessionJson = nlohmann::ordered_json;

// The value encoding of the session document: every scalar is stored as a JSON string. Reading is
// lenient: text that does not parse reads as zero, and an absent number or flag is added to its
// object as "0" or "false". Values written without quotes are read the same way.
class SessionValue {
public:
    static int ReadInt(SessionJson& object, std::string_view key);
    static float ReadFloat(SessionJson& object, std::string_view key);
    static bool ReadBool(SessionJson& object, std::string_view key);
    // None for an absent key; nothing is added.
    static std::optional<std::string> ReadString(const SessionJson& object, std::string_view key);

    template <typename T>
    static T ReadEnum(SessionJson& object, std::string_view key) {
        return static_cast<T>(ReadInt(object, key));
    }

    static void WriteInt(SessionJson& object, std::string_view key, int value);
    static void WriteFloat(SessionJson& object, std::string_view key, float value);
    static void WriteBool(SessionJson& object, std::string_view key, bool value);
    static void WriteString(SessionJson& object, std::string_view key, std::string_view value);

    template <typename T>
    static void WriteEnum(SessionJson& object, std::string_view key, T value) {
        WriteInt(object, key, static_cast<int>(value));
    }

    // The shortest general decimal text, of at most seven significant digits, that reads back as
    // the value; values needing more digits are rounded to seven.
    static std::string FormatFloat(float value);
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static bool ParseBool(std::string_view text);
    // The text of a scalar value as stored, or of an unquoted one as written.
    static std::string ScalarText(const SessionJson& value);
};
