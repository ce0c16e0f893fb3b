#pragma once

#include "platform/service/Crypto.h"

namespace Platform {

// HMAC-SHA256 by the page's hashing library (@noble/hashes, loaded by the bridge module): WebCrypto
// only answers asynchronously, and the web client signs a request in the call that sends it.
class PageCrypto final : public Crypto {
public:
    Sha256Digest HmacSha256(std::string_view key, std::string_view message) const override;
};

} // namespace Platform
