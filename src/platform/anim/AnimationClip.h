#pragma once

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/Easing.h"

#include <array>
#include <string>
#include <vector>

namespace Platform {

// One sampled or authored value: up to four numbers (x y, r g b a, ...) or a sprite path.
struct AnimatedValue {
    std::array<float, 4> numbers{};
    std::string text;

    friend bool operator==(const AnimatedValue&, const AnimatedValue&) = default;
};

struct Keyframe {
    float time = 0;
    AnimatedValue value;
    // The curve towards the next key.
    Easing easing = Easing::Linear;
};

// Keys of one property of one node, addressed by its path below the animator's node ("" is the node itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys; // sorted by time, never empty

    // Before the first key the first value holds, after the last the last one.
    void Sample(float time, AnimatedValue& out) const;
};

struct AnimationClip {
    std::string name;
    float length = 0; // seconds; the last key's time unless authored longer
    std::vector<AnimationTrack> tracks;
};

} // namespace Platform
