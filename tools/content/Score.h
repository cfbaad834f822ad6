#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Sound.h"

namespace lapinor::content {

enum class Voice {
    Piano,
    Bell,
    Pad,
    Lead,
    Pluck,
    Bass,
    Kick,
    Snare,
    ClosedHat,
    OpenHat,
    Clap,
    Shaker
};

struct NoteEvent {
    double beat;   // from the start of the piece
    double beats;  // held length
    float pitch;   // MIDI note number
    float velocity;
};

// One instrument's line with its place in the mix.
struct Part {
    Voice voice;
    float gain;
    float pan;         // -1 left … 1 right
    float reverbSend;  // share of the line sent to the room
    float brightness;  // 0 dull … 1 bright, for the voices that have a filter
    std::vector<NoteEvent> notes;
};

struct Piece {
    double bpm;
    int bars;
    float roomSize;      // 0.7 small room … 0.9 hall
    float echoSend = 0;  // share of the lead parts echoed on the off-beat
    std::vector<Part> parts;

    double Beats() const { return bars * 4.0; }
    double Seconds() const { return Beats() * 60.0 / bpm; }
};

// A chord written as a name: a root ("C", "F#", "Bb") and a quality ("", "m", "7", "maj7",
// "m7", "sus4", "sus2", "dim", "add9").
struct Chord {
    int root;  // pitch class, C = 0
    std::vector<int> intervals;
};
Chord ParseChord(std::string_view name);
// "C4" = 60, "F#5" = 78, "Bb3" = 58.
float ParseNote(std::string_view name);

// "E5:2 G5:1 -:1 …": notes and rests ("-") with lengths in units of `unitBeats`.
void AddMelody(Part& part, double startBeat, double unitBeats, std::string_view text,
               float velocity, float transpose = 0);

// One chord per bar, written "F Am Bb C"; a bar holding two chords is written "Bb|C".
// Pads hold close voicings that move as little as possible from chord to chord.
void AddChordPad(Part& part, int startBar, std::string_view chords, float velocity, int low = 55);

// Bass in steps of `stepBeats`, one pattern per bar: 'R' root, 'O' octave above, 'F' fifth,
// '-' holds the note before, '.' rest.
void AddBassLine(Part& part, int startBar, std::string_view chords, std::string_view pattern,
                 double stepBeats, float velocity, int lowestRoot = 36);

// Broken chords: digits index the chord's tones from `low` upwards, '.' rests.
void AddArpeggio(Part& part, int startBar, std::string_view chords, std::string_view pattern,
                 double stepBeats, float velocity, int low);

// A drum line for `bars` bars from `startBar`: 'x' a hit, 'o' a soft hit, '.' nothing; one
// character per `stepBeats`, the pattern repeating bar by bar.
void AddDrums(Part& part, int startBar, int bars, std::string_view pattern, double stepBeats,
              float velocity);

// Renders the piece as a loop: the end runs straight into the beginning, reverb tail included,
// and both ends fade over a few milliseconds so a player that stops and restarts does not click.
Sound RenderLoop(const Piece& piece);

}  // namespace lapinor::content
