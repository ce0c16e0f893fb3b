/*
 * Encodes RGBA pixels as PNG or JPEG in the page. Both formats go through Encode, which checks the
 * pixel buffer, lets the page write the file into wasm memory and copies it into a vector. Every
 * failure is logged and gives nullopt, and Decode does nothing else.
 */
#include "platform/web/CanvasImageCodec.h"

#include "platform/service/Log.h"
#include "platform/web/WebBindings.h"

#include <algorithm>
#include <cstdlib>

namespace Platform {

namespace {

std::optional<std::vector<std::uint8_t>> Encode(const ImageData& image, bool jpeg, int quality) {
    // Four bytes a pixel: 2x3 needs 24. Negative sides count as 0, as the cast would turn them
    // into huge numbers. The page gets only a pointer and the sides, so a short buffer must be
    // refused here.
    const auto pixels = static_cast<std::size_t>(std::max(image.width, 0)) *
                        static_cast<std::size_t>(std::max(image.height, 0)) * 4;
    if (image.empty() || image.rgba.size() < pixels) {
        Log::Error("An image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " with " + std::to_string(image.rgba.size()) + " bytes cannot be encoded.");
        return std::nullopt;
    }
    std::uint8_t* bytes = nullptr;
    const int size = ft_page_encode_image(image.rgba.data(), image.width, image.height, jpeg ? 1 : 0,
                                          std::clamp(quality, 0, 100), &bytes);
    if (size <= 0 || bytes == nullptr) {
        Log::Error(std::string("The browser could not encode the image as ") + (jpeg ? "JPEG." : "PNG."));
        return std::nullopt;
    }
    // The page allocated the buffer with malloc and leaves it to the caller, so it is copied and
    // then freed.
    std::vector<std::uint8_t> file(bytes, bytes + size);
    std::free(bytes);
    return file;
}

} // namespace

std::optional<std::vector<std::uint8_t>> CanvasImageCodec::EncodePng(const ImageData& image) {
    return Encode(image, false, 100);
}

std::optional<std::vector<std::uint8_t>> CanvasImageCodec::EncodeJpeg(const ImageData& image, int quality) {
    return Encode(image, true, quality);
}

std::optional<ImageData> CanvasImageCodec::Decode(const std::vector<std::uint8_t>& bytes) {
    Log::Error("An image of " + std::to_string(bytes.size()) +
               " bytes was to be decoded at once, which a browser cannot do.");
    return std::nullopt;
}

} // namespace Platform
