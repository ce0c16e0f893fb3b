/*
 * Renders a 20-bar brass march by adding chord stabs, bass, melody and drums to one Sequencer,
 * then taking the mix. The chord list sets the bar count for the stabs and the bass, while the
 * melodies are placed by absolute beat.
 */
#include "Brass.h"
#include "Harmony.h"
#include "Music.h"
#include "Percussion.h"
#include "Strings.h"

#include <string>

namespace Synth {

// B-flat march for the brass section: chord stabs, a trumpet fanfare and a parade snare.
Samples BrassMenuLoop() {
    Sequencer seq(108.0, 20);
    const char* eight = "Bb2 D3 F3 | Eb3 G3 Bb3 | F2 A2 C3 | Bb2 D3 F3 | G2 Bb2 D3 | Eb3 G3 Bb3 | F2 A2 C3 | "
                        "F2 A2 Eb3 | ";
    // Two passes of eight chords plus four more make the 20 bars. The text in eight ends with a
    // bar sign, so the pieces join without running two chords together.
    const auto chords =
        Progression(std::string(eight) + eight + "Eb3 G3 Bb3 | F2 A2 C3 | G2 Bb2 D3 | F2 A2 C3 Eb3");
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        for (const auto& [beat, length] : {std::pair{0.0, 1.2}, {1.5, 0.4}, {2.5, 1.2}}) {
            for (int pitch : chords[bar]) {
                // Block can only hold a chord for its full span, so this rhythm is built note by
                // note. In bar 1 the second stab starts at beat 5.5.
                seq.Play(
                    {{static_cast<double>(bar) * 4.0 + beat, length, pitch + 12}},
                    [](float hz, float s) { return Brass(hz, s, 0.7f); }, 0.1f);
            }
        }
    }
    seq.Play(Roots(chords, 4.0, {0.0, 1.0, 2.0, 3.0}, 0.8), Bass, 0.3f);

    const auto fanfare = Phrase("F4:.5 F4:.5 Bb4:1 D5:1.5 Bb4:.5 Eb5:2 D5:1 C5:1 C5:3 r:1 "
                                "D5:.5 D5:.5 F5:1 D5:1 Bb4:1 G4:1 Bb4:1 Eb5:2 C5:1 A4:1 F4:2 r:2");
    seq.Play(
        fanfare, [](float hz, float s) { return Brass(hz, s, 1.2f); }, 0.3f, 0.9);
    // The fanfare takes 26 beats, so it ends before this repeat at 32. The horn phrase then fills
    // beats 64 to 80.
    seq.Play(
        Moved(fanfare, 32.0, 0), [](float hz, float s) { return Brass(hz, s, 1.2f); }, 0.3f, 0.9);
    seq.Play(
        Phrase("G4:2 Bb4:2 C5:2 A4:2 D5:3 C5:1 C5:4", 64.0), [](float hz, float s) { return Horn(hz, s); },
        0.35f);

    seq.Pattern(Snare(3, 0.09f), {0.0, 1.0, 1.75, 2.0, 3.0, 3.5}, 0.18f);
    seq.Pattern(Kick(), {0.0, 2.0}, 0.4f);
    seq.Pattern(HiHat(5, 0.03f), {0.5, 1.5, 2.5, 3.5}, 0.08f);
    return seq.Take(0.8f);
}

} // namespace Synth
