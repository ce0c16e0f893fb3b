/*
 * Turns note names into MIDI pitches, bar-separated text into chords, and chords into timed notes.
 * Progression hands each token to PitchOf, and its chord list then feeds Block, Arpeggio or Roots,
 * which start chord number c at beat c * beatsEach. Nothing is remembered between calls except a
 * constant table.
 */
#include "Harmony.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace Synth {

int PitchOf(std::string_view name) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    // The name must not be empty, and at() throws for a letter outside the table. Progression
    // skips empty tokens before it calls.
    int pitch = steps.at(name[0]);
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) {
        pitch += name[i] == '#' ? 1 : -1;
    }
    return pitch + 12 * (std::atoi(std::string(name.substr(i)).c_str()) + 1);
}

std::vector<Chord> Progression(std::string_view text) {
    std::vector<Chord> chords(1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The last token has no space after it, so npos is clamped to the text's end.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        pos = end + 1;
        if (token == "|") {
            chords.emplace_back();
        } else if (!token.empty()) {
            chords.back().push_back(PitchOf(token));
        }
    }
    // A trailing or doubled bar opens an empty chord. Dropping it lets Roots call front() and
    // Arpeggio divide by the chord size.
    std::erase_if(chords, [](const Chord& chord) { return chord.empty(); });
    return chords;
}

std::vector<Note> Block(const std::vector<Chord>& chords, double beatsEach, int semitones) {
    std::vector<Note> notes;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        for (int pitch : chords[c]) {
            notes.push_back({static_cast<double>(c) * beatsEach, beatsEach, pitch + semitones});
        }
    }
    return notes;
}

std::vector<Note> Arpeggio(const std::vector<Chord>& chords, double beatsEach, double step,
                           const std::vector<int>& order, int semitones) {
    std::vector<Note> notes;
    // Adding 0.5 rounds to the nearest count, so a quotient just under 16 doesn't lose a note.
    const auto perChord = static_cast<std::size_t>(beatsEach / step + 0.5);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const Chord& chord = chords[c];
        for (std::size_t i = 0; i < perChord; ++i) {
            const int index = order[i % order.size()];
            const auto size = static_cast<int>(chord.size());
            // Indices past the chord climb by octaves: with three tones, index 5 is tone 2 raised
            // 12 semitones. The order must not be empty.
            const int pitch = chord[static_cast<std::size_t>(index % size)] + 12 * (index / size);
            notes.push_back({static_cast<double>(c) * beatsEach + static_cast<double>(i) * step, step,
                             pitch + semitones});
        }
    }
    return notes;
}

std::vector<Note> Roots(const std::vector<Chord>& chords, double beatsEach, const std::vector<double>& at,
                        double length, int semitones) {
    std::vector<Note> notes;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        for (double beat : at) {
            notes.push_back(
                {static_cast<double>(c) * beatsEach + beat, length, chords[c].front() + semitones});
        }
    }
    return notes;
}

} // namespace Synth
