#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks).
class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    static std::string Encode(std::string_view bytes);
    // None when the text is not well-formed Base64: wrong length, a foreign character or misplaced padding.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace Platform
