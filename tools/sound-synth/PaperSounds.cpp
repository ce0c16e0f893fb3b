/*
 * Builds the paper, stamp and pen sounds and registers them by name. The swishes come from one
 * table of shapes, while the other sounds have a builder each; all are mixed from swept noise,
 * taps, glides or bells and end with Finish. WritingFast differs in computing its samples one by
 * one through a filter. AddPaperSounds only stores callables, so nothing is rendered until a
 * recipe is run.
 */
#include "Dsp.h"
#include "Effects.h"
#include "Mallets.h"
#include "Percussion.h"
#include "Recipes.h"

#include <cmath>
#include <string>

namespace Synth {

namespace {

struct SwishShape {
    double seconds;
    float fromHz, toHz, q, peakAt;
};

// Eight variations so that repeated paper movements never sound mechanical.
constexpr SwishShape SWISHES[] = {
    {0.32, 900, 3800, 0.9f, 0.35f},  {0.28, 1400, 4800, 1.1f, 0.3f},  {0.38, 700, 2800, 0.8f, 0.4f},
    {0.30, 3600, 1200, 1.0f, 0.45f}, {0.26, 1800, 5600, 1.3f, 0.25f}, {0.42, 600, 2400, 0.7f, 0.5f},
    {0.34, 2400, 4200, 1.2f, 0.3f},  {0.30, 1100, 3200, 0.9f, 0.38f},
};

Samples Swish(std::size_t index) {
    const SwishShape& s = SWISHES[index];
    Samples out =
        SweptNoise(101 + static_cast<std::uint32_t>(index), s.seconds, s.fromHz, s.toHz, s.q, s.peakAt);
    // The crinkle of the sheet: a few sparse ticks riding on the air.
    Noise noise(303 + static_cast<std::uint32_t>(index));
    for (int i = 0; i < 6; ++i) {
        // The sign of a noise sample picks one of two tap seeds. Ticks start between 15% and 75%
        // of the swish and last 0.024 s, so even in the shortest one, 0.26 s, they end by about
        // 0.22.
        Add(out, NoiseTap(noise.Next() > 0 ? 41u : 43u, 4200.0f, 2.0f, 0.004f),
            Frames(s.seconds * noise.Range(0.15f, 0.75f)), 0.25f);
    }
    Finish(out, 0.7f);
    return out;
}

Samples PaperSlide() {
    Samples out = SweptNoise(177, 0.55, 500, 2600, 0.6f, 0.6f);
    // The second sweep falls as the first one rises, and ends at 0.52 s, inside the 0.55 s buffer.
    Add(out, SweptNoise(178, 0.3, 3000, 1500, 1.2f, 0.2f), Frames(0.22), 0.5f);
    Finish(out, 0.7f);
    return out;
}

Samples Stamp() {
    Samples out(Frames(0.45));
    Add(out, Glide(140.0f, 70.0f, 0.3, 0.06f, 0.3f), 0, 1.0f);
    Add(out, NoiseTap(61, 900.0f, 0.9f, 0.025f), 0, 0.9f);
    Add(out, NoiseTap(62, 3000.0f, 1.5f, 0.01f), Frames(0.004), 0.4f);
    // The rubber lifting off the paper.
    Add(out, NoiseTap(63, 1800.0f, 3.0f, 0.02f), Frames(0.2), 0.15f);
    Finish(out, 0.85f);
    return out;
}

Samples BillToLaw() {
    Samples out(Frames(1.3));
    Add(out, SweptNoise(191, 0.6, 800, 5000, 0.9f, 0.7f), 0, 0.35f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // The notes of a C major chord enter one by one at 0.25, 0.34, 0.43 and 0.52 s, over the
    // sweep.
    for (int i = 0; i < 4; ++i) {
        Add(out, Bell(notes[i], 0.8f), Frames(0.25 + 0.09 * i), 0.35f);
    }
    Finish(out, 0.75f);
    return out;
}

Samples WritingFast() {
    Samples out(Frames(1.3));
    Noise noise(211);
    Biquad scratch;
    scratch.SetBandPass(3800.0f, 1.4f);
    double strokeEnd = 0.0;
    float speed = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // With strokeEnd at 0 the first sample already begins a stroke, so speed and filter get
        // random values before any sound is made. Each stroke then lasts 0.05 to 0.16 s.
        if (t >= strokeEnd) {
            strokeEnd = t + noise.Range(0.05f, 0.16f);
            speed = noise.Range(7.0f, 16.0f);
            scratch.SetBandPass(noise.Range(2800.0f, 5200.0f), 1.4f);
        }
        const float stroke = 0.5f + 0.5f * std::sin(TWO_PI * speed * static_cast<float>(t));
        // Fades the last 0.2 s in a straight line: 1 at 1.1 s, 0.5 at 1.2 s and 0 at 1.3 s. These
        // numbers must follow the buffer length above.
        const float tail = t > 1.1 ? static_cast<float>((1.3 - t) / 0.2) : 1.0f;
        out[i] = scratch.Process(noise.Next()) * stroke * stroke * tail;
    }
    Finish(out, 0.6f, 0.02, 0.02);
    return out;
}

} // namespace

void AddPaperSounds(Recipes& recipes) {
    for (std::size_t i = 0; i < std::size(SWISHES); ++i) {
        // The index is captured by value because the loop variable is gone when the recipe runs.
        // The fixed zero in the name suits single digits, here swish01 to swish08.
        recipes.push_back({"swish0" + std::to_string(i + 1), [i] { return Swish(i); }, 0.2f});
    }
    recipes.push_back({"paperswish07", PaperSlide, 0.2f});
    recipes.push_back({"diplo_stamp", Stamp, 0.3f});
    recipes.push_back({"bill_to_law", BillToLaw, 0.3f});
    recipes.push_back({"writing_fast", WritingFast, 0.2f});
}

} // namespace Synth
