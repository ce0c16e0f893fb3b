/*
 * Synthesizes the short cues of the game's meters, timer, score and camera. Each function lays
 * taps, tones and sweeps into a buffer of fixed length and calls Finish last, which sets the peak
 * whatever the layers add up to. Anything that runs past the buffer is cut by Add. Cues that come
 * in opposite pairs share one function with a flag.
 */
#include "Dsp.h"
#include "Effects.h"
#include "Mallets.h"
#include "Oscillators.h"
#include "Percussion.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {

Samples Meter(bool up) {
    // Semitones of a major chord. Going up gives notes 72, 76, 79, 84; going down, 79, 75, 72, 67.
    const float steps[] = {0.0f, 4.0f, 7.0f, 12.0f};
    Samples out(Frames(0.7));
    for (int i = 0; i < 4; ++i) {
        const float note = up ? 72.0f + steps[i] : 79.0f - steps[i];
        Add(out, Mallet(MidiToHz(note), 0.35f), Frames(0.07 * i), 1.0f);
    }
    Add(out, Glide(up ? 400.0f : 900.0f, up ? 900.0f : 400.0f, 0.35, 0.2f), 0, 0.3f);
    Finish(out, 0.55f);
    return out;
}

Samples Bounce() {
    Samples out(Frames(0.45));
    Sine vibrato;
    Biquad tone;
    tone.SetLowPass(2500.0f, 0.8f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        // The pitch shoots up from 180 Hz towards 680, reaching about 496 after 0.05 seconds, with
        // a fast wobble of 6% on top.
        const float hz =
            (180.0f + 500.0f * (1.0f - std::exp(-t / 0.05f))) * (1.0f + 0.06f * vibrato.Next(28.0f));
        // Summing small steps keeps the wave unbroken while the pitch changes; sin(hz * t) would
        // not.
        phase += hz / RATE;
        out[i] = tone.Process(std::sin(TWO_PI * phase) * Percussive(t, 0.004f, 0.12f));
    }
    Finish(out, 0.6f);
    return out;
}

Samples NewLine() {
    Samples out(Frames(0.5));
    Add(out, NoiseTap(131, 1500.0f, 1.0f, 0.02f), 0, 0.5f);
    Add(out, Bell(1760.0f, 0.45f), Frames(0.03), 0.6f);
    Finish(out, 0.55f);
    return out;
}

Samples ScoreCounter() {
    Samples out(Frames(1.6));
    double at = 0.0;
    // A tick every 0.05 seconds. Each starts 12 Hz higher than the last, so the count seems to
    // climb; the tenth step after the first starts at 1320 Hz.
    for (int i = 0; at < 1.5; ++i, at += 0.05) {
        Add(out, Glide(1200.0f + 12.0f * static_cast<float>(i), 1100.0f, 0.03, 0.008f), Frames(at), 0.6f);
        Add(out, NoiseTap(137, 4000.0f, 2.0f, 0.003f), Frames(at), 0.3f);
    }
    Finish(out, 0.5f);
    return out;
}

Samples TimerOpen(bool open) {
    Samples out(Frames(0.5));
    // Closing mirrors opening: the tap comes first when opening, but at 0.3 seconds when closing,
    // just as the falling glide ends.
    Add(out, NoiseTap(139, 2200.0f, 2.5f, 0.006f), open ? 0 : Frames(0.3), 0.9f);
    Add(out, Glide(open ? 500.0f : 1000.0f, open ? 1000.0f : 500.0f, 0.3, 0.12f, 0.3f),
        Frames(open ? 0.03 : 0.0), 0.5f);
    Finish(out, 0.55f);
    return out;
}

Samples TimerDecreases() {
    Samples out(Frames(1.6));
    double gap = 0.12;
    // The ticks speed up: 0, 0.12, 0.228 and so on. The floor on the gap is what ends the loop,
    // since gaps shrinking by a tenth for ever would add up to only 1.2 seconds and never reach
    // 1.4.
    for (double at = 0.0; at < 1.4; at += gap, gap = std::max(0.035, gap * 0.9)) {
        Add(out, NoiseTap(149, 2600.0f, 3.0f, 0.004f), Frames(at), 0.8f);
    }
    Add(out, SweptNoise(151, 1.5, 2500, 700, 1.5f, 0.7f), 0, 0.4f);
    Finish(out, 0.55f);
    return out;
}

Samples CameraMove() {
    // A rising sweep with a quieter falling one under it.
    Samples out = SweptNoise(157, 0.9, 250, 1400, 0.6f, 0.55f);
    Add(out, SweptNoise(158, 0.9, 1400, 500, 1.0f, 0.6f), 0, 0.4f);
    Finish(out, 0.5f);
    return out;
}

// The cartoon slide whistle that tells a delegation has landed.
Samples SlideWhistle() {
    Samples out(Frames(0.7));
    Sine vibrato;
    Noise breath(163);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(Seconds(i));
        // Must divide by the buffer's length in seconds, or the fade below would not end with the
        // clip.
        const float x = t / 0.7f;
        // Triples the pitch from 500 to 1500 Hz over the first 60%, passing about 866 half-way up,
        // then holds it under a light vibrato.
        const float hz =
            500.0f * std::pow(3.0f, x < 0.6f ? x / 0.6f : 1.0f) * (1.0f + 0.015f * vibrato.Next(7.0f));
        phase += hz / RATE;
        const float env = std::min(1.0f, t / 0.03f) * (x > 0.8f ? (1.0f - x) / 0.2f : 1.0f);
        out[i] = (std::sin(TWO_PI * phase) + 0.05f * breath.Next()) * env;
    }
    Finish(out, 0.5f);
    return out;
}

} // namespace

void AddGameCues(Recipes& recipes) {
    // Functions with a flag are wrapped in lambdas, as the other entries are functions that take
    // no arguments.
    recipes.push_back({"meter_increase", [] { return Meter(true); }, 0.3f});
    recipes.push_back({"meter_decrease", [] { return Meter(false); }, 0.3f});
    recipes.push_back({"end_game_bounce", Bounce, 0.3f});
    recipes.push_back({"end_game_new_line", NewLine, 0.3f});
    recipes.push_back({"end_game_score_counter", ScoreCounter, 0.3f});
    recipes.push_back({"year_timer_open", [] { return TimerOpen(true); }, 0.3f});
    recipes.push_back({"year_timer_close", [] { return TimerOpen(false); }, 0.3f});
    recipes.push_back({"year_timer_decreases", TimerDecreases, 0.3f});
    recipes.push_back({"cameraMove", CameraMove, 0.2f});
    recipes.push_back({"cartoon_wal2", SlideWhistle, 0.3f});
}

} // namespace Synth
