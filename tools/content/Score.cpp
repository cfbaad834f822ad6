/*
 * Turns short text scores into timed notes and renders them as a loop. The Add functions split
 * their text into bars or tokens and append NoteEvents to a Part, with times in beats from the
 * start of the piece and four beats to a bar. RenderLoop then converts beats to frames,
 * synthesises each note once and mixes it into a dry, a room and, for melodic voices, an echo bus.
 * Parts must therefore be filled before rendering.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

#include "Synth.h"

namespace lapinor::content {

namespace {

// Empty items are dropped, so doubled or trailing separators do no harm. The results are views
// into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// Needs a name that starts with a capital A to G, since the letter indexes the table directly.
// `used` tells the caller where the quality or octave begins.
int PitchClass(std::string_view name, std::size_t& used) {
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int pc = kLetters[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && name[1] == '#') pc += 1, used = 2;
    if (name.size() > 1 && name[1] == 'b') pc -= 1, used = 2;
    // Wraps accidentals round the octave: Cb is 0 - 1 + 12 = 11, and B# is 24 % 12 = 0.
    return (pc + 12) % 12;
}

// The chords of each bar: "Bb|C" splits a bar in two halves.
std::vector<std::vector<Chord>> ChordsByBar(std::string_view chords) {
    std::vector<std::vector<Chord>> bars;
    for (std::string_view bar : Split(chords, ' ')) {
        std::vector<Chord> inBar;
        for (std::string_view name : Split(bar, '|')) inBar.push_back(ParseChord(name));
        bars.push_back(inBar);
    }
    return bars;
}

// Every tone of the chord in [low, low + 12), sorted.
std::vector<int> ChordTonesFrom(const Chord& chord, int low) {
    std::vector<int> tones;
    for (int interval : chord.intervals) {
        // Folding to a pitch class brings the ninth of "add9" (14) down to 2, so C add9 from 60
        // gives 60, 62, 64, 67.
        int pc = (chord.root + interval) % 12;
        // The second modulo is needed because % keeps the sign in C++. For C above low 55, -55 %
        // 12 is -7, which becomes 5 and gives note 60.
        int note = low + ((pc - low) % 12 + 12) % 12;
        tones.push_back(note);
    }
    std::sort(tones.begin(), tones.end());
    tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
    return tones;
}

int StepsPerBar(double stepBeats) {
    // Rounds rather than truncates, so a step such as a third of a beat still gives 12 although it
    // has no exact binary value.
    return static_cast<int>(std::lround(4.0 / stepBeats));
}

// Which chord of a bar (one or two) sounds at a step.
std::size_t ChordAtStep(const std::vector<Chord>& inBar, int step, double stepBeats) {
    const int count = static_cast<int>(inBar.size());
    // With two chords in 16 steps, step 7 gives 14 / 16 = 0 and step 8 gives 1. The cap holds the
    // last chord for steps past the bar.
    return static_cast<std::size_t>(std::min(count - 1, step * count / StepsPerBar(stepBeats)));
}

}  // namespace

Chord ParseChord(std::string_view name) {
    std::size_t used = 0;
    Chord chord{PitchClass(name, used), {}};
    std::string_view quality = name.substr(used);
    // A quality that matches none of the names ends in the last branch and sounds as a major
    // triad, without any report.
    if (quality == "")
        chord.intervals = {0, 4, 7};
    else if (quality == "m")
        chord.intervals = {0, 3, 7};
    else if (quality == "7")
        chord.intervals = {0, 4, 7, 10};
    else if (quality == "maj7")
        chord.intervals = {0, 4, 7, 11};
    else if (quality == "m7")
        chord.intervals = {0, 3, 7, 10};
    else if (quality == "sus4")
        chord.intervals = {0, 5, 7};
    else if (quality == "sus2")
        chord.intervals = {0, 2, 7};
    else if (quality == "dim")
        chord.intervals = {0, 3, 6};
    else if (quality == "add9")
        chord.intervals = {0, 4, 7, 14};
    else
        chord.intervals = {0, 4, 7};
    return chord;
}

float ParseNote(std::string_view name) {
    std::size_t used = 0;
    int pc = PitchClass(name, used);
    // The view need not end in a null, which atoi requires, hence the copy. A name without an
    // octave reads as octave 0.
    int octave = std::atoi(std::string(name.substr(used)).c_str());
    // A flat on C belongs to the octave below (Cb4 is B3); nothing here writes one.
    return static_cast<float>(12 * (octave + 1) + pc);
}

void AddMelody(Part& part, double startBeat, double unitBeats, std::string_view text,
               float velocity, float transpose) {
    double beat = startBeat;
    for (std::string_view token : Split(text, ' ')) {
        std::size_t colon = token.find(':');
        double units = std::atof(std::string(token.substr(colon + 1)).c_str());
        std::string_view pitch = token.substr(0, colon);
        if (pitch != "-") {
            // A light accent on the beat keeps a line from sounding mechanical.
            bool onBeat = std::fmod(beat, 1.0) < 1e-6;
            float v = velocity * (onBeat ? 1.0f : 0.86f);
            // The note sounds for 92% of its slot, leaving a small gap before the next. With
            // unitBeats 0.5, "E5:2" is held 0.92 beats while the line moves on by a full beat.
            part.notes.push_back({beat, units * unitBeats * 0.92, ParseNote(pitch) + transpose, v});
        }
        // Rests advance the time too, so this must stay outside the test above.
        beat += units * unitBeats;
    }
}

void AddChordPad(Part& part, int startBar, std::string_view chords, float velocity, int low) {
    std::vector<int> previous;
    int bar = startBar;
    for (const auto& inBar : ChordsByBar(chords)) {
        const int count = static_cast<int>(inBar.size());
        const double length = 4.0 / count;
        for (int k = 0; k < count; ++k) {
            // Pick the inversion nearest to the last voicing.
            std::vector<int> best;
            int bestCost = 1 << 30;
            // Each shift moves the octave window and so changes the inversion. Windows are centred
            // on `low`, not on the last chord, so the voicing cannot drift: notes stay within low
            // - 5 to low + 16.
            for (int shift = -5; shift <= 5; ++shift) {
                std::vector<int> tones = ChordTonesFrom(inBar[k], low + shift);
                int cost = 0;
                if (!previous.empty()) {
                    int a = std::accumulate(tones.begin(), tones.end(), 0) /
                            static_cast<int>(tones.size());
                    int b = std::accumulate(previous.begin(), previous.end(), 0) /
                            static_cast<int>(previous.size());
                    // Compares average pitches, with the shift mainly as a tie-breaker. From F
                    // (57, 60, 65, average 60) to C with low 55, shift 0 gives 55, 60, 64, average
                    // 59, cost 4; shift 1 gives 60, 64, 67, average 63, cost 13.
                    cost = std::abs(a - b) * 4 + std::abs(shift);
                } else {
                    // The first chord has nothing to follow, so shift 0 wins and it is voiced from
                    // `low` itself.
                    cost = std::abs(shift);
                }
                if (cost < bestCost) bestCost = cost, best = tones;
            }
            for (int note : best) {
                part.notes.push_back(
                    {bar * 4.0 + k * length, length, static_cast<float>(note), velocity});
            }
            previous = best;
        }
        ++bar;
    }
}

void AddBassLine(Part& part, int startBar, std::string_view chords, std::string_view pattern,
                 double stepBeats, float velocity, int lowestRoot) {
    int bar = startBar;
    // Steps beyond the bar are ignored, and a shorter pattern leaves the rest of the bar silent.
    const int steps = std::min(static_cast<int>(pattern.size()), StepsPerBar(stepBeats));
    for (const auto& inBar : ChordsByBar(chords)) {
        for (int step = 0; step < steps; ++step) {
            char c = pattern[step];
            // A '-' was already counted by the note before it; one with no note before it is
            // silent.
            if (c == '.' || c == '-') continue;
            const Chord& chord = inBar[ChordAtStep(inBar, step, stepBeats)];
            // The root lands in the octave that starts at lowestRoot: from 36, C is 36 and B is
            // 47.
            int root = lowestRoot + ((chord.root - lowestRoot) % 12 + 12) % 12;
            // The fifth is a fixed seven semitones whatever the chord's quality, and any other
            // character plays the root.
            int note = c == 'O' ? root + 12 : c == 'F' ? root + 7 : root;
            // Counts the holds up to the bar's end, so no note is tied across a bar. "R--." in
            // half-beat steps holds 3 steps, or 1.5 beats, shortened to 1.275. The pitch stays
            // that of the chord where the note began.
            int hold = 1;
            while (step + hold < steps && pattern[step + hold] == '-') ++hold;
            double at = step * stepBeats;
            bool onBeat = std::fmod(at, 1.0) < 1e-6;
            part.notes.push_back({bar * 4.0 + at, hold * stepBeats * 0.85, static_cast<float>(note),
                                  velocity * (onBeat ? 1.0f : 0.8f)});
        }
        ++bar;
    }
}

void AddArpeggio(Part& part, int startBar, std::string_view chords, std::string_view pattern,
                 double stepBeats, float velocity, int low) {
    int bar = startBar;
    const int length = static_cast<int>(pattern.size());
    for (const auto& inBar : ChordsByBar(chords)) {
        for (int step = 0; step < StepsPerBar(stepBeats); ++step) {
            // A pattern shorter than the bar repeats inside it and starts afresh at the next bar.
            // It must not be empty, as its length is the divisor.
            char c = pattern[step % length];
            if (c < '0' || c > '9') continue;
            std::vector<int> tones =
                ChordTonesFrom(inBar[ChordAtStep(inBar, step, stepBeats)], low);
            const int count = static_cast<int>(tones.size());
            int index = c - '0';
            // Digits past the last tone continue an octave higher: over 60, 64, 67 the digit 4 is
            // tone 1 plus 12, or 76.
            int note = tones[index % count] + 12 * (index / count);
            part.notes.push_back({bar * 4.0 + step * stepBeats, stepBeats * 1.6,
                                  static_cast<float>(note), velocity});
        }
        ++bar;
    }
}

void AddDrums(Part& part, int startBar, int bars, std::string_view pattern, double stepBeats,
              float velocity) {
    const int length = static_cast<int>(pattern.size());
    for (int bar = startBar; bar < startBar + bars; ++bar) {
        for (int step = 0; step < length; ++step) {
            char c = pattern[step];
            if (c != 'x' && c != 'o') continue;
            // Pitch is 0 because the drum voices in RenderNote take no pitch.
            part.notes.push_back(
                {bar * 4.0 + step * stepBeats, stepBeats, 0, velocity * (c == 'x' ? 1.0f : 0.5f)});
        }
    }
}

namespace {

// The noise key goes only to plucks and the noisy drums, and the drums ignore the held length as
// well.
Mono RenderNote(const Part& part, const NoteEvent& note, double secondsPerBeat,
                std::uint64_t noiseKey) {
    float hz = MidiToHz(note.pitch);
    auto held = static_cast<float>(note.beats * secondsPerBeat);
    float v = note.velocity;
    switch (part.voice) {
        case Voice::Piano:
            return ElectricPiano(hz, held, v);
        case Voice::Bell:
            return Bell(hz, held, v);
        case Voice::Pad:
            return Pad(hz, held, v, part.brightness);
        case Voice::Lead:
            return Lead(hz, held, v, part.brightness);
        case Voice::Pluck:
            return Pluck(hz, held, v, noiseKey);
        case Voice::Bass:
            return Bass(hz, held, v, part.brightness);
        case Voice::Kick:
            return Kick(v);
        case Voice::Snare:
            return Snare(v, noiseKey);
        case Voice::ClosedHat:
            return HiHat(v, 0.035f, noiseKey);
        case Voice::OpenHat:
            return HiHat(v, 0.16f, noiseKey);
        case Voice::Clap:
            return Clap(v, noiseKey);
        case Voice::Shaker:
            return Shaker(v, noiseKey);
    }
    return {};
}

bool IsMelodic(Voice voice) {
    return voice == Voice::Lead || voice == Voice::Bell;
}

}  // namespace

Sound RenderLoop(const Piece& piece) {
    const double secondsPerBeat = 60.0 / piece.bpm;
    const std::size_t loop = FramesFor(piece.Seconds());
    // Two passes: the second starts with the echoes and ringing notes of the first, which is
    // exactly what the loop's start must hold to follow on from its own end.
    Sound dry(loop * 2), roomSend(loop * 2), echoSend(loop * 2);
    for (std::size_t p = 0; p < piece.parts.size(); ++p) {
        const Part& part = piece.parts[p];
        for (std::size_t n = 0; n < part.notes.size(); ++n) {
            const NoteEvent& note = part.notes[n];
            // The key differs from note to note, so repeated hits need not share the same noise:
            // note 5 has key 1000008 in the first part and 2000011 in the second.
            Mono voice = RenderNote(part, note, secondsPerBeat, (p + 1) * 1000003u + n);
            std::size_t at = FramesFor(note.beat * secondsPerBeat);
            for (std::size_t pass = 0; pass < 2; ++pass) {
                MixInto(dry, voice, at + pass * loop, part.gain, part.pan);
                MixInto(roomSend, voice, at + pass * loop, part.gain * part.reverbSend, part.pan);
                // Only leads and bells feed the echo, panned to the opposite side from the dry
                // note.
                if (IsMelodic(part.voice) && piece.echoSend > 0) {
                    MixInto(echoSend, voice, at + pass * loop, part.gain * piece.echoSend,
                            -part.pan);
                }
            }
        }
    }
    // Three quarters of a beat: 0.375 seconds at 120 bpm.
    Sound echoes = Echo(echoSend, secondsPerBeat * 0.75, 0.35f, 0.4f);
    // The echoes must join the room send before the reverb runs, or they would sound without any
    // room.
    MixInto(roomSend, echoes, 0.5f);
    Sound room = Reverb(roomSend, piece.roomSize, 0.35f);
    MixInto(dry, echoes, 1.0f);
    MixInto(dry, room, 1.0f);

    Sound out(loop);
    // Keeps the second pass only, whose start already carries the tails of the first.
    std::copy(dry.left.begin() + static_cast<std::ptrdiff_t>(loop), dry.left.end(),
              out.left.begin());
    std::copy(dry.right.begin() + static_cast<std::ptrdiff_t>(loop), dry.right.end(),
              out.right.begin());
    const std::size_t fade = FramesFor(0.012);
    // The smoothed ramp starts at exactly zero, silencing the very first and last frames. The loop
    // must be at least as long as the fade, or the indices from its end would wrap.
    for (std::size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        g = g * g * (3 - 2 * g);
        out.left[i] *= g, out.right[i] *= g;
        out.left[loop - 1 - i] *= g, out.right[loop - 1 - i] *= g;
    }
    return out;
}

}  // namespace lapinor::content
