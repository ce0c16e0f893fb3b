/*
 * Implements the Crypto interface's keyed SHA-256 through OpenSSL, holding no state.
 */
#pragma once

#include "platform/service/Crypto.h"

namespace Platform {

class OpenSslCrypto final : public Crypto {
public:
    Sha256Digest HmacSha256(std::string_view key, std::string_view message) const override;
};

} // namespace Platform
