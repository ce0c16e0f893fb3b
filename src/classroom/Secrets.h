#pragma once

#include <string>
#include <string_view>

namespace Classroom {

// Passwords, tokens and codes, all through libsodium. Passwords are kept only as Argon2id hashes.
class Secrets {
public:
    enum class Cost { Interactive, Minimum };

    // Fails only when the machine is out of memory for the hash.
    static std::string HashPassword(std::string_view password, Cost cost);
    static bool VerifyPassword(std::string_view password, const std::string& hash);

    // 64 random hexadecimal digits: session ids.
    static std::string Token();
    // A one-way digest of a token, so that a copy of the database holds no usable session.
    static std::string TokenDigest(std::string_view token);
    // Random capitals and digits that read unambiguously aloud and on paper (no O/0, I/1/L).
    static std::string Code(int length);
    // Three groups of four, "KYBV-44TJ-8KJ8": about 59 bits, behind the login limits.
    static std::string ResumeCode();

    // HMAC-SHA256 of the message, as 64 lower-case hexadecimal digits.
    static std::string HmacSha256Hex(std::string_view key, std::string_view message);
    // Compares in time that does not depend on where the texts differ.
    static bool SameText(std::string_view a, std::string_view b);
};

} // namespace Classroom
