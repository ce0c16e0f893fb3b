#pragma once

#include "platform/service/ImageCodec.h"

namespace Platform {

// PNG and JPEG through SDL_image, entirely in memory.
class SdlImageCodec final : public ImageCodec {
public:
    std::optional<std::vector<std::uint8_t>> EncodePng(const ImageData& image) override;
    std::optional<std::vector<std::uint8_t>> EncodeJpeg(const ImageData& image, int quality) override;
    std::optional<ImageData> Decode(const std::vector<std::uint8_t>& bytes) override;
};

} // namespace Platform
