#pragma once

namespace Utils {

// An authored pair of bounds.
struct MinMax {
    float min = 0;
    float max = 0;

    friend bool operator==(const MinMax&, const MinMax&) = default;
};

} // namespace Utils
