/*
 * Makes repeatable noise without stored tables: a hash gives each lattice point a value,
 * ValueNoise blends the four around a position, and Fbm sums such layers at rising frequency.
 */
#include "Noise.h"

#include <cmath>

namespace lapinor::content {

namespace {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t key) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ key * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float Fade(float t) {
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

float LatticeNoise(int x, int y, std::uint32_t key) {
    // The 24 bits kept fit a float exactly, so the result stays below 1.
    return static_cast<float>(Hash(x, y, key) >> 8) / 16777216.0f;
}

float ValueNoise(float x, float y, std::uint32_t key) {
    // A plain cast rounds toward zero; floor puts -0.3 in cell -1 with fraction 0.7.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Fade(x - fx), ty = Fade(y - fy);
    float a = LatticeNoise(ix, iy, key), b = LatticeNoise(ix + 1, iy, key);
    float c = LatticeNoise(ix, iy + 1, key), d = LatticeNoise(ix + 1, iy + 1, key);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float x, float y, int octaves, std::uint32_t key) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, key + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 together; dividing restores the 0..1 range. At least one octave is
    // needed.
    return sum / total;
}

}  // namespace lapinor::content
