#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lapinor::content {

// A colour with components from 0 to 1; painting mixes in floating point and rounds once at the
// end, so layered glazes and glows do not band.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

constexpr Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
constexpr Rgb operator*(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
constexpr Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
constexpr Rgb Mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * t;
}

// 0xRRGGBB, the way painters write colours down.
constexpr Rgb Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f};
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Smooth(float edge0, float edge1, float v) {
    float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Colour stops along 0..1, for skies, water and palettes.
struct Stop {
    float at;
    Rgb colour;
};
template <std::size_t N>
Rgb Gradient(const Stop (&stops)[N], float t) {
    if (t <= stops[0].at) return stops[0].colour;
    for (std::size_t i = 1; i < N; ++i) {
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / span);
        }
    }
    return stops[N - 1].colour;
}

class Canvas {
  public:
    Canvas(int width, int height, Rgb fill = {})
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Rgb& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    void Blend(int x, int y, Rgb colour, float alpha) {
        if (!Inside(x, y) || alpha <= 0) return;
        Rgb& p = At(x, y);
        p = Mix(p, colour, std::min(alpha, 1.0f));
    }
    // Light adds up: glows, stars, lamp beams.
    void AddLight(int x, int y, Rgb light) {
        if (!Inside(x, y)) return;
        At(x, y) = At(x, y) + light;
    }

    // 8-bit RGB rows, top row first, for the picture writers.
    std::vector<std::uint8_t> ToBytes() const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(pixels_.size() * 3);
        for (const Rgb& p : pixels_) {
            for (float c : {p.r, p.g, p.b}) {
                bytes.push_back(static_cast<std::uint8_t>(std::lround(Clamp01(c) * 255.0f)));
            }
        }
        return bytes;
    }

    // Averages factor × factor blocks: pictures painted large come out smooth.
    Canvas Shrunk(int factor) const {
        Canvas out(width_ / factor, height_ / factor);
        float weight = 1.0f / static_cast<float>(factor * factor);
        for (int y = 0; y < out.height_; ++y) {
            for (int x = 0; x < out.width_; ++x) {
                Rgb sum;
                for (int dy = 0; dy < factor; ++dy) {
                    for (int dx = 0; dx < factor; ++dx)
                        sum = sum + At(x * factor + dx, y * factor + dy);
                }
                out.At(x, y) = sum * weight;
            }
        }
        return out;
    }

  private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace lapinor::content
