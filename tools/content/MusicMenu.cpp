/*
 * Builds the menu loop in three stretches: a 4-bar opening, 12 bars of bell melody with light
 * drums, and a 4-bar close on the piano. All of them follow one 20-bar chord plan.
 */
#include "Music.h"

namespace lapinor::content {

// A calm piece in F major at 80 beats a minute: an electric piano rocks under a bell melody,
// the drums only brush along. 20 bars, 60 seconds.
Piece MenuMusic() {
    Piece piece{80.0, 20, 0.86f, 0.0f, {}};
    const char* chords =
        "Fmaj7 Dm7 Bbmaj7 C "
        "F Am Bb C F Am Bb|C F "
        "Dm Bb Gm C "
        "Fmaj7 Dm7 Bbmaj7 Csus4|C";

    Part pad{Voice::Pad, 0.20f, 0.0f, 0.55f, 0.25f, {}};
    AddChordPad(pad, 0, chords, 0.8f);

    Part piano{Voice::Piano, 0.24f, -0.35f, 0.45f, 0.0f, {}};
    AddArpeggio(piano, 0, chords, "01232123", 0.5, 0.55f, 57);

    Part bell{Voice::Bell, 0.27f, 0.2f, 0.5f, 0.0f, {}};
    // The lengths add up to 96 half beats, so the bell fills beats 16 to 64 and stops just where
    // the closing melody starts.
    AddMelody(bell, 16.0, 0.5,
              "C5:2 F5:2 A5:3 G5:1 E5:6 C5:2 D5:2 F5:2 Bb5:3 A5:1 G5:6 -:2 "
              "A5:2 G5:2 F5:2 A5:2 G5:3 E5:1 C5:4 D5:2 F5:2 E5:2 G5:2 F5:6 -:2 "
              "A5:3 F5:1 D5:4 D5:2 F5:2 Bb5:4 A5:2 G5:2 D5:2 Bb4:2 C5:2 E5:2 G5:4",
              0.8f);
    Part outroMelody{Voice::Piano, 0.3f, 0.15f, 0.5f, 0.0f, {}};
    AddMelody(outroMelody, 64.0, 0.5, "E5:8 F5:4 A4:4 D5:8 F5:4 E5:4", 0.7f);

    Part bass{Voice::Bass, 0.42f, 0.0f, 0.1f, 0.15f, {}};
    // The bass repeats the chords in two pieces, 4 and 16 bars, to play a sparser pattern in the
    // opening. A change to the chord string above must be made here too, or bass and harmony part
    // ways.
    AddBassLine(bass, 0, "Fmaj7 Dm7 Bbmaj7 C", "R-------", 0.5, 0.7f);
    AddBassLine(bass, 4, "F Am Bb C F Am Bb|C F Dm Bb Gm C Fmaj7 Dm7 Bbmaj7 Csus4|C", "R----RF-",
                0.5, 0.75f);

    Part kick{Voice::Kick, 0.38f, 0.0f, 0.05f, 0.0f, {}};
    AddDrums(kick, 4, 16, "x.........o.....", 0.25, 0.8f);
    Part snare{Voice::Snare, 0.16f, 0.1f, 0.4f, 0.0f, {}};
    AddDrums(snare, 4, 16, "........x.......", 0.25, 0.6f);
    Part shaker{Voice::Shaker, 0.16f, 0.45f, 0.2f, 0.0f, {}};
    AddDrums(shaker, 0, 20, "o.x.o.x.o.x.o.xo", 0.25, 0.7f);
    Part hat{Voice::ClosedHat, 0.07f, -0.4f, 0.2f, 0.0f, {}};
    // Only bars 12 to 15 have the hat, the stretch that starts on Dm.
    AddDrums(hat, 12, 4, "..x...x...x...x.", 0.25, 0.7f);

    piece.parts = {pad, piano, bell, outroMelody, bass, kick, snare, shaker, hat};
    return piece;
}

}  // namespace lapinor::content
