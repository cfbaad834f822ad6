/*
 * Synthesises the game's sound effects from sines, saws, filtered noise and the instrument voices
 * of the synth. Each effect function fixes its length with a mono buffer, layers voices into it
 * with Add at offsets in seconds, and passes it to Finish, which makes the stereo sound, adds any
 * reverb, fades the end and sets the peak. The functions share no state, and the noise keys are
 * constants. Callers reach them through kEffects, which pairs each with its file name.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Loudness.h"
#include "Synth.h"

namespace lapinor::content {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
float Seconds(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// Shapes of pitch and loudness over an effect's life.
float Glide(float from, float to, float t, float length) {
    // Moves by equal ratios in equal times, as the ear hears pitch: halfway from 760 to 520 it is
    // at about 629, not 640. Past length it holds at to. Both ends must be above zero.
    return from * std::pow(to / from, std::clamp(t / length, 0.0f, 1.0f));
}
float Decay(float t, float tau) {
    // Falls to about 37% after each tau seconds.
    return std::exp(-t / tau);
}
float Attack(float t, float seconds) {
    // Rises in a straight line from zero, so a voice does not start with a click.
    return std::min(1.0f, t / seconds);
}

// Ends every effect at silence: the last few milliseconds fade so the file stops clean.
Sound Finish(Mono mono, double peakDb, float room = 0.0f, float wet = 0.0f) {
    Sound sound(mono.size());
    MixInto(sound, mono, 0, 1.0f / std::numbers::sqrt2_v<float>, 0.0f);
    // The reverb is computed in full from the dry sound before any of it is mixed back in.
    if (wet > 0) MixInto(sound, Reverb(sound, room, 0.4f), wet);
    // At most a quarter of the sound, so a very short effect is not all fade. An empty sound gives
    // 0, and the loop below, which subtracts from the frame count, does not run.
    const std::size_t fade = std::min(sound.Frames() / 4, FramesFor(0.006));
    for (std::size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        // Counts back from the last frame, which gets a gain of exactly 0.
        std::size_t at = sound.Frames() - 1 - i;
        sound.left[at] *= g, sound.right[at] *= g;
    }
    // Comes last because the reverb and the fade can both change the peak.
    PeakTo(sound, peakDb);
    return sound;
}

// A sine whose pitch follows hz(t), for blips, boings and sweeps.
template <class Pitch, class Level>
Mono Tone(double seconds, Pitch hz, Level level) {
    Mono out(FramesFor(seconds));
    // Counted in cycles and advanced by each sample's own pitch, so the wave stays continuous
    // while hz(t) changes; computing it from hz(t) * t would make it jump.
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        out[i] = Sine(phase) * level(t);
        phase += hz(t) / kRate;
        // Keeps the phase in 0..1, where a float stays precise however long the tone.
        phase -= std::floor(phase);
    }
    return out;
}

Mono NoiseBurst(double seconds, float lowHz, float highHz, float tau, std::uint64_t key) {
    Mono out(FramesFor(seconds));
    Rng rng(key);
    // Both filters carry state from sample to sample. In series, the high-pass at lowHz and the
    // low-pass at highHz leave the band between them.
    Filter high, low;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float v = high.Run(rng.Uniform(-1, 1), lowHz, 0.1f).high;
        out[i] = low.Run(v, highHz, 0.1f).low * Decay(t, tau) * Attack(t, 0.001f);
    }
    return out;
}

// Voices that ring past the effect's length are cut there; Finish fades the cut.
void Add(Mono& target, const Mono& voice, double atSeconds, float gain) {
    std::size_t at = FramesFor(atSeconds);
    // The target keeps its length, and an offset beyond its end adds nothing.
    for (std::size_t i = 0; i < voice.size() && at + i < target.size(); ++i) {
        target[at + i] += voice[i] * gain;
    }
}

Mono Silence(double seconds) {
    return Mono(FramesFor(seconds), 0.0f);
}

Sound Move() {
    Mono out = Tone(
        0.07, [](float t) { return Glide(760, 520, t, 0.05f); },
        [](float t) { return Attack(t, 0.002f) * Decay(t, 0.016f); });
    Add(out, NoiseBurst(0.03, 1500, 5000, 0.006f, 11), 0, 0.25f);
    return Finish(out, -7.0);
}

// A thump that drops to 32 Hz within 0.35 s and stays there while it dies away, a burst of noise,
// and two notes stepping down from 196 to 147 Hz.
Sound Wall() {
    Mono out = Silence(0.95);
    Add(out,
        Tone(
            0.6, [](float t) { return Glide(110, 32, t, 0.35f); },
            [](float t) { return Attack(t, 0.002f) * Decay(t, 0.18f); }),
        0, 1.0f);
    Add(out, NoiseBurst(0.7, 80, 2500, 0.12f, 21), 0, 0.8f);
    Add(out, Lead(196.0f, 0.12f, 0.7f, 0.3f), 0.03, 0.5f);
    Add(out, Lead(147.0f, 0.35f, 0.6f, 0.2f), 0.18, 0.5f);
    return Finish(out, -2.0, 0.7f, 0.5f);
}

Sound EatItself() {
    Mono out = Silence(1.1);
    // Four overlapping cracks 28 ms apart, with gains of 0.9, 0.75, 0.6 and 0.45. Each has its own
    // key, 31 to 34.
    for (int k = 0; k < 4; ++k) {
        Add(out, NoiseBurst(0.05, 400, 6000, 0.012f, 31u + static_cast<std::uint64_t>(k)),
            0.028 * k, 0.9f - 0.15f * static_cast<float>(k));
    }
    // A falling "wah-wah" that says it hurt.
    const float notes[3] = {64, 63, 62};
    for (int k = 0; k < 3; ++k) {
        Add(out, Lead(MidiToHz(notes[k]), 0.16f, 0.7f, 0.35f), 0.14 + 0.2 * k, 0.55f);
    }
    // Starts at 293 Hz, the pitch of note 62, so the slide picks up where the last of the three
    // notes left off.
    Add(out,
        Tone(
            0.4, [](float t) { return Glide(293, 150, t, 0.4f); },
            [](float t) { return Attack(t, 0.01f) * Decay(t, 0.2f); }),
        0.7, 0.45f);
    return Finish(out, -2.0, 0.6f, 0.35f);
}

Sound Eat() {
    Mono out = Silence(0.28);
    Add(out, NoiseBurst(0.05, 600, 7000, 0.01f, 41), 0, 0.7f);
    // Two quick notes seven semitones apart, the higher one second.
    Add(out, Lead(MidiToHz(84), 0.05f, 0.8f, 0.6f), 0.03, 0.45f);
    Add(out, Lead(MidiToHz(91), 0.09f, 0.8f, 0.6f), 0.09, 0.45f);
    return Finish(out, -3.0, 0.6f, 0.2f);
}

Sound Congratulate() {
    Mono out = Silence(2.8);
    const float arpeggio[5] = {60, 64, 67, 72, 76};
    for (int k = 0; k < 5; ++k) {
        Add(out, Lead(MidiToHz(arpeggio[k]), 0.1f, 0.8f, 0.6f), 0.1 * k, 0.35f);
    }
    // The rising notes start 0.1 s apart, the last at 0.4 s, and this chord follows at 0.5 s.
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Add(out, Lead(MidiToHz(note), 1.3f, 0.75f, 0.5f), 0.5, 0.22f);
    }
    Add(out, Pad(MidiToHz(48), 1.6f, 0.8f, 0.5f), 0.45, 0.5f);
    for (int k = 0; k < 6; ++k) {
        // The remainder scatters the bells within one octave: 96, 101, 106, 99, 104, 97.
        Add(out, Bell(MidiToHz(96.0f + static_cast<float>((k * 5) % 12)), 0.05f, 0.5f),
            0.6 + 0.13 * k, 0.2f);
    }
    return Finish(out, -2.0, 0.85f, 0.5f);
}

Sound BonusAppears() {
    Mono out = Silence(0.7);
    const float notes[5] = {84, 86, 88, 91, 93};
    for (int k = 0; k < 5; ++k) Add(out, Bell(MidiToHz(notes[k]), 0.04f, 0.8f), 0.055 * k, 0.4f);
    return Finish(out, -3.0, 0.8f, 0.4f);
}

Sound Jump() {
    // The pitch follows half a sine wave, from 260 Hz up to 1160 Hz at 0.13 s and back, while the
    // level falls to zero just as the buffer ends. The 0.26 in both shapes must match the length.
    Mono out = Tone(
        0.26, [](float t) { return 260.0f + 900.0f * std::sin(t / 0.26f * 3.1416f); },
        [](float t) { return Attack(t, 0.004f) * (1.0f - t / 0.26f); });
    return Finish(out, -4.0);
}

Sound BonusDisappears() {
    Mono out = Tone(
        0.5, [](float t) { return Glide(1400, 180, t, 0.45f); },
        [](float t) { return Attack(t, 0.005f) * Decay(t, 0.15f); });
    Add(out, NoiseBurst(0.4, 300, 3000, 0.1f, 51), 0.02, 0.5f);
    return Finish(out, -3.0, 0.7f, 0.3f);
}

Sound Shorten() {
    Mono out = Silence(0.55);
    const float notes[3] = {79, 76, 72};
    for (int k = 0; k < 3; ++k) {
        Add(out, Lead(MidiToHz(notes[k]), 0.07f, 0.8f, 0.4f), 0.11 * k, 0.5f);
    }
    return Finish(out, -3.0, 0.6f, 0.25f);
}

Sound ResetSpeed() {
    // A record slowing to a stop: everything slides down while the tremolo slows.
    Mono out(FramesFor(0.65));
    float phases[3] = {0, 0, 0};
    // A major chord: the third and fifth above the base keep their ratios as the pitch slides.
    const float ratios[3] = {1.0f, 1.26f, 1.5f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float base = Glide(520, 70, t, 0.65f);
        float v = 0;
        for (int k = 0; k < 3; ++k) {
            float step = base * ratios[k] / kRate;
            // Dividing by three keeps the sum within the range of a single saw.
            v += SawWave(phases[k], step) / 3.0f;
            phases[k] += step;
            phases[k] -= std::floor(phases[k]);
        }
        // Swings the level between 0.4 and 1.0.
        float tremolo = 0.7f + 0.3f * std::sin(2 * 3.1416f * Glide(18, 4, t, 0.65f) * t);
        out[i] = v * tremolo * Attack(t, 0.005f) * (1.0f - t / 0.65f);
    }
    return Finish(out, -4.0, 0.6f, 0.2f);
}

Sound Immortal() {
    Mono out = Silence(1.3);
    const float notes[8] = {60, 64, 67, 72, 76, 79, 84, 88};
    for (int k = 0; k < 8; ++k) {
        Add(out, Lead(MidiToHz(notes[k]), 0.07f, 0.85f, 0.8f), 0.05 * k, 0.4f);
    }
    // Two held notes enter at 0.42 s, after the last note of the run has started at 0.35 s.
    Add(out, Lead(MidiToHz(84), 0.5f, 0.8f, 0.8f), 0.42, 0.3f);
    Add(out, Lead(MidiToHz(91), 0.5f, 0.8f, 0.8f), 0.42, 0.25f);
    Add(out, NoiseBurst(0.8, 6000, 14000, 0.3f, 61), 0.35, 0.12f);
    return Finish(out, -2.0, 0.85f, 0.45f);
}

Sound Select() {
    Mono out = Tone(
        0.05, [](float) { return 1760.0f; },
        [](float t) { return Attack(t, 0.002f) * Decay(t, 0.012f); });
    return Finish(out, -9.0);
}

Sound Click() {
    Mono out = Tone(
        0.07, [](float t) { return Glide(520, 380, t, 0.04f); },
        [](float t) { return Attack(t, 0.001f) * Decay(t, 0.014f); });
    Add(out, NoiseBurst(0.02, 2000, 9000, 0.003f, 71), 0, 0.6f);
    return Finish(out, -5.0);
}

Sound Type() {
    Mono out = NoiseBurst(0.045, 1800, 9000, 0.006f, 81);
    Add(out,
        Tone(
            0.03, [](float) { return 2900.0f; }, [](float t) { return Decay(t, 0.006f); }),
        0, 0.25f);
    return Finish(out, -6.0);
}

Sound Backspace() {
    Mono out = Tone(
        0.09, [](float t) { return Glide(1100, 420, t, 0.07f); },
        [](float t) { return Attack(t, 0.002f) * Decay(t, 0.025f); });
    Add(out, NoiseBurst(0.03, 800, 5000, 0.005f, 91), 0, 0.4f);
    return Finish(out, -6.0);
}

Sound Enter() {
    Mono out = Silence(0.35);
    Add(out, Bell(MidiToHz(88), 0.03f, 0.8f), 0, 0.6f);
    Add(out, Bell(MidiToHz(93), 0.05f, 0.8f), 0.08, 0.6f);
    return Finish(out, -4.0);
}

}  // namespace

// Effects.h declares this array extern, which gives a const array linkage outside this file. A new
// effect needs a row here and the size raised in both places.
const Effect kEffects[16] = {
    {"move.mp3", Move},
    {"wall.mp3", Wall},
    {"eatitself.mp3", EatItself},
    {"eat.mp3", Eat},
    {"congratulate.mp3", Congratulate},
    {"bonus.mp3", BonusAppears},
    {"jump.mp3", Jump},
    {"bonus_disappear.mp3", BonusDisappears},
    {"length.mp3", Shorten},
    {"speed.mp3", ResetSpeed},
    {"immortal.mp3", Immortal},
    {"select.mp3", Select},
    {"click.mp3", Click},
    {"type.wav", Type},
    {"backspace.wav", Backspace},
    {"enter.wav", Enter},
};

}  // namespace lapinor::content
