/*
 * Renders a 24-bar jingle on one Sequencer: bass, strings and bells all follow the same chord
 * list, while brass phrases are placed at fixed beats over the drums. Take closes the piece after
 * the last layer.
 */
#include "Brass.h"
#include "Harmony.h"
#include "Mallets.h"
#include "Music.h"
#include "Percussion.h"
#include "Strings.h"

#include <string>

namespace Synth {

// Bright C major jingle with a ticker of bells: the sound of the evening news.
Samples NewsJingle() {
    Sequencer seq(124.0, 24);
    const char* four = "C3 E3 G3 | A2 C3 E3 | F2 A2 C3 | G2 B2 D3 | ";
    // Four passes of four chords plus eight more make 24 bars, or 96 beats.
    const auto chords = Progression(std::string(four) + four + four + four +
                                    "F2 A2 C3 | G2 B2 D3 | E2 G2 B2 | A2 C3 E3 | F2 A2 C3 | G2 B2 D3 F3 | "
                                    "C3 E3 G3 | G2 B2 D3");
    seq.Play(Roots(chords, 4.0, {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5}, 0.4), Bass, 0.24f);
    seq.Play(
        Block(chords, 4.0, 12), [](float hz, float s) { return Strings(hz, s, 0.2f, 0.4f); }, 0.06f);

    const auto hit = Phrase("C5:.5 G4:.5 C5:.5 E5:1.5 r:1 D5:.5 B4:.5 G4:1 r:2 D5:1");
    const Instrument stab = [](float hz, float s) { return Brass(hz, s, 1.1f); };
    // The 9-beat hit lands on beats 0, 32 and 64. The 16-beat phrases at 16 and 48 fit between, so
    // the two don't overlap. The copy at -5 sounds a fourth lower.
    for (double bar : {0.0, 8.0, 16.0}) {
        seq.Play(Moved(hit, bar * 4.0), stab, 0.28f, 0.8);
        seq.Play(Moved(hit, bar * 4.0, -5), stab, 0.16f, 0.8);
    }
    seq.Play(Phrase("E5:1 F5:1 G5:2 A5:1 G5:1 E5:2 F5:1 E5:1 D5:2 B4:2 D5:2", 16.0), stab, 0.24f, 0.85);
    seq.Play(Phrase("E5:1 F5:1 G5:2 A5:1 G5:1 E5:2 F5:1 E5:1 D5:2 G5:4", 48.0), stab, 0.24f, 0.85);

    // On a triad, index 6 is the root two octaves up. On the four-note chord it is the third tone
    // one octave up, so that bar has another contour.
    seq.Play(
        Arpeggio(chords, 4.0, 0.25, {6, 4, 5, 3}, 12), [](float hz, float) { return Bell(hz, 0.35f); },
        0.045f);
    seq.Pattern(Kick(), {0.0, 1.5, 2.0}, 0.38f);
    seq.Pattern(Snare(3, 0.1f), {1.0, 3.0}, 0.22f);
    seq.Pattern(HiHat(5, 0.025f), {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5}, 0.07f);
    return seq.Take(0.8f);
}

} // namespace Synth
