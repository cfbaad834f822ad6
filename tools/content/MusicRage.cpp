/*
 * Builds the fast loop from two 8-bar melodies over 32 bars of chords, with a 4-bar opening and a
 * 4-bar break around them. Melodies are placed by beat, drums and chords by bar, counted from 0.
 */
#include "Music.h"

namespace lapinor::content {

namespace {

// Its 64 half beats fill 8 bars. It is played twice, so the chords of bars 4 to 11 and 20 to 27
// must stay the same.
constexpr const char* kRun =
    "E5:1 B4:1 E5:1 G5:1 F#5:1 E5:1 D#5:1 E5:1 G5:2 E5:1 C5:1 G5:2 A5:2 "
    "A5:1 E5:1 A5:1 C6:1 B5:1 A5:1 G5:1 A5:1 F#5:2 D#5:2 B4:2 D#5:2 "
    "E5:1 G5:1 B5:1 E6:1 D6:1 B5:1 G5:1 B5:1 A5:2 F5:2 C5:2 F5:2 "
    "F#5:1 A5:1 D6:2 C6:1 A5:1 F#5:1 D5:1 D#5:3 F#5:1 B5:4";

// Also 64 half beats, in longer notes; each bar's notes fit its chord, such as D# over B.
constexpr const char* kCry =
    "G5:4 E5:4 F#5:4 A5:4 B5:6 G5:2 E6:8 E6:4 C6:4 D6:4 A5:4 D#6:6 B5:2 F#5:4 D#5:4";

}  // namespace

// Fast and tense, in E minor at 160 beats a minute: a driving sixteenth bass, a saw lead that
// runs up and down the harmonic minor, and a beat that never lets go. 32 bars, 48 seconds.
Piece RageMusic() {
    Piece piece{160.0, 32, 0.78f, 0.18f, {}};
    const char* chords =
        "Em Em C B "
        "Em C Am B Em F D B "
        "C D Em Em C D B B "
        "Em C Am B Em F D B "
        "Em Em F B";

    Part lead{Voice::Lead, 0.19f, 0.1f, 0.2f, 0.8f, {}};
    AddMelody(lead, 16.0, 0.5, kRun, 0.85f);
    AddMelody(lead, 48.0, 0.5, kCry, 0.85f);
    AddMelody(lead, 80.0, 0.5, kRun, 0.9f);
    Part shadow{Voice::Lead, 0.1f, -0.4f, 0.3f, 0.4f, {}};
    // The same melody an octave lower, starting on the same beat as the lead.
    AddMelody(shadow, 48.0, 0.5, kCry, 0.8f, -12);

    Part pluck{Voice::Pluck, 0.26f, -0.3f, 0.2f, 0.0f, {}};
    AddArpeggio(pluck, 0, chords, "0102010201020102", 0.25, 0.6f, 64);

    Part pad{Voice::Pad, 0.12f, 0.25f, 0.35f, 0.7f, {}};
    AddChordPad(pad, 0, chords, 0.8f, 55);

    Part bass{Voice::Bass, 0.36f, 0.0f, 0.03f, 0.7f, {}};
    AddBassLine(bass, 0, chords, "R.ROR.ORR.ROR.OR", 0.25, 0.85f, 28);

    Part kick{Voice::Kick, 0.45f, 0.0f, 0.03f, 0.0f, {}};
    AddDrums(kick, 0, 28, "x...x...x...x...", 0.25, 0.95f);
    // The break thins the kick to two strokes a bar and leaves it out of bar 31.
    AddDrums(kick, 28, 3, "x.........x.....", 0.25, 0.95f);
    Part snare{Voice::Snare, 0.22f, 0.0f, 0.25f, 0.0f, {}};
    AddDrums(snare, 4, 24, "....x.......x...", 0.25, 0.9f);
    AddDrums(snare, 28, 3, "....x.......x...", 0.25, 0.7f);
    // The last bar's roll goes from eighths to sixteenths and leads back to the start of the loop.
    AddDrums(snare, 31, 1, "x.x.x.x.xxxxxxxx", 0.25, 0.75f);
    Part hat{Voice::ClosedHat, 0.12f, 0.3f, 0.1f, 0.0f, {}};
    AddDrums(hat, 0, 32, "oxoxoxoxoxoxoxox", 0.25, 0.8f);
    Part openHat{Voice::OpenHat, 0.08f, -0.3f, 0.15f, 0.0f, {}};
    AddDrums(openHat, 4, 24, "..x...x...x...x.", 0.25, 0.8f);

    piece.parts = {lead, shadow, pluck, pad, bass, kick, snare, hat, openHat};
    return piece;
}

}  // namespace lapinor::content
