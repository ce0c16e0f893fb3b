/*
 * Renders a 32-bar theme from an eight-bar chord loop and two 32-beat melodies. The chords drive
 * the string bed, the plucked arpeggio and the bass, and the melodies change instrument as the
 * piece goes on. Everything lands on one Sequencer, and Take is called when the layers are
 * complete.
 */
#include "Harmony.h"
#include "Mallets.h"
#include "Music.h"
#include "Percussion.h"
#include "Strings.h"

#include <string>

namespace Synth {

// F major, unhurried: plucked arpeggios under a marimba tune, a soft string bed and brushes.
Samples PeacetimeTheme() {
    Sequencer seq(92.0, 32);
    const char* eight =
        "F3 A3 C4 | D3 F3 A3 | Bb2 D3 F3 | C3 E3 G3 | F3 A3 C4 | A2 C3 E3 | Bb2 D3 F3 | C3 E3 G3 Bb3 | ";
    std::string all;
    // Four passes of eight chords give 32 bars, the 128 beats that the four melody sections need.
    for (int i = 0; i < 4; ++i) {
        all += eight;
    }
    const auto chords = Progression(all);

    seq.Play(
        Block(chords, 4.0, 12), [](float hz, float s) { return Strings(hz, s, 0.8f, 1.2f); }, 0.06f);
    // Eight half-beat steps fill one chord. Index 3 is the root an octave up on a triad but the Bb
    // on the last chord. The extra 0.6 s lets each string ring into the next.
    seq.Play(
        Arpeggio(chords, 4.0, 0.5, {0, 1, 2, 3, 2, 1, 3, 1}, 12),
        [](float hz, float s) { return Pluck(hz, s + 0.6f); }, 0.16f);
    seq.Play(Roots(chords, 4.0, {0.0, 2.5}, 1.4), Bass, 0.28f);

    const auto a = Phrase("C5:1.5 A4:.5 F4:1 G4:1 A4:2 F4:2 D5:1.5 C5:.5 Bb4:1 A4:1 G4:4 "
                          "A4:1 C5:1 F5:1.5 E5:.5 E5:2 C5:2 D5:1 C5:1 Bb4:1 G4:1 F4:2 G4:2");
    const auto b = Phrase("F5:2 E5:1 D5:1 C5:3 A4:1 Bb4:1 D5:1 F5:2 E5:4 "
                          "E5:1 C5:1 A4:2 C5:1.5 Bb4:.5 A4:2 G4:1 Bb4:1 E5:2 F5:4");
    const Instrument marimba = [](float hz, float) { return Mallet(hz, 0.9f); };
    seq.Play(a, marimba, 0.34f);
    // The melodies follow each other without a gap: a at 0, b at 32, a on strings at 64, and b on
    // bells an octave up at 96.
    seq.Play(Moved(b, 32.0), marimba, 0.34f);
    seq.Play(
        Moved(a, 64.0), [](float hz, float s) { return Strings(hz, s, 0.15f, 0.5f); }, 0.16f);
    seq.Play(
        Moved(b, 96.0, 12), [](float hz, float) { return Bell(hz, 1.4f); }, 0.14f);

    seq.Pattern(Kick(), {0.0, 2.5}, 0.22f, 8);
    seq.Pattern(NoiseTap(23, 5000.0f, 0.8f, 0.05f), {0.5, 1.5, 2.5, 3.5}, 0.05f);
    seq.Pattern(NoiseTap(29, 2500.0f, 0.9f, 0.09f), {1.0, 3.0}, 0.08f, 8);
    return seq.Take(0.75f);
}

} // namespace Synth
