#pragma once

namespace Utils {

// An authored pair of integer bounds.
struct MinMaxInt {
    int min = 0;
    int max = 0;

    friend bool operator==(const MinMaxInt&, const MinMaxInt&) = default;
};

} // namespace Utils
