#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

// A camel with its rider walking right, feet on `ground`, `size` its height.
void PaintCamel(Canvas& c, Vec2 ground, float size, float stride, Rgb colour) {
    float s = size / 40.0f;
    auto at = [&](float x, float y) { return Vec2{ground.x + x * s, ground.y - y * s}; };
    for (float leg : {-11.0f, -6.0f, 7.0f, 12.0f}) {
        float swing = (leg < 0 ? 1 : -1) * stride * (std::fmod(leg + 20, 10) < 5 ? 1 : -1);
        FillStroke(c, at(leg, 22), at(leg + swing, 0), 1.6f * s, 1.0f * s, colour);
    }
    FillEllipse(c, at(0, 26), 15 * s, 7 * s, colour);
    FillEllipse(c, at(-2, 32), 7 * s, 6 * s, colour);                     // hump
    FillStroke(c, at(13, 27), at(20, 38), 3.2f * s, 2.2f * s, colour);    // neck
    FillEllipse(c, at(22, 38), 4.5f * s, 2.5f * s, colour);               // head
    FillStroke(c, at(-15, 27), at(-18, 18), 0.8f * s, 0.5f * s, colour);  // tail
    // The rider, robed, with a head cloth.
    FillPolygon(c, {at(-6, 33), at(2, 33), at(0, 45), at(-4, 45)}, colour);
    FillCircle(c, at(-2, 48), 2.6f * s, colour);
}

}  // namespace

// A caravan crossing the dunes in the late afternoon: camels in silhouette on a crest, long
// shadows, rippled sand glowing on the sunny faces, and the outline of pyramids far away.
Canvas PaintDesertCaravan() {
    Canvas c(kLevelWidth, kLevelHeight);
    const float horizon = 230;
    const std::vector<Stop> sky = {{0.0f, Hex(0x2A5AA8)},
                                   {0.55f, Hex(0x8AB4D8)},
                                   {0.85f, Hex(0xF2D2A0)},
                                   {1.0f, Hex(0xF8C888)}};
    PaintSky(c, sky, 0, horizon + 40);
    const Vec2 sun{110, 150};
    Glow(c, sun, 300, Hex(0xFFC880) * 0.32f, 2.4f);
    Glow(c, sun, 60, Hex(0xFFF0C0) * 0.3f, 1.5f);
    FillCircle(c, sun, 22, Hex(0xFFF4D8));
    PaintClouds(c, 40, 120, 0.2f, Hex(0xFFF0D8), Hex(0xC8A890), 1001, 6.0f);
    // Pyramids on the horizon, pale with distance.
    for (auto [x, w] : {std::pair{430.0f, 46.0f}, {490.0f, 30.0f}}) {
        FillPolygon(c, {{x, horizon - w * 0.8f}, {x + w, horizon + 2}, {x - w, horizon + 2}},
                    Hex(0xD8B890));
        FillPolygon(c,
                    {{x, horizon - w * 0.8f}, {x + w, horizon + 2}, {x + w * 0.15f, horizon + 2}},
                    Hex(0xC09A78));
    }

    // Dunes: each crest is a smooth line; faces toward the sun (left) are bright, the lee dark.
    struct Dune {
        float base, amplitude, wavelength, phase;
        Rgb light, shadow;
        float haze;
    };
    const Dune dunes[] = {
        {232, 18, 170, 0.3f, Hex(0xF2C48A), Hex(0xC88A5A), 0.5f},
        {268, 40, 260, 1.7f, Hex(0xF0B070), Hex(0xB0683A), 0.25f},
        {320, 50, 330, 4.1f, Hex(0xF2A860), Hex(0x9A5228), 0.1f},
        {372, 34, 240, 2.6f, Hex(0xF4B068), Hex(0x8A4A22), 0.0f},
    };
    for (const Dune& d : dunes) {
        auto crest = [&](float x) {
            float w = std::sin(x / d.wavelength * 6.283f + d.phase);
            return d.base - d.amplitude * (0.6f + 0.4f * w * std::fabs(w)) -
                   8 * Fbm(x / 90, d.phase, 3, 1002);
        };
        FillBelow(c, crest, [&](Vec2 p) {
            float top = crest(p.x);
            float slope = crest(p.x + 1.5f) - crest(p.x - 1.5f);  // > 0: sand falls to the right
            float sunny = Clamp01(0.5f + slope * 0.8f);
            float below = Clamp01((p.y - top) / 60);
            sunny = Mix(Rgb{sunny, 0, 0}, Rgb{0.55f, 0, 0}, below).r;
            float ripple = 0.93f + 0.07f * std::sin((p.y * 1.4f + p.x * 0.25f) +
                                                    5 * Fbm(p.x / 30, p.y / 15, 3, 1003));
            Rgb sand = Mix(d.shadow, d.light, sunny) * ripple;
            return Mix(sand, GradientAt(sky, 0.9f), d.haze);
        });
    }
    // The caravan along the middle crest, and its long shadows thrown right.
    Rng rng(1004);
    const Rgb dark = Hex(0x2A160E);
    auto crest3 = [&](float x) {
        const Dune& d = dunes[2];
        float w = std::sin(x / d.wavelength * 6.283f + d.phase);
        return d.base - d.amplitude * (0.6f + 0.4f * w * std::fabs(w)) -
               8 * Fbm(x / 90, d.phase, 3, 1002);
    };
    for (int k = 0; k < 5; ++k) {
        float x = 170.0f + static_cast<float>(k) * 52.0f;
        Vec2 ground{x, crest3(x) + 1};
        FillPolygon(c,
                    {ground + Vec2{-10, 0}, ground + Vec2{10, 0}, ground + Vec2{70, 14},
                     ground + Vec2{50, 16}},
                    dark, 0.25f);
        PaintCamel(c, ground, 34, rng.Uniform(-3, 3), dark);
    }
    // Heat shimmer on the far sand.
    for (int y = static_cast<int>(horizon) - 4; y < static_cast<int>(horizon) + 6; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) c.AddLight(x, y, Hex(0xFFE0B0) * 0.05f);
    }
    Vignette(c, 0.3f);
    return c;
}

}  // namespace lapinor::content
