/*
 * Decodes PNG files and reduces them to shares between 0 and 1 that tests can compare with a
 * threshold. One measure looks at a single picture against its own commonest colour, the other
 * compares two pictures inside an area. Both count a pixel once, as soon as its red, green or blue
 * differs by more than the shared tolerance, and both ignore alpha.
 */
#include "Pictures.h"

#include "platform/sdl/SdlImageCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace Pictures {

namespace {

// Less than this per channel is noise of scaling and blending, not a change a player sees.
constexpr int PLAIN_DIFFERENCE = 24;

} // namespace

std::optional<Platform::ImageData> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // A file that cannot be opened also yields no bytes, so a missing and an empty file end the
    // same way here.
    if (bytes.empty()) {
        return std::nullopt;
    }
    Platform::SdlImageCodec codec;
    return codec.Decode(bytes);
}

double ShareStandingOut(const Platform::ImageData& image) {
    const auto& p = image.rgba;
    const std::size_t pixels = p.size() / 4;
    if (pixels == 0) {
        return 0;
    }
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i < pixels; ++i) {
        // Packs red, green and blue into one key, so only exactly equal colours are counted
        // together.
        ++counts[static_cast<std::uint32_t>(p[4 * i] << 16 | p[4 * i + 1] << 8 | p[4 * i + 2])];
    }
    const std::uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    std::size_t standingOut = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c) {
            // Shifts of 16, 8 and 0 take red, green and blue back out of the key.
            const int channel = static_cast<int>(background >> (16 - 8 * c) & 0xFF);
            // With a background channel of 200, a value of 176 still counts as background and 175
            // stands out.
            if (std::abs(p[4 * i + static_cast<std::size_t>(c)] - channel) > PLAIN_DIFFERENCE) {
                ++standingOut;
                break;
            }
        }
    }
    return static_cast<double>(standingOut) / static_cast<double>(pixels);
}

double ShareChanged(const Platform::ImageData& a, const Platform::ImageData& b, Area area) {
    // Pictures of different sizes, or an area that is empty or runs past the right or bottom edge,
    // give 0, so a test expecting a change fails instead of reading outside the pixels.
    if (a.width != b.width || a.height != b.height || area.width <= 0 || area.height <= 0 ||
        area.x + area.width > a.width || area.y + area.height > a.height) {
        return 0;
    }
    std::size_t changed = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                        static_cast<std::size_t>(x));
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(a.rgba[at + c] - b.rgba[at + c]) > PLAIN_DIFFERENCE) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return static_cast<double>(changed) / static_cast<double>(area.width * area.height);
}

} // namespace Pictures
