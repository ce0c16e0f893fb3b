/*
 * Turns an easing name into an Easing value and bends a segment's linear progress along the chosen
 * curve. Each curve maps 0 to 0 and 1 to 1.
 */
#include "platform/anim/Easing.h"

namespace Platform {

std::optional<Easing> ParseEasing(std::string_view name) {
    if (name == "linear") {
        return Easing::Linear;
    }
    if (name == "ease-in") {
        return Easing::EaseIn;
    }
    if (name == "ease-out") {
        return Easing::EaseOut;
    }
    if (name == "ease-in-out") {
        return Easing::EaseInOut;
    }
    if (name == "step") {
        return Easing::Step;
    }
    return std::nullopt;
}

// Cubic curves: gentle enough for papers and meters, and cheap.
float ApplyEasing(Easing easing, float t) {
    switch (easing) {
    case Easing::Linear:
        return t;
    case Easing::EaseIn:
        return t * t * t;
    case Easing::EaseOut: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Easing::EaseInOut:
        if (t < 0.5f) {
            return 4 * t * t * t;
        } else {
            // Mirrors the first half so that the two meet at 0.5: t = 0.75 gives u = 0.5 and 1 -
            // 0.125 / 2 = 0.9375.
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
    case Easing::Step:
        return t < 1 ? 0.0f : 1.0f;
    }
    return t;
}

} // namespace Platform
