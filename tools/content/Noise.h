#pragma once

#include <cstdint>

namespace lapinor::content {

// A small generator with a fixed start value per use, so every run paints the same picture.
class Rng {
  public:
    explicit Rng(std::uint64_t start) : state_(start) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(float p) { return Uniform(0, 1) < p; }

  private:
    std::uint64_t state_;
};

// Smooth value noise in 0..1 with features about one unit apart; `key` picks one of many
// unrelated noise fields.
float ValueNoise(float x, float y, std::uint32_t key);
// Several octaves of value noise, each half the size and weight of the one before; 0..1.
float Fbm(float x, float y, int octaves, std::uint32_t key);
// Noise in 0..1 per integer lattice point, for scattering things on a grid.
float LatticeNoise(int x, int y, std::uint32_t key);

}  // namespace lapinor::content
