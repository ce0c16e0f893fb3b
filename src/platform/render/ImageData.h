#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// Pixels in memory, 8-bit RGBA rows from the top.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace Platform
