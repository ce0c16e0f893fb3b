/*
 * Checks HMAC-SHA256 and Base64 against published test vectors, and Base64 also with a round trip
 * and with malformed text. Digests are compared as lower-case hex, so the signing tests cover
 * Crypto::ToHex as well.
 */
#include "platform/sdl/OpenSslCrypto.h"
#include "platform/service/Base64.h"

#include <gtest/gtest.h>

#include <string>

using Platform::Base64;
using Platform::Crypto;
using Platform::OpenSslCrypto;

namespace {

// Takes ints and casts each one, because a value such as 0xff does not fit a signed char and would
// be refused as narrowing in a list of chars.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) {
        bytes += static_cast<char>(v);
    }
    return bytes;
}

// Both ends are included: Counting(1, 25) gives the 25 bytes 0x01 to 0x19.
std::string Counting(int from, int to) {
    std::string bytes;
    for (int v = from; v <= to; ++v) {
        bytes += static_cast<char>(v);
    }
    return bytes;
}

} // namespace

TEST(OpenSslCrypto, HmacSha256MatchesRfc4231) {
    struct Case {
        std::string key;
        std::string message;
        const char* digest;
    };
    // The 131-byte keys are longer than the 64-byte block of SHA-256, so HMAC hashes them first,
    // while shorter keys are padded with zeros. Both paths need a case.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {Counting(1, 25), std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    const OpenSslCrypto crypto;
    for (const Case& c : cases) {
        EXPECT_EQ(Crypto::ToHex(crypto.HmacSha256(c.key, c.message)), c.digest) << c.message;
    }
}

TEST(OpenSslCrypto, EmptyKeyAndMessageStillSign) {
    const OpenSslCrypto crypto;
    EXPECT_EQ(Crypto::ToHex(crypto.HmacSha256("", "")),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Base64, EncodesRfc4648VectorsAndDecodesThemBack) {
    // Lengths 0 to 6 cover each kind of ending: two padding signs, one or none. The bytes fb ff
    // give the six-bit values 62, 63 and 60, so "+/8=" pins the two signs that differ in the
    // URL-safe alphabet.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {Bytes({0xfb, 0xff}), "+/8="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::vector<std::uint8_t> bytes;
    // 769 bytes are one more than a multiple of three, so the text ends in padding. As 7 and 256
    // share no factor, i * 7 passes through each byte value once in 256 steps.
    for (int i = 0; i < 256 * 3 + 1; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i * 7));
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

TEST(Base64, RejectsMalformedText) {
    // In turn: a length that is no multiple of four, a sign outside the alphabet, padding at the
    // front, text after the padding, a lone character with too few bits for a byte, and a space
    // and a line break, which are not skipped.
    for (const char* text : {"Zg=", "Zm9v!A==", "=Zg=", "Zg==Zg==", "Z===", "Zm 9v", "Zm9v\n"}) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}
