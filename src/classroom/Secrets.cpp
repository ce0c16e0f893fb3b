/*
 * Wraps libsodium behind plain strings, giving out hashes, tokens and digests as printable text.
 * The library must be initialised before use, so the functions go through Ready first, ResumeCode
 * by way of Code; SameText alone does without. A failed setup or hash is thrown as
 * std::runtime_error.
 */
#include "classroom/Secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace Classroom {

namespace {

constexpr std::string_view CODE_ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// sodium_init gives a negative number only on failure. The static runs it once, even with several
// threads, and keeps the outcome, so after a failure later calls throw too.
void Ready() {
    static const int initialised = sodium_init();
    if (initialised < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // One byte more than the digits, for the closing NUL that sodium_bin2hex writes: 32 bytes take
    // 65, of which 64 remain.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

} // namespace

std::string Secrets::HashPassword(std::string_view password, Cost cost) {
    Ready();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    const auto ops =
        cost == Cost::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
    const auto memory =
        cost == Cost::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), ops, memory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("not enough memory to hash a password");
    }
    // The text ends in a NUL and carries its own salt and cost settings, so VerifyPassword needs
    // neither.
    return std::string(hash.data());
}

bool Secrets::VerifyPassword(std::string_view password, const std::string& hash) {
    Ready();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Secrets::Token() {
    Ready();
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string Secrets::TokenDigest(std::string_view token) {
    Ready();
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    // No key and no salt: the same token has to give the same digest each time, or it could not be
    // matched with a stored one.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return Hex(digest.data(), digest.size());
}

std::string Secrets::Code(int length) {
    Ready();
    std::string code;
    for (int i = 0; i < length; ++i) {
        // randombytes_uniform gives each of the 31 characters the same chance, where the plain
        // remainder of a random byte would favour some.
        code += CODE_ALPHABET[randombytes_uniform(static_cast<std::uint32_t>(CODE_ALPHABET.size()))];
    }
    return code;
}

std::string Secrets::ResumeCode() {
    return Code(4) + "-" + Code(4) + "-" + Code(4);
}

std::string Secrets::HmacSha256Hex(std::string_view key, std::string_view message) {
    Ready();
    crypto_auth_hmacsha256_state state;
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> digest{};
    // The init, update and final calls take a key of any length; the one-call form wants exactly
    // 32 bytes.
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    crypto_auth_hmacsha256_final(&state, digest.data());
    return Hex(digest.data(), digest.size());
}

bool Secrets::SameText(std::string_view a, std::string_view b) {
    // The sizes come first because sodium_memcmp reads a.size() bytes of both texts.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Classroom
