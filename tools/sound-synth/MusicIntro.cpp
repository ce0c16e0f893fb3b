/*
 * Renders the title music by layering parts on one Sequencer. A single chord list drives both the
 * strings and the bass, the tune and bells are written out as phrases, and the timpani are placed
 * by beat. Take comes last, once all the layers are in.
 */
#include "Brass.h"
#include "Harmony.h"
#include "Mallets.h"
#include "Music.h"
#include "Percussion.h"
#include "Strings.h"

namespace Synth {

// D major hymn at a slow walk: strings, a french-horn tune, timpani on the phrase starts.
Samples StatelyIntro() {
    Sequencer seq(76.0, 16);
    // Sixteen chords of 4 beats fill 64 beats, matching the 16 given to the sequencer and the
    // length of the tune. Change them together.
    const auto chords =
        Progression("D3 F#3 A3 D4 | B2 D3 F#3 B3 | G2 B2 D3 G3 | A2 C#3 E3 A3 | F#2 A2 D3 F#3 | "
                    "G2 B2 D3 G3 | E2 G2 B2 E3 | A2 C#3 E3 A3 | B2 D3 F#3 B3 | G2 B2 D3 G3 | "
                    "D3 F#3 A3 D4 | A2 C#3 E3 A3 | G2 B2 D3 G3 | A2 C#3 E3 A3 | D3 F#3 A3 D4 | "
                    "A2 C#3 E3 G3");
    seq.Play(
        Block(chords, 4.0, 12), [](float hz, float s) { return Strings(hz, s, 0.6f, 1.0f); }, 0.13f);
    seq.Play(Roots(chords, 4.0, {0.0, 2.0}, 2.0), Bass, 0.3f, 0.9);

    const auto tune = Phrase("A4:2 D5:1 E5:1 F#5:3 E5:1 D5:2 B4:2 A4:4 "
                             "F#4:1 A4:1 D5:2 B4:1 D5:1 G5:2 G5:1.5 F#5:.5 E5:2 E5:4 "
                             "F#5:2 D5:1 B4:1 D5:2 G5:2 F#5:1.5 E5:.5 D5:2 C#5:2 E5:2 "
                             "D5:1 B4:1 G4:2 A4:1 C#5:1 E5:2 D5:4 r:2 A4:2");
    seq.Play(
        Moved(tune, 0.0, -12), [](float hz, float s) { return Horn(hz, s); }, 0.42f, 0.95);
    seq.Play(
        Moved(Phrase("r:16 D6:4 r:28 A5:4 r:8 D6:4"), 0.0), [](float hz, float) { return Bell(hz, 2.0f); },
        0.08f);

    const Samples low = Timpani(73.4f);
    const Samples fifth = Timpani(55.0f);
    for (int bar : {0, 4, 8, 12}) {
        seq.Place(low, bar * 4.0, 0.5f);
    }
    // Eight strokes from beat 62 to 63.75 swell from 0.12 to 0.295, leading back to the drum on
    // beat 0 when the music loops.
    for (double beat = 62.0; beat < 64.0; beat += 0.25) {
        seq.Place(fifth, beat, 0.12f + 0.1f * static_cast<float>(beat - 62.0));
    }
    return seq.Take(0.8f);
}

} // namespace Synth
