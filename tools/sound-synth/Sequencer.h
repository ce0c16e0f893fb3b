#pragma once

#include "Sound.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Synth {

struct Note {
    double beat;
    double beats;
    int pitch; // MIDI note number
};

// "G4:1 C5:.5 r:1" — note name (with # or b) or r for a rest, then its length in beats.
std::vector<Note> Phrase(std::string_view text, double startBeat = 0.0);

// Shifts a phrase in time and pitch.
std::vector<Note> Moved(const std::vector<Note>& notes, double beats, int semitones = 0);

using Instrument = std::function<Samples(float hz, float seconds)>;

// Places notes on a loop of whole bars. Tails that run past the end wrap to the start,
// so the rendered loop repeats without a seam.
class Sequencer {
public:
    Sequencer(double bpm, int bars, int beatsPerBar = 4);

    double beats() const { return _beats; }
    double SecondsOf(double beats) const { return beats * 60.0 / _bpm; }

    void Place(const Samples& sound, double beat, float gain);
    void Play(const std::vector<Note>& notes, const Instrument& instrument, float gain, double legato = 1.0);
    // One drum sound at every listed beat of every bar.
    void Pattern(const Samples& sound, const std::vector<double>& beatsInBar, float gain, int fromBar = 0,
                 int toBar = -1);

    Samples Take(float peak);

private:
    double _bpm;
    int _bars;
    int _beatsPerBar;
    double _beats;
    Samples _mix;
};

} // namespace Synth
