/*
 * Turns note text into timed notes and mixes rendered sounds into one looped buffer. Phrase and
 * Moved work purely in beats; Play renders each note through an instrument, and both Play and
 * Pattern hand their sounds to Place, which converts beats to frames and adds to the shared mix.
 * Take must come last, because it moves the mix out of the sequencer.
 */
#include "Sequencer.h"

#include "Dsp.h"
#include "Harmony.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace Synth {

// A rest adds no note but still advances the beat: "C5:.5 r:1 E5:1" from beat 0 gives notes at 0
// and 1.5.
std::vector<Note> Phrase(std::string_view text, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        // With no space left, end is the text size, so this steps past it and ends the loop.
        pos = end + 1;
        if (token.empty()) {
            continue;
        }
        const std::size_t colon = token.find(':');
        const double length = std::atof(std::string(token.substr(colon + 1)).c_str());
        if (token[0] != 'r') {
            notes.push_back({beat, length, PitchOf(token.substr(0, colon))});
        }
        beat += length;
    }
    return notes;
}

std::vector<Note> Moved(const std::vector<Note>& notes, double beats, int semitones) {
    std::vector<Note> moved = notes;
    for (Note& note : moved) {
        note.beat += beats;
        note.pitch += semitones;
    }
    return moved;
}

// The mix is sized through SecondsOf, which reads _bpm, so _bpm and _beats must stay declared
// before _mix. At 120 bpm, 4 bars of 4 are 16 beats, 8 s or 176400 frames.
Sequencer::Sequencer(double bpm, int bars, int beatsPerBar)
    : _bpm(bpm), _bars(bars), _beatsPerBar(beatsPerBar), _beats(static_cast<double>(bars * beatsPerBar)),
      _mix(Frames(SecondsOf(_beats))) {}

void Sequencer::Place(const Samples& sound, double beat, float gain) {
    AddLooped(_mix, sound, Frames(SecondsOf(beat)), gain);
}

void Sequencer::Play(const std::vector<Note>& notes, const Instrument& instrument, float gain,
                     double legato) {
    for (const Note& note : notes) {
        // Legato scales only how long a note sounds; its start stays on the beat.
        const auto seconds = static_cast<float>(SecondsOf(note.beats * legato));
        Place(instrument(MidiToHz(static_cast<float>(note.pitch)), seconds), note.beat, gain);
    }
}

void Sequencer::Pattern(const Samples& sound, const std::vector<double>& beatsInBar, float gain, int fromBar,
                        int toBar) {
    // toBar is exclusive, and a negative value means up to the last bar.
    const int last = toBar < 0 ? _bars : toBar;
    for (int bar = fromBar; bar < last; ++bar) {
        for (double beat : beatsInBar) {
            // Listed beats count from 0 within the bar: in 4/4, beat 1.5 of bar 2 lands on beat
            // 9.5.
            Place(sound, bar * _beatsPerBar + beat, gain);
        }
    }
}

Samples Sequencer::Take(float peak) {
    SoftClip(_mix, 1.2f);
    Finish(_mix, peak, 0.0, 0.0);
    // The explicit move is needed because a returned member would otherwise be copied.
    return std::move(_mix);
}

} // namespace Synth
