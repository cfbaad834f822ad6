#pragma once

#include <cstdint>
#include <vector>

#include "Noise.h"
#include "Sound.h"

namespace lapinor::content {

using Mono = std::vector<float>;

float MidiToHz(float note);

// A state-variable filter whose cutoff may change every sample.
class Filter {
  public:
    struct Out {
        float low, band, high;
    };
    Out Run(float input, float cutoffHz, float resonance);

  private:
    float s1_ = 0, s2_ = 0;
};

// Band-limited oscillators stepping a phase in cycles (0..1).
float SawWave(float phase, float step);
float SquareWave(float phase, float step, float width = 0.5f);
float Sine(float phase);

// Voices: each renders one note of `seconds` held length into a mono buffer (including its
// release) at `velocity` 0..1.
Mono ElectricPiano(float hz, float seconds, float velocity);
Mono Bell(float hz, float seconds, float velocity);
Mono Pad(float hz, float seconds, float velocity, float brightness);
Mono Lead(float hz, float seconds, float velocity, float brightness);
Mono Pluck(float hz, float seconds, float velocity, std::uint64_t noiseKey);
Mono Bass(float hz, float seconds, float velocity, float brightness);
Mono Kick(float velocity);
Mono Snare(float velocity, std::uint64_t noiseKey);
Mono HiHat(float velocity, float decaySeconds, std::uint64_t noiseKey);
Mono Clap(float velocity, std::uint64_t noiseKey);
Mono Shaker(float velocity, std::uint64_t noiseKey);

// Adds a mono voice at `frame`, panned from -1 (left) to 1 (right) at equal power.
void MixInto(Sound& target, const Mono& voice, std::size_t frame, float gain, float pan);
void MixInto(Sound& target, const Sound& source, float gain);

// A room of parallel damped combs and serial all-passes; returns only the reflections.
Sound Reverb(const Sound& dry, float roomSize, float damping);

// A feedback echo, the right side a little later than the left.
Sound Echo(const Sound& dry, double delaySeconds, float feedback, float damping);

}  // namespace lapinor::content
