/*
 * Synthesises instrument and drum notes sample by sample and mixes them into stereo. A voice steps
 * its oscillator phases or draws noise, shapes that with filters and a time envelope, and returns
 * a mono buffer that already includes its release. MixInto then adds the buffer to a stereo target
 * at a chosen frame. Reverb and Echo take a whole stereo sound and return only the effect, so the
 * caller has to mix it back with the dry sound. Oscillators and envelopes are plain functions,
 * while filters and delay lines carry state and must be run in sample order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lapinor::content {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);

// Correction for a jump at phase 0, spread over one step on either side of it. It runs from 0 to 1
// just before the wrap and from -1 back to 0 just after, so SawWave passes through 0 at the jump
// instead of snapping from 1 to -1, which reduces aliasing.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Using floor keeps negative phases in range too: -0.25 becomes 0.75.
float Wrap(float phase) {
    return phase - std::floor(phase);
}

// Rises in `attack`, holds until `gate`, then dies away over `release`.
float GateEnvelope(float t, float gate, float attack, float release) {
    // A zero attack starts at full level and avoids dividing 0 by 0 on the first sample. The
    // release multiplies this level, so a note let go during its attack fades from where it had
    // got to.
    float level = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    if (t > gate) level *= std::max(0.0f, 1.0f - (t - gate) / release);
    return level;
}

float Seconds(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

float WhiteNoise(Rng& rng) {
    return rng.Uniform(-1.0f, 1.0f);
}

}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so note 57 gives 220 Hz.
float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Solves one step of the filter with trapezoidal integration and returns three responses at once.
// s1_ and s2_ carry over to the next call, so each signal needs a Filter of its own.
Filter::Out Filter::Run(float input, float cutoffHz, float resonance) {
    // The tangent makes the digital cutoff land on the requested frequency. It grows without bound
    // towards half the sample rate, hence the clamp at 0.45 of the rate, 19845 Hz.
    float g =
        std::tan(std::numbers::pi_v<float> * std::clamp(cutoffHz, 10.0f, kRate * 0.45f) / kRate);
    // Damping falls from 2 at no resonance to 0.1 at the 0.95 limit; at 0 the filter would ring on
    // without dying away.
    float k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
    float a1 = 1.0f / (1.0f + g * (g + k));
    float a2 = g * a1;
    float a3 = g * a2;
    float v3 = input - s2_;
    float v1 = a1 * s1_ + a2 * v3;
    float v2 = s2_ + a2 * s1_ + a3 * v3;
    s1_ = 2.0f * v1 - s1_;
    s2_ = 2.0f * v2 - s2_;
    return {v2, v1, input - k * v1 - v2};
}

float SawWave(float phase, float step) {
    return 2.0f * phase - 1.0f - PolyBlep(phase, step);
}

// The wave has two jumps: up at phase 0 and down at `width`. Shifting the phase by 1 - width puts
// the fall at 0, so the same correction serves there with its sign reversed.
float SquareWave(float phase, float step, float width) {
    float v = phase < width ? 1.0f : -1.0f;
    return v + PolyBlep(phase, step) - PolyBlep(Wrap(phase + 1.0f - width), step);
}

float Sine(float phase) {
    return std::sin(kTwoPi * phase);
}

Mono ElectricPiano(float hz, float seconds, float velocity) {
    Mono out(FramesFor(seconds + 0.5));
    float phase = 0, tinePhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        // Modulation depth decides how many overtones sound. At velocity 1 it starts at 2.12 and
        // sinks towards 0.12, so hard notes begin bright and mellow as they ring.
        float index = (0.6f + 1.4f * velocity) * std::exp(-t / 0.35f) + 0.12f;
        float body = std::sin(kTwoPi * phase + index * Sine(phase));
        float tine = 0.12f * velocity * std::exp(-t / 0.04f) * Sine(tinePhase);
        float env = std::exp(-t / 1.6f) * GateEnvelope(t, seconds, 0.003f, 0.35f);
        out[i] = (body + tine) * env * (0.4f + 0.6f * velocity);
        phase = Wrap(phase + hz / kRate);
        tinePhase = Wrap(tinePhase + 7.0f * hz / kRate);
    }
    return out;
}

Mono Bell(float hz, float seconds, float velocity) {
    // The extra 1.2 s matches the envelope below: its gate runs 0.4 s past the note and its
    // release takes 0.8 s.
    Mono out(FramesFor(seconds + 1.2));
    float phase = 0, modPhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float index = 1.8f * std::exp(-t / 0.5f) + 0.25f;
        float v = std::sin(kTwoPi * phase + index * Sine(modPhase));
        float env = std::exp(-t / 0.9f) * GateEnvelope(t, seconds + 0.4f, 0.002f, 0.8f);
        out[i] = v * env * velocity;
        phase = Wrap(phase + hz / kRate);
        // A modulator at 3.5 times the pitch puts overtones between the whole multiples, which
        // gives the metallic ring.
        modPhase = Wrap(modPhase + 3.5f * hz / kRate);
    }
    return out;
}

Mono Pad(float hz, float seconds, float velocity, float brightness) {
    Mono out(FramesFor(seconds + 0.9));
    const float detune[3] = {0.9955f, 1.0f, 1.0046f};
    // Separate starting phases keep the three detuned saws from beginning in step.
    float phases[3] = {0.0f, 0.33f, 0.71f};
    Filter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float v = 0;
        for (int k = 0; k < 3; ++k) {
            float step = hz * detune[k] / kRate;
            v += SawWave(phases[k], step);
            phases[k] = Wrap(phases[k] + step);
        }
        float cutoff = 500.0f + 1600.0f * brightness + 250.0f * Sine(0.25f * t);
        float env = GateEnvelope(t, seconds, 0.4f, 0.8f);
        out[i] = filter.Run(v / 3.0f, cutoff, 0.1f).low * env * velocity;
    }
    return out;
}

Mono Lead(float hz, float seconds, float velocity, float brightness) {
    Mono out(FramesFor(seconds + 0.12));
    float phaseA = 0, phaseB = 0.25f;
    Filter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        // Vibrato waits 0.15 s, then deepens to its full 0.7 percent by 0.4 s, so short notes stay
        // steady.
        float vibrato = std::min(1.0f, std::max(0.0f, t - 0.15f) * 4.0f) * 0.007f * Sine(5.5f * t);
        float step = hz * (1.0f + vibrato) / kRate;
        float v = 0.55f * SawWave(phaseA, step) +
                  0.45f * SquareWave(phaseB, step * 1.003f, 0.3f + 0.1f * Sine(0.7f * t));
        phaseA = Wrap(phaseA + step);
        phaseB = Wrap(phaseB + step * 1.003f);
        float sweep = std::exp(-t / 0.18f);
        // The cutoff follows the pitch so that high and low notes keep a similar tone. At 440 Hz
        // and brightness 0.5 it starts at 2500 Hz and settles to 1620 Hz.
        float cutoff = hz * (1.5f + 3.0f * brightness + 4.0f * brightness * sweep) + 300.0f;
        float env = GateEnvelope(t, seconds, 0.006f, 0.1f) * (0.78f + 0.22f * sweep);
        out[i] = filter.Run(v, cutoff, 0.25f).low * env * velocity;
    }
    return out;
}

// A plucked string as a delay line: a burst of noise circulates about once per period, losing some
// energy on each pass. `hz` must not exceed the sample rate, or `length` becomes 0 and the modulo
// fails.
Mono Pluck(float hz, float seconds, float velocity, std::uint64_t noiseKey) {
    Mono out(FramesFor(seconds + 0.25));
    Rng rng(noiseKey);
    const float period = kRate / hz;
    const auto length = static_cast<std::size_t>(period);
    const float fraction = period - static_cast<float>(length);
    Mono line(length + 2, 0.0f);
    Filter shaper;
    // Harder plucks let more treble into the burst: the cutoff runs from 1500 Hz at velocity 0 to
    // 6500 Hz at 1.
    for (float& v : line) v = shaper.Run(WhiteNoise(rng), 1500.0f + 5000.0f * velocity, 0.0f).low;
    std::size_t pos = 0;
    float previous = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float current = line[pos];
        float next = line[(pos + 1) % line.size()];
        float delayed = current + (next - current) * fraction;
        // Once the note is released the loop loses 4 percent a pass instead of 0.4, like a string
        // being muted.
        float damping = t < seconds ? 0.996f : 0.96f;
        // Averaging neighbouring samples is a mild low-pass, so high overtones die before low
        // ones.
        float fed = 0.5f * (delayed + previous) * damping;
        previous = delayed;
        line[pos] = fed;
        pos = (pos + 1) % length;
        out[i] = delayed * velocity * GateEnvelope(t, seconds, 0.0f, 0.25f);
    }
    return out;
}

Mono Bass(float hz, float seconds, float velocity, float brightness) {
    Mono out(FramesFor(seconds + 0.06));
    float phase = 0;
    Filter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float step = hz / kRate;
        // The added sine strengthens the fundamental, which remains as the filter closes towards
        // 180 Hz.
        float v = 0.7f * SawWave(phase, step) + 0.6f * Sine(phase);
        phase = Wrap(phase + step);
        float cutoff = 180.0f + (300.0f + 1800.0f * brightness) * std::exp(-t / 0.12f);
        float env = GateEnvelope(t, seconds, 0.003f, 0.05f);
        out[i] = filter.Run(v, cutoff, 0.3f).low * env * velocity;
    }
    return out;
}

Mono Kick(float velocity) {
    Mono out(FramesFor(0.42));
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float hz = 47.0f + 120.0f * std::exp(-t / 0.03f);
        // The pitch drops from 167 Hz towards 47 Hz, so the phase is accumulated step by step;
        // multiplying the current pitch by t would give a different sweep.
        phase = Wrap(phase + hz / kRate);
        // The last factor reaches zero at the buffer's end, so the exponential tail isn't cut off
        // with a click.
        float env =
            std::exp(-t / 0.2f) * std::min(1.0f, t / 0.001f) * std::max(0.0f, 1.0f - t / 0.42f);
        float click = std::exp(-t / 0.004f) * 0.3f * Sine(1800.0f * t);
        out[i] = std::tanh(1.6f * (Sine(phase) * env + click)) * velocity;
    }
    return out;
}

Mono Snare(float velocity, std::uint64_t noiseKey) {
    Mono out(FramesFor(0.28));
    Rng rng(noiseKey);
    // Two filters, since each stage keeps its own state: together they hold the noise roughly
    // between 1200 and 9000 Hz.
    Filter high, low;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float tone = (Sine(185.0f * t) + 0.5f * Sine(330.0f * t)) * std::exp(-t / 0.045f);
        float noise = high.Run(WhiteNoise(rng), 1200.0f, 0.1f).high;
        noise = low.Run(noise, 9000.0f, 0.0f).low * std::exp(-t / 0.09f);
        out[i] = (0.45f * tone + 0.8f * noise) * velocity * std::max(0.0f, 1.0f - t / 0.28f);
    }
    return out;
}

Mono HiHat(float velocity, float decaySeconds, std::uint64_t noiseKey) {
    // After four decay times the exponential is still near 0.018; `fadeOut` takes it to zero at
    // the end. A decay of 0 gives an empty buffer, so nothing is divided by it.
    Mono out(FramesFor(decaySeconds * 4.0f));
    Rng rng(noiseKey);
    Filter high, band;
    const float ratios[6] = {2.0f, 3.0f, 4.16f, 5.43f, 6.79f, 8.21f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float metal = 0;
        // The squares run from 804 to about 3300 Hz, below the 7000 Hz high-pass, so mainly their
        // upper harmonics are heard.
        for (float r : ratios) metal += SquareWave(Wrap(r * 402.0f * t), r * 402.0f / kRate);
        float v = 0.35f * metal / 6.0f + 0.65f * WhiteNoise(rng);
        v = high.Run(v, 7000.0f, 0.2f).high;
        v = band.Run(v, 10000.0f, 0.1f).low;
        float fadeOut = std::max(0.0f, 1.0f - t / (decaySeconds * 4.0f));
        out[i] = v * std::exp(-t / decaySeconds) * fadeOut * velocity;
    }
    return out;
}

Mono Clap(float velocity, std::uint64_t noiseKey) {
    Mono out(FramesFor(0.3));
    Rng rng(noiseKey);
    Filter band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float bursts = 0;
        for (float start : {0.0f, 0.011f, 0.022f}) {
            // Taking the maximum instead of a sum keeps overlapping bursts from rising above 1.
            if (t >= start) bursts = std::max(bursts, std::exp(-(t - start) / 0.006f));
        }
        // The longer tail starts at 0.7 with the third burst and overtakes it about 2 ms later.
        float env = std::max(bursts, 0.7f * std::exp(-std::max(0.0f, t - 0.022f) / 0.09f) *
                                         (t >= 0.022f ? 1.0f : 0.0f));
        float v = band.Run(WhiteNoise(rng), 1300.0f, 0.45f).band;
        out[i] = v * env * velocity * 1.6f * std::max(0.0f, 1.0f - t / 0.3f);
    }
    return out;
}

Mono Shaker(float velocity, std::uint64_t noiseKey) {
    Mono out(FramesFor(0.09));
    Rng rng(noiseKey);
    Filter high;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        // The 12 ms rise outweighs the decay, so the level peaks at 12 ms, at about 0.67.
        float env = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.03f);
        out[i] = high.Run(WhiteNoise(rng), 5500.0f, 0.1f).high * env * velocity;
    }
    return out;
}

// Cosine and sine keep the combined power constant across the pan, and the square root of 2 makes
// the centre equal to `gain` on both sides. Hard left gives 1.41 times `gain` on the left and 0 on
// the right. Whatever runs past the target's end is dropped.
void MixInto(Sound& target, const Mono& voice, std::size_t frame, float gain, float pan) {
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    float left = std::cos(angle) * gain * std::numbers::sqrt2_v<float>;
    float right = std::sin(angle) * gain * std::numbers::sqrt2_v<float>;
    std::size_t end = std::min(target.Frames(), frame + voice.size());
    for (std::size_t i = frame; i < end; ++i) {
        target.left[i] += voice[i - frame] * left;
        target.right[i] += voice[i - frame] * right;
    }
}

void MixInto(Sound& target, const Sound& source, float gain) {
    std::size_t end = std::min(target.Frames(), source.Frames());
    for (std::size_t i = 0; i < end; ++i) {
        target.left[i] += source.left[i] * gain;
        target.right[i] += source.right[i] * gain;
    }
}

namespace {

// A delay line that feeds back on itself. `store_` smooths the returning signal, so higher damping
// darkens each repeat; feedback has to stay below 1 for the tail to die away. The length must not
// be 0.
class Comb {
  public:
    explicit Comb(std::size_t length) : buffer_(length, 0.0f) {}
    float Run(float input, float feedback, float damping) {
        float out = buffer_[pos_];
        store_ = out * (1.0f - damping) + store_ * damping;
        buffer_[pos_] = input + store_ * feedback;
        pos_ = (pos_ + 1) % buffer_.size();
        return out;
    }

  private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
    float store_ = 0;
};

// Smears each echo into a denser series. It reads the old sample before overwriting that slot,
// which sets the delay to the buffer's length.
class AllPass {
  public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
    float Run(float input) {
        float delayed = buffer_[pos_];
        buffer_[pos_] = input + delayed * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return delayed - input;
    }

  private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
};

}  // namespace

// Sums both inputs to mono and runs them through separate delay lines for each side. The shortest
// comb holds the first reflection back 1116 frames, about 25 ms. The result is as long as the
// input, so the caller must leave silence at the end for the tail.
Sound Reverb(const Sound& dry, float roomSize, float damping) {
    constexpr std::size_t kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::size_t kAllPasses[4] = {556, 441, 341, 225};
    // The right side's lines are 23 frames longer, so the same mono input gives two different
    // tails and a sense of width.
    constexpr std::size_t kSpread = 23;
    Sound wet(dry.Frames());
    for (int side = 0; side < 2; ++side) {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
        std::size_t extra = side == 0 ? 0 : kSpread;
        for (std::size_t c : kCombs) combs.emplace_back(c + extra);
        for (std::size_t a : kAllPasses) allPasses.emplace_back(a + extra);
        std::vector<float>& out = side == 0 ? wet.left : wet.right;
        for (std::size_t i = 0; i < dry.Frames(); ++i) {
            // Eight combs with feedback add up to far more than their input, so it is scaled down
            // first.
            float input = (dry.left[i] + dry.right[i]) * 0.015f;
            float sum = 0;
            for (Comb& comb : combs) sum += comb.Run(input, roomSize, damping);
            for (AllPass& pass : allPasses) sum = pass.Run(sum);
            out[i] = sum;
        }
    }
    return wet;
}

Sound Echo(const Sound& dry, double delaySeconds, float feedback, float damping) {
    Sound wet(dry.Frames());
    for (int side = 0; side < 2; ++side) {
        // With a delay of 0.3 s the left repeats at 0.3 and 0.6 s, the right at 0.45 and 0.9 s.
        std::size_t delay = FramesFor(delaySeconds * (side == 0 ? 1.0 : 1.5));
        const std::vector<float>& in = side == 0 ? dry.left : dry.right;
        std::vector<float>& out = side == 0 ? wet.left : wet.right;
        float smooth = 0;
        for (std::size_t i = delay; i < dry.Frames(); ++i) {
            // `out` is filled in rising order, so the earlier repeat read here is already
            // finished. It passes the smoothing again, and later repeats grow duller.
            float back = in[i - delay] + out[i - delay] * feedback;
            smooth = back * (1.0f - damping) + smooth * damping;
            out[i] = smooth;
        }
    }
    return wet;
}

}  // namespace lapinor::content
