/*
 * Converts between raw RGBA pixels and PNG or JPEG bytes through SDL_image without touching the
 * disk. For writing, the pixels are copied into an SDL surface and the encoder's output is
 * gathered by a custom stream that fills a byte vector. For reading, the bytes are wrapped in a
 * read-only stream, loaded in whatever pixel format the picture has and then converted to RGBA.
 * Failures are logged and give an empty optional.
 */
#include "platform/sdl/SdlImageCodec.h"

#include "platform/service/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace Platform {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An SDL stream that appends everything written to it to a byte vector.
SDL_RWops* GrowingStream(std::vector<std::uint8_t>& bytes) {
    // The stream holds only a pointer to the vector, so the vector must outlive it.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->hidden.unknown.data2 = nullptr;
    stream->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
    };
    // Encoders only write forwards; a position is all they ask for.
    stream->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        // The stream appends only, so its position equals the vector's size. Asking for the
        // current position or the end with offset 0 gets that size; any other seek, even to the
        // start, fails with -1.
        const auto size =
            static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) {
            return size;
        }
        return SDL_SetError("seeking is not supported");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of objects written, not bytes: 3 objects of 4 bytes append 12 bytes
    // and return 3.
    stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    return stream;
}

// Gives null when the pixel data is shorter than the dimensions demand. A 100x50 image needs 20000
// bytes; the width is cast first so that the product is not worked out in int.
SurfacePtr SurfaceOf(const ImageData& image) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return SurfacePtr(nullptr, SDL_FreeSurface);
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (surface) {
        // Rows are copied one at a time because the surface has its own pitch, which need not
        // equal width * 4.
        for (int y = 0; y < image.height; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                            static_cast<std::size_t>(y) * surface->pitch,
                        image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                        static_cast<std::size_t>(image.width) * 4);
        }
    }
    return surface;
}

// The save callback must close the stream, as both callers do by passing 1 to SDL_image. By then
// the encoded data is in the local vector, which is returned.
std::optional<std::vector<std::uint8_t>> Encode(const ImageData& image, const char* format,
                                                const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    SurfacePtr surface = SurfaceOf(image);
    if (!surface) {
        Log::Error(std::string("An empty or incomplete image cannot be written as ") + format + ".");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    SDL_RWops* stream = GrowingStream(bytes);
    if (stream == nullptr || save(surface.get(), stream) != 0) {
        Log::Error(std::string("The image could not be written as ") + format + ": " + IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<std::vector<std::uint8_t>> SdlImageCodec::EncodePng(const ImageData& image) {
    return Encode(image, "PNG",
                  [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 1); });
}

std::optional<std::vector<std::uint8_t>> SdlImageCodec::EncodeJpeg(const ImageData& image, int quality) {
    // Out-of-range qualities are pulled to the nearest end, so 150 becomes 100.
    const int clamped = std::clamp(quality, 0, 100);
    return Encode(image, "JPEG", [clamped](SDL_Surface* surface, SDL_RWops* stream) {
        return IMG_SaveJPG_RW(surface, stream, 1, clamped);
    });
}

std::optional<ImageData> SdlImageCodec::Decode(const std::vector<std::uint8_t>& bytes) {
    // This stream reads the caller's bytes in place; the 1 passed to IMG_Load_RW makes the loader
    // close it, even when loading fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr, SDL_FreeSurface);
    if (!loaded) {
        Log::Error(std::string("The image could not be read: ") + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is the layout the
    // result needs.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        Log::Error(std::string("The image could not be converted: ") + SDL_GetError());
        return std::nullopt;
    }
    ImageData image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // The surface's pitch may include padding, while the result is packed tightly, so only width *
    // 4 bytes of each row are taken.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    }
    return image;
}

} // namespace Platform
