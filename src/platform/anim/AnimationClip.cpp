/*
 * Computes a track's value at a given time by finding the keys around it and blending their
 * numbers along the earlier key's easing curve.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace Platform {

void AnimationTrack::Sample(float time, AnimatedValue& out) const {
    // Finds the first key strictly later than time, so a sample exactly on a key already uses that
    // key as from.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // Needs at least one key, since an empty track would dereference the end iterator.
    const Keyframe& from = next == keys.begin() ? *next : *(next - 1);
    if (out.text != from.value.text) {
        out.text = from.value.text;
    }
    if (next == keys.begin() || next == keys.end() || IsDiscrete(property) || from.easing == Easing::Step) {
        out.numbers = from.value.numbers;
        return;
    }
    const Keyframe& to = *next;
    const float span = to.time - from.time;
    // Keys at 1 and 3 sampled at 1.5 give 0.25 before easing.
    const float t = ApplyEasing(from.easing, span > 0 ? (time - from.time) / span : 1.0f);
    for (std::size_t i = 0; i < out.numbers.size(); ++i) {
        out.numbers[i] = from.value.numbers[i] + (to.value.numbers[i] - from.value.numbers[i]) * t;
    }
}

} // namespace Platform
