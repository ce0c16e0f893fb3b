/*
 * Has the page compute the HMAC and write it straight into the returned array; key and message go
 * with their lengths, so both may hold zero bytes.
 */
#include "platform/web/PageCrypto.h"

#include "platform/web/WebBindings.h"

namespace Platform {

Crypto::Sha256Digest PageCrypto::HmacSha256(std::string_view key, std::string_view message) const {
    Sha256Digest digest{};
    ft_host_crypto_hmac(reinterpret_cast<const std::uint8_t*>(key.data()), static_cast<int>(key.size()),
                        reinterpret_cast<const std::uint8_t*>(message.data()),
                        static_cast<int>(message.size()), digest.data());
    return digest;
}

} // namespace Platform
