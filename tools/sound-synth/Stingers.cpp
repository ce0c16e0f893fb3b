/*
 * Builds short one-shot cues by adding brass, drum and noise sounds to a silent buffer at fixed
 * start times. Melodies written as text go through PlayPhrase, while other hits are placed
 * directly in seconds, so the two timings have to be kept in step by hand. Every cue leaves
 * through Padded, which sets its minimum length and finishes it. AddStingers registers the
 * functions themselves, so nothing is rendered until a recipe's make is called.
 */
#include "Brass.h"
#include "Dsp.h"
#include "Effects.h"
#include "Harmony.h"
#include "Percussion.h"
#include "Recipes.h"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {

// Start times use the full beat, but each note is held for only 88% of its length, which separates
// repeated notes. At 0.5 s per beat, a .25 note fills 0.125 s and is held for 0.11 s.
void PlayPhrase(Samples& out, const char* phrase, double beatSeconds, const Instrument& instrument,
                float gain) {
    for (const Note& note : Phrase(phrase)) {
        const auto held = static_cast<float>(note.beats * beatSeconds * 0.88);
        Add(out, instrument(MidiToHz(static_cast<float>(note.pitch)), held), Frames(note.beat * beatSeconds),
            gain);
    }
}

// Stingers ring out into silence rather than loop.
Samples Padded(Samples sound, double seconds) {
    // Taking the larger size means the resize can only append silence, never cut a tail that
    // already runs longer.
    sound.resize(std::max(sound.size(), Frames(seconds)));
    Finish(sound, 0.8f, 0.002, 0.15);
    return sound;
}

Samples TrumpetStinger() {
    Samples out(Frames(2.4));
    PlayPhrase(
        out, "G4:.25 G4:.25 G4:.25 C5:.5 E5:.25 G5:1.6", 0.5,
        [](float hz, float s) { return Brass(hz, s, 1.3f); }, 0.5f);
    // The chord and the drum enter with the final G5: the notes before it add up to 1.5 beats,
    // which is 0.75 s at 0.5 s per beat. Changing the phrase or its tempo means moving both.
    for (int pitch : {PitchOf("C4"), PitchOf("E4"), PitchOf("G4")}) {
        Add(out, Brass(MidiToHz(static_cast<float>(pitch)), 0.75f, 0.8f), Frames(0.75), 0.22f);
    }
    Add(out, Timpani(65.4f, 1.4f), Frames(0.75), 0.5f);
    return Padded(out, 2.4);
}

Samples SadHornStinger() {
    Samples out(Frames(2.8));
    const double starts[] = {0.0, 0.45, 0.9, 1.35};
    const float pitches[] = {58.0f, 57.0f, 56.0f, 55.0f};
    for (int i = 0; i < 4; ++i) {
        // The first three notes are held 0.36 s at 0.45 s spacing, leaving short gaps as the line
        // falls by semitones. The last is held 1.2 s and ends at 2.55 s, inside the 2.8 s buffer.
        const float held = i == 3 ? 1.2f : 0.36f;
        Add(out, Horn(MidiToHz(pitches[i]), held, i == 3 ? 0.018f : 0.004f), Frames(starts[i]), 0.6f);
    }
    return Padded(out, 2.8);
}

Samples NewsStinger() {
    Samples out(Frames(2.2));
    const double beat = 0.4;
    PlayPhrase(
        out, "C5:.5 G4:.5 C5:.5 E5:2.5", beat, [](float hz, float s) { return Brass(hz, s, 1.2f); }, 0.45f);
    Add(out, Timpani(98.0f, 1.0f), 0, 0.4f);
    // Lands on the long E5, which starts after three half-beat notes, at 0.6 s.
    Add(out, Timpani(65.4f, 1.4f), Frames(1.5 * beat), 0.6f);
    return Padded(out, 2.2);
}

Samples WarDrums() {
    Samples out(Frames(3.4));
    // Each drum is rendered once and reused for all its hits, so only the closing hit has a sound
    // of its own.
    const Samples low = WarDrum(58.0f, 11);
    const Samples high = WarDrum(85.0f, 13);
    const double beat = 60.0 / 110.0;
    for (double b : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5, 3.75}) {
        Add(out, low, Frames(b * beat), 0.8f);
    }
    for (double b : {0.5, 2.5, 3.25}) {
        Add(out, high, Frames(b * beat), 0.5f);
    }
    // The closing hit falls on beat 4, about 2.18 s in at 110 bpm, leaving some 1.2 s for it to
    // ring.
    Add(out, WarDrum(50.0f, 17), Frames(4.0 * beat), 1.0f);
    return Padded(out, 3.4);
}

Samples Firework() {
    Samples out(Frames(2.4));
    Add(out, Glide(900.0f, 2600.0f, 0.8, 0.6f), 0, 0.25f);
    Add(out, SweptNoise(501, 0.8, 2000, 5000, 3.0f, 0.9f), 0, 0.3f);
    Samples boom = SweptNoise(503, 1.2, 1500, 200, 0.5f, 0.02f);
    // The burst and its low thump share a start just after the 0.8 s rise has ended.
    Add(out, boom, Frames(0.82), 1.0f);
    Add(out, Glide(90.0f, 45.0f, 0.6, 0.2f), Frames(0.82), 0.7f);
    Noise noise(509);
    for (int i = 0; i < 40; ++i) {
        // Each crackle has its own seed, 511 to 550, so the taps do not all repeat one noise.
        Add(out, NoiseTap(511 + static_cast<std::uint32_t>(i), noise.Range(2500.0f, 6000.0f), 2.0f, 0.004f),
            Frames(0.95 + noise.Unit() * 1.2), noise.Range(0.1f, 0.4f));
    }
    return Padded(out, 2.4);
}

} // namespace

void AddStingers(Recipes& recipes) {
    recipes.push_back({"trumpet_stinger", TrumpetStinger, 0.3f});
    recipes.push_back({"sad_horn_stinger", SadHornStinger, 0.3f});
    recipes.push_back({"news_stinger", NewsStinger, 0.3f});
    recipes.push_back({"war_drums", WarDrums, 0.2f});
    recipes.push_back({"firework4", Firework, 0.2f});
}

} // namespace Synth
