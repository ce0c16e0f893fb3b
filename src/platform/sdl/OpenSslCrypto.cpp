/*
 * Computes an HMAC-SHA256 with OpenSSL's one-shot call. A failure is logged and comes back as an
 * all-zero digest, as the return type has no room for an error.
 */
#include "platform/sdl/OpenSslCrypto.h"

#include "platform/service/Log.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Platform {

Crypto::Sha256Digest OpenSslCrypto::HmacSha256(std::string_view key, std::string_view message) const {
    // OpenSSL wants real pointers even for empty inputs.
    static const unsigned char nothing = 0;
    const auto* keyBytes = key.empty() ? &nothing : reinterpret_cast<const unsigned char*>(key.data());
    const auto* messageBytes =
        message.empty() ? &nothing : reinterpret_cast<const unsigned char*>(message.data());
    Sha256Digest digest{};
    unsigned int length = 0;
    // The call reports how many bytes it wrote; the result counts only if they fill the digest
    // exactly.
    if (HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), messageBytes, message.size(),
             digest.data(), &length) == nullptr ||
        length != digest.size()) {
        Log::Error("HMAC-SHA256 could not be computed.");
        return Sha256Digest{};
    }
    return digest;
}

} // namespace Platform
