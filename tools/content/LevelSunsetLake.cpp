#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

// Evening over a mountain lake: the sun sinks behind the ridges, the sky burns from violet to
// gold, and the still water gives it all back with a trembling path of light.
Canvas PaintSunsetLake() {
    Canvas c(kLevelWidth, kLevelHeight);
    const float horizon = 262.0f;
    const Vec2 sun{392.0f, 226.0f};
    const std::vector<Stop> sky = {{0.0f, Hex(0x1A1C4A)},
                                   {0.3f, Hex(0x4B3478)},
                                   {0.58f, Hex(0xC0567A)},
                                   {0.8f, Hex(0xF28C4E)},
                                   {1.0f, Hex(0xFFD68A)}};
    PaintSky(c, sky, 0, horizon);
    Glow(c, sun, 260.0f, Hex(0xFF9A50) * 0.45f, 2.2f);
    Glow(c, sun, 70.0f, Hex(0xFFE2A0) * 0.6f, 1.6f);
    PaintStars(c, 40, 80, 101, 0.5f);
    PaintClouds(c, 30, 190, 0.42f, Hex(0xFFB070), Hex(0x5A3A6E), 102, 4.0f);
    FillCircle(c, sun, 24.0f, Hex(0xFFF2C8));

    // Three ranges, paler and pinker with distance.
    struct Range {
        float base, amplitude, scale;
        std::uint32_t key;
        Rgb colour;
        float haze;
    };
    const Range ranges[] = {
        {232, 95, 150, 103, Hex(0x7A4A82), 0.55f},
        {250, 70, 110, 104, Hex(0x4A2F5E), 0.3f},
        {262, 38, 70, 105, Hex(0x241A33), 0.08f},
    };
    for (const Range& r : ranges) {
        auto top = [&](float x) { return RidgeLine(x, r.base, r.amplitude, r.scale, r.key); };
        FillBelow(c, top, [&](Vec2 p) {
            float t = top(p.x);
            float slope = top(p.x + 2.0f) - top(p.x - 2.0f);
            // Faces turned to the sun (on the right) catch a warm rim.
            float lit = Clamp01(-slope * 0.25f) * Clamp01(1.0f - (p.y - t) / 40.0f);
            // Slanting strata and gullies rather than noise, so the slopes read as rock.
            float grain = Fbm(p.x / 26.0f + p.y / 45.0f, p.y / 9.0f, 4, r.key + 50u);
            Rgb body = r.colour * (0.9f + 0.2f * grain);
            body = Mix(body, Hex(0xF29A6A), lit * 0.45f * (1.0f - r.haze));
            return Mix(body, GradientAt(sky, 0.85f), r.haze * Clamp01((p.y - t) / 80.0f + 0.5f));
        });
    }

    // The lake mirrors what stands above it, broken by ripples that grow toward the viewer.
    Canvas above = c;
    for (int y = static_cast<int>(horizon); y < kLevelHeight; ++y) {
        float depth = (static_cast<float>(y) - horizon) / (kLevelHeight - horizon);
        for (int x = 0; x < kLevelWidth; ++x) {
            float fx = static_cast<float>(x);
            float wave =
                ValueNoise(fx / (40.0f + 60.0f * depth), static_cast<float>(y) / 2.5f, 106);
            int sx =
                std::clamp(x + static_cast<int>((wave - 0.5f) * 14.0f * depth), 0, kLevelWidth - 1);
            int sy = std::clamp(static_cast<int>(2 * horizon - static_cast<float>(y) - 1 +
                                                 (wave - 0.5f) * 6.0f * depth),
                                0, static_cast<int>(horizon) - 1);
            Rgb mirrored = above.At(sx, sy) * (0.78f - 0.2f * depth);
            mirrored = Mix(mirrored, Hex(0x1C2550), 0.25f + 0.35f * depth);
            // The path of the sun: glints on the wave crests under it.
            float path = std::exp(-std::pow((fx - sun.x) / (18.0f + 90.0f * depth), 2.0f));
            float glint = Smooth(0.62f, 0.8f, wave) * path;
            c.At(x, y) = mirrored + Hex(0xFFD89A) * (glint * 0.9f);
        }
    }
    // A thin bright line where water meets land.
    for (int x = 0; x < kLevelWidth; ++x) {
        c.Blend(x, static_cast<int>(horizon), Hex(0xF6B07A), 0.35f);
    }

    // The near shore on the left with its pines, in silhouette against the glow.
    const Rgb dark = Hex(0x120D1A);
    auto shore = [](float x) {
        return 318.0f + 0.0022f * x * x + 10.0f * std::sin(x / 37.0f) - 0.0f;
    };
    FillBelow(
        c, [&](float x) { return x < 260 ? shore(x) : 999.0f; }, [&](Vec2) { return dark; });
    Rng rng(107);
    for (int i = 0; i < 16; ++i) {
        float x = rng.Uniform(0, 230);
        PaintPine(c, {x, shore(x) + 4}, rng.Uniform(60, 120) * (1.0f - x / 400.0f), dark,
                  Hex(0x3A2438));
    }
    // Reeds on the right bank.
    for (int i = 0; i < 70; ++i) {
        float x = rng.Uniform(470, 600);
        float h = rng.Uniform(20, 60);
        float lean = rng.Uniform(-6, 6);
        FillStroke(c, {x, 402}, {x + lean, 400 - h}, 1.1f, 0.3f, dark);
        if (rng.Chance(0.3f)) FillEllipse(c, {x + lean, 400 - h + 6}, 1.8f, 6.0f, dark);
    }
    // Birds heading home.
    for (int i = 0; i < 7; ++i) {
        Vec2 b{250.0f + rng.Uniform(-60, 90), 90.0f + rng.Uniform(-30, 40)};
        float s = rng.Uniform(4, 8);
        FillStroke(c, b, b + Vec2{-s, -s * 0.5f}, 0.8f, 0.4f, dark);
        FillStroke(c, b, b + Vec2{s, -s * 0.5f}, 0.8f, 0.4f, dark);
    }
    Vignette(c, 0.35f);
    return c;
}

}  // namespace lapinor::content
