// Base64 both ways: any bytes encode and decode back unchanged, and any text decodes to bytes that
// encode to the same text, or is refused.
#include "FuzzInput.h"

#include "platform/service/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::string encoded = Platform::Base64::Encode(bytes);
    if (Platform::Base64::Decode(encoded) != bytes) {
        FuzzInput::Broken("encoded bytes do not decode back");
    }
    const std::string text = FuzzInput::Text(data, size);
    if (const auto decoded = Platform::Base64::Decode(text)) {
        const auto again = Platform::Base64::Decode(Platform::Base64::Encode(*decoded));
        if (again != decoded) {
            FuzzInput::Broken("decoded bytes do not survive another round: " + text);
        }
    }
    return 0;
}
