#pragma once

#include <cstddef>
#include <vector>

namespace Synth {

// All sounds are mono; the game pans them itself.
constexpr int RATE = 22050;

using Samples = std::vector<float>;

inline std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(seconds * RATE + 0.5);
}
inline double Seconds(std::size_t frames) {
    return static_cast<double>(frames) / RATE;
}

} // namespace Synth
