/*
 * Renders a 24-bar war theme on one Sequencer. The same chord list supplies a short-bowed
 * ostinato, sustained strings and bass, with horn and brass lines above and drums beneath. Take is
 * called after the last snare roll is placed.
 */
#include "Brass.h"
#include "Harmony.h"
#include "Music.h"
#include "Percussion.h"
#include "Strings.h"

#include <string>

namespace Synth {

// D minor under pressure: a driving low-string ostinato, war drums and a grim horn line.
Samples WartimeTheme() {
    Sequencer seq(96.0, 24);
    const char* eight = "D2 F2 A2 | D2 F2 A2 | Bb1 D2 F2 | A1 C#2 E2 | D2 F2 A2 | G1 Bb1 D2 | Bb1 D2 F2 | "
                        "A1 C#2 E2 | ";
    const auto chords = Progression(std::string(eight) + eight + eight);
    const Instrument staccato = [](float hz, float s) { return Strings(hz, s, 0.008f, 0.07f); };
    // Indices 3 to 5 are the triad one octave up, so D2 F2 A2 plays as D3 F3 A3 with the root
    // returning between the others.
    seq.Play(Arpeggio(chords, 4.0, 0.5, {3, 3, 4, 3, 5, 3, 4, 3}), staccato, 0.2f, 0.6);
    seq.Play(
        Block(chords, 4.0, 24), [](float hz, float s) { return Strings(hz, s, 1.0f, 0.8f); }, 0.05f);
    // These chords are written low, so the bass goes up 12 here instead of taking the default drop
    // of 12.
    seq.Play(Roots(chords, 4.0, {0.0, 0.75, 2.0, 2.75}, 0.5, 12), Bass, 0.28f);

    const auto line = Phrase("r:16 D4:3 E4:1 F4:4 E4:2 C#4:2 A3:4 D4:2 F4:2 G4:3 F4:1 E4:4 A3:4");
    const Instrument horn = [](float hz, float s) { return Horn(hz, s, 0.002f); };
    seq.Play(line, horn, 0.34f, 0.95);
    // The line rests for 16 beats and sounds until 48, so the copy moved by 32 enters just as the
    // horn ends.
    seq.Play(
        Moved(line, 32.0, 12), [](float hz, float s) { return Brass(hz, s, 0.9f); }, 0.24f, 0.95);
    seq.Play(Phrase("r:64 A3:4 Bb3:4 A3:4 G3:4 F3:4 G3:4 A3:8", 0.0), horn, 0.3f);

    seq.Pattern(WarDrum(62.0f), {0.0, 1.5, 2.0}, 0.5f);
    seq.Pattern(WarDrum(88.0f, 13), {3.0, 3.5}, 0.3f, 4);
    const Samples roll = Snare(7, 0.06f);
    // Bars count from 0, so a roll closes every fourth bar, the last one included. Its sixteen
    // strokes rise from 0.05 to about 0.16.
    for (int bar = 3; bar < 24; bar += 4) {
        for (double beat = 2.0; beat < 4.0; beat += 0.125) {
            seq.Place(roll, bar * 4.0 + beat, 0.05f + 0.06f * static_cast<float>(beat - 2.0));
        }
    }
    return seq.Take(0.8f);
}

} // namespace Synth
