#pragma once

#include "platform/render/ImageData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

// Image files in memory. Failures log the reason and give none.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    virtual std::optional<std::vector<std::uint8_t>> EncodePng(const ImageData& image) = 0;
    // quality from 0 to 100; JPEG has no alpha, so transparent pixels lose it.
    virtual std::optional<std::vector<std::uint8_t>> EncodeJpeg(const ImageData& image, int quality) = 0;
    // PNG or JPEG bytes to RGBA pixels.
    virtual std::optional<ImageData> Decode(const std::vector<std::uint8_t>& bytes) = 0;
};

} // namespace Platform
