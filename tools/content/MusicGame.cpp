/*
 * Builds the in-game loop by laying every part over one 32-bar chord string. Melody starts are
 * counted in beats, while chord and drum starts are counted in bars, so a melody at 16.0 enters
 * with the clap at bar 4. Bars count from 0.
 */
#include "Music.h"

namespace lapinor::content {

namespace {

// The lengths add up to 64 half beats, or 8 bars. An edit must keep that sum, or the theme drifts
// from its chords and runs into the next entry at beat 48.
constexpr const char* kThemeA =
    "D5:1 G5:1 B5:1 G5:1 A5:2 G5:1 E5:1 G5:3 E5:1 B4:2 E5:2 "
    "C5:1 E5:1 G5:1 E5:1 A5:2 G5:1 E5:1 F#5:3 D5:1 A4:2 -:2 "
    "D5:1 G5:1 B5:1 G5:1 D6:2 B5:1 G5:1 B5:3 G5:1 E5:2 G5:2 "
    "E5:2 G5:2 F#5:2 A5:2 G5:4 -:2 D5:1 E5:1";

constexpr const char* kThemeB =
    "E5:2 E5:1 G5:1 -:1 E5:1 D5:1 C5:1 D5:2 F#5:1 A5:1 -:1 F#5:1 E5:1 D5:1 "
    "B4:1 D5:1 F#5:2 B5:2 A5:1 F#5:1 G5:3 E5:1 B4:4 "
    "C5:1 E5:1 G5:1 C6:1 B5:2 G5:1 E5:1 F#5:1 A5:1 D6:2 C6:1 A5:1 F#5:1 D5:1 "
    "E5:2 C5:1 A4:1 C5:2 E5:2 F#5:2 A5:2 D5:2 -:2";

}  // namespace

// A lively piece in G major at 126 beats a minute: a bouncing bass, a plucked arpeggio and a
// bright lead over a four-on-the-floor beat. 32 bars, about 61 seconds.
Piece GameMusic() {
    Piece piece{126.0, 32, 0.8f, 0.22f, {}};
    // Each name fills a bar, and a pair such as C|D shares one.
    const char* chords =
        "G Em C D "
        "G Em C D G Em C|D G "
        "C D Bm Em C D Am D "
        "G Em C D G Em C|D G "
        "Em C G D";

    Part lead{Voice::Lead, 0.2f, 0.1f, 0.25f, 0.55f, {}};
    // The themes follow each other without a gap: bars 4 to 11, 12 to 19 and 20 to 27.
    AddMelody(lead, 16.0, 0.5, kThemeA, 0.85f);
    AddMelody(lead, 48.0, 0.5, kThemeB, 0.85f);
    AddMelody(lead, 80.0, 0.5, kThemeA, 0.9f);
    // The last time round a bell doubles the theme an octave up.
    Part bell{Voice::Bell, 0.1f, -0.3f, 0.35f, 0.0f, {}};
    AddMelody(bell, 80.0, 0.5, kThemeA, 0.7f, 12);

    Part pluck{Voice::Pluck, 0.3f, 0.35f, 0.3f, 0.0f, {}};
    AddArpeggio(pluck, 0, chords, "0121312101213121", 0.25, 0.55f, 62);

    Part pad{Voice::Pad, 0.11f, -0.2f, 0.4f, 0.5f, {}};
    AddChordPad(pad, 0, chords, 0.8f, 57);

    Part bass{Voice::Bass, 0.4f, 0.0f, 0.05f, 0.5f, {}};
    AddBassLine(bass, 0, chords, "R-RO-RFO", 0.5, 0.8f, 31);

    Part kick{Voice::Kick, 0.42f, 0.0f, 0.05f, 0.0f, {}};
    AddDrums(kick, 0, 28, "x...x...x...x...", 0.25, 0.9f);
    // The kick rests in bars 28 and 29 and returns for the last two.
    AddDrums(kick, 30, 2, "x...x...x...x.x.", 0.25, 0.9f);
    Part clap{Voice::Clap, 0.2f, 0.05f, 0.3f, 0.0f, {}};
    AddDrums(clap, 4, 24, "....x.......x...", 0.25, 0.8f);
    Part snare{Voice::Snare, 0.18f, -0.05f, 0.3f, 0.0f, {}};
    AddDrums(snare, 4, 24, "....x.......x..o", 0.25, 0.7f);
    AddDrums(snare, 31, 1, "x.x.x.x.xxxxxxxx", 0.25, 0.6f);
    Part hat{Voice::ClosedHat, 0.11f, 0.3f, 0.15f, 0.0f, {}};
    AddDrums(hat, 0, 32, "xoxoxoxoxoxoxoxo", 0.25, 0.7f);
    Part openHat{Voice::OpenHat, 0.07f, -0.3f, 0.2f, 0.0f, {}};
    AddDrums(openHat, 12, 16, "..x...x...x...x.", 0.25, 0.7f);

    // The list copies the parts, so notes must be added before this line.
    piece.parts = {lead, bell, pluck, pad, bass, kick, clap, snare, hat, openHat};
    return piece;
}

}  // namespace lapinor::content
