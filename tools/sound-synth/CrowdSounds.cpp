/*
 * Builds crowd sounds out of seeded noise: applause from many scattered claps, talk from filtered
 * noise. Each clip function mixes its layers into one buffer and ends with Finish, which sets the
 * final peak and fades, so the gains before it only fix the balance between layers. AddCrowdSounds
 * lists the clips by name. The seeds are fixed, so a clip comes out the same on each run.
 */
#include "Dsp.h"
#include "Effects.h"
#include "Percussion.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {

// Hands clapping at `claps` per second at the loudest, swelling in and dying away.
Samples Applause(std::uint32_t seed, double seconds, float claps) {
    Samples out(Frames(seconds));
    Noise noise(seed);
    const int hands = 24;
    // The 24 hands are rendered once and reused; each has its own seed, so they don't sound like
    // one clap repeated.
    std::vector<Samples> clapSounds;
    for (int i = 0; i < hands; ++i) {
        clapSounds.push_back(NoiseTap(seed + 7 + static_cast<std::uint32_t>(i), noise.Range(900.0f, 2600.0f),
                                      noise.Range(1.0f, 2.2f), noise.Range(0.008f, 0.016f)));
    }
    // Stops 0.1 seconds early to leave room for the last claps.
    for (double t = 0.0; t < seconds - 0.1;) {
        const double x = t / seconds;
        // Rises over the first 12% of the length, holds until half-way, then falls. With 55 claps
        // a second, three quarters through gives 55 * 0.5^1.5, about 19.
        const double density =
            claps * std::min(1.0, x / 0.12) * (x > 0.5 ? std::pow((1.0 - x) / 0.5, 1.5) : 1.0);
        // Unit stays below 1, so the index is at most 23.
        const auto hand = static_cast<std::size_t>(noise.Unit() * hands);
        Add(out, clapSounds[hand], Frames(t), noise.Range(0.4f, 1.0f));
        // The density is 0 at the start; the floor of 3 avoids a division by zero and keeps the
        // longest wait under 0.6 seconds. The random factor breaks up the rhythm.
        t += 1.0 / std::max(density, 3.0) * noise.Range(0.3f, 1.7f);
    }
    return out;
}

// Many voices talking at once: noise through vowel-like formants, chopped into syllables.
Samples Murmur(std::uint32_t seed, double seconds, int voices) {
    Samples out(Frames(seconds));
    Noise noise(seed);
    for (int v = 0; v < voices; ++v) {
        Biquad low, high;
        const float pitch = noise.Range(0.8f, 1.3f);
        low.SetBandPass(500.0f * pitch, 3.0f);
        high.SetBandPass(1500.0f * pitch, 4.0f);
        const float rate = noise.Range(3.0f, 6.0f);
        const float offset = noise.Unit();
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Moves both formants every 2048 samples, like changing vowels. The filters keep their
            // running state through the change.
            if (i % 2048 == 0) {
                low.SetBandPass(noise.Range(350.0f, 800.0f) * pitch, 3.0f);
                high.SetBandPass(noise.Range(1000.0f, 2200.0f) * pitch, 4.0f);
            }
            const float t = static_cast<float>(Seconds(i));
            // Cutting off the negative half of the sine leaves a gap after each syllable; the
            // random offset keeps the voices out of step.
            const float syllable = std::max(0.0f, std::sin(TWO_PI * (rate * t + offset)));
            const float n = noise.Next();
            out[i] += (low.Process(n) + 0.5f * high.Process(n)) * syllable;
        }
    }
    return out;
}

Samples ShortApplause() {
    Samples out = Applause(401, 3.2, 55.0f);
    Finish(out, 0.75f, 0.05, 0.2);
    return out;
}

Samples GroupMurmur() {
    Samples out = Murmur(409, 4.0, 10);
    Finish(out, 0.55f, 0.4, 0.6);
    return out;
}

// The chamber settling as the camera finds it: talk, then the gavel.
Samples CongressEstablishing() {
    Samples out = Murmur(419, 3.2, 12);
    // Brings the summed voices down to a known level first, so that the gavel's gains stand in a
    // fixed relation to the talk. The second Finish then scales the whole mix.
    Finish(out, 0.35f, 0.3, 0.8);
    for (double at : {1.9, 2.15}) {
        Add(out, Glide(160.0f, 120.0f, 0.3, 0.05f, 0.4f), Frames(at), 0.6f);
        Add(out, NoiseTap(421, 1200.0f, 1.5f, 0.015f), Frames(at), 0.5f);
    }
    Finish(out, 0.75f, 0.3, 0.3);
    return out;
}

Samples CongressEndOfSpeech() {
    Samples out = Applause(431, 4.0, 80.0f);
    Samples cheer = SweptNoise(433, 1.2, 600, 1100, 4.0f, 0.3f);
    Add(out, cheer, Frames(0.3), 0.6f);
    Add(out, SweptNoise(435, 1.0, 800, 1300, 4.0f, 0.3f), Frames(0.9), 0.4f);
    Finish(out, 0.75f, 0.05, 0.3);
    return out;
}

} // namespace

void AddCrowdSounds(Recipes& recipes) {
    // Takes the functions themselves, so nothing is synthesized here.
    recipes.push_back({"Applause_short3", ShortApplause, 0.2f});
    recipes.push_back({"Group_murmur", GroupMurmur, 0.1f});
    recipes.push_back({"congress_establishing_shot", CongressEstablishing, 0.1f});
    recipes.push_back({"congress_end_of_speech", CongressEndOfSpeech, 0.2f});
}

} // namespace Synth
