/*
 * Writes a digest as text, the high half of each byte first, so 0x0A becomes "0a".
 */
#include "platform/service/Crypto.h"

namespace Platform {

std::string Crypto::ToHex(const Sha256Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

} // namespace Platform
