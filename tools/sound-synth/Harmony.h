#pragma once

#include "Sequencer.h"

#include <string_view>
#include <vector>

namespace Synth {

using Chord = std::vector<int>;

// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46.
int PitchOf(std::string_view name);

// "D3 F#3 A3 | G2 B2 D3" -> one chord per bar-separated group.
std::vector<Chord> Progression(std::string_view text);

// Every chord held for `beatsEach`, all its notes at once.
std::vector<Note> Block(const std::vector<Chord>& chords, double beatsEach, int semitones = 0);

// Chord tones one after another, `step` beats apart, following `order` (indices into the chord, wrapping).
std::vector<Note> Arpeggio(const std::vector<Chord>& chords, double beatsEach, double step,
                           const std::vector<int>& order, int semitones = 0);

// The lowest note of each chord at the given beats of its span.
std::vector<Note> Roots(const std::vector<Chord>& chords, double beatsEach, const std::vector<double>& at,
                        double length, int semitones = -12);

} // namespace Synth
