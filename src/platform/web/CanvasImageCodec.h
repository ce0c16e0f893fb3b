#pragma once

#include "platform/service/ImageCodec.h"

namespace Platform {

// PNG and JPEG through a canvas of the page. Browsers decode images only asynchronously, so Decode
// reports that it cannot and gives none; the game only encodes (screenshots, the certificate).
class CanvasImageCodec final : public ImageCodec {
public:
    std::optional<std::vector<std::uint8_t>> EncodePng(const ImageData& image) override;
    std::optional<std::vector<std::uint8_t>> EncodeJpeg(const ImageData& image, int quality) override;
    std::optional<ImageData> Decode(const std::vector<std::uint8_t>& bytes) override;
};

} // namespace Platform
