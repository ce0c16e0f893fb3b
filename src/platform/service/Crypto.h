#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Message signing for the web client.
class Crypto {
public:
    using Sha256Digest = std::array<std::uint8_t, 32>;

    virtual ~Crypto() = default;

    // Key and message are taken as raw bytes.
    virtual Sha256Digest HmacSha256(std::string_view key, std::string_view message) const = 0;

    // Lower-case hexadecimal digits, two per byte, no separators.
    static std::string ToHex(const Sha256Digest& digest);
};

} // namespace Platform
