/*
 * Checks how an animation track is sampled between two keys: the shape of each easing curve, the
 * values held outside the keys, and the properties that jump instead of blending. Track builds the
 * common two-key fixture.
 */
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The keys sit at times 1 and 3, so time 2 is halfway. The first key's easing governs the span
// between them.
AnimationTrack Track(AnimatedProperty property, Easing easing) {
    AnimationTrack track;
    track.property = property;
    track.keys.push_back(Keyframe{1, AnimatedValue{{0, 10, 0, 0}, ""}, easing});
    track.keys.push_back(Keyframe{3, AnimatedValue{{100, 20, 0, 0}, ""}, Easing::Linear});
    return track;
}

} // namespace

TEST(AnimationClip, EasingCurvesFromFirstKeyToSecond) {
    struct Case {
        Easing easing;
        float time;
        float expected;
    };
    // The curves are cubic: EaseIn halfway gives 0.5 cubed, or 12.5 of 100, and EaseInOut a
    // quarter of the way gives 4 times 0.25 cubed, or 6.25. Times 0 and 5 lie outside the keys and
    // hold the nearest value.
    const Case cases[] = {
        {Easing::Linear, 2, 50},
        {Easing::Linear, 1.5f, 25},
        {Easing::EaseIn, 2, 12.5f},
        {Easing::EaseOut, 2, 87.5f},
        {Easing::EaseInOut, 2, 50},
        {Easing::EaseInOut, 1.5f, 6.25f},
        {Easing::EaseInOut, 2.5f, 93.75f},
        {Easing::Step, 2.9f, 0},
        {Easing::Step, 3, 100},
        {Easing::Linear, 0, 0},
        {Easing::EaseIn, 5, 100},
    };
    for (const Case& c : cases) {
        const AnimationTrack track = Track(AnimatedProperty::Position, c.easing);
        AnimatedValue out;
        track.Sample(c.time, out);
        EXPECT_NEAR(out.numbers[0], c.expected, 1e-4)
            << "easing " << static_cast<int>(c.easing) << " at " << c.time;
    }
}

TEST(AnimationClip, AllComponentsBlendAndDiscretePropertiesJump) {
    AnimatedValue out;
    Track(AnimatedProperty::Position, Easing::Linear).Sample(2, out);
    EXPECT_FLOAT_EQ(out.numbers[1], 15);

    // Linear easing is ignored for Active: the first value holds until the second key's exact
    // time.
    AnimationTrack active = Track(AnimatedProperty::Active, Easing::Linear);
    active.Sample(2.99f, out);
    EXPECT_FLOAT_EQ(out.numbers[0], 0);
    active.Sample(3, out);
    EXPECT_FLOAT_EQ(out.numbers[0], 100);

    AnimationTrack sprite;
    sprite.property = AnimatedProperty::Sprite;
    sprite.keys.push_back(Keyframe{0, AnimatedValue{{}, "art/a.svg"}, Easing::Linear});
    sprite.keys.push_back(Keyframe{0.5f, AnimatedValue{{}, "art/b.svg"}, Easing::Linear});
    sprite.Sample(0.49f, out);
    EXPECT_EQ(out.text, "art/a.svg");
    sprite.Sample(0.5f, out);
    EXPECT_EQ(out.text, "art/b.svg");
}
