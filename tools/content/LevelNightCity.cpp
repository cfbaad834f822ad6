#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

// One row of towers across the picture; `far` 0 is the nearest row.
void PaintSkylineRow(Canvas& c, float ground, float minHeight, float maxHeight, Rgb wall,
                     float windowSize, float lit, std::uint64_t key) {
    Rng rng(key);
    float x = rng.Uniform(-40, 0);
    while (x < kLevelWidth + 10) {
        float w = rng.Uniform(26, 64);
        float h = rng.Uniform(minHeight, maxHeight);
        if (rng.Chance(0.15f)) h *= 1.45f;  // an odd tall tower breaks the line
        float top = ground - h;
        Rgb face = wall * rng.Uniform(0.85f, 1.15f);
        FillBox(c, {x, top}, {x + w, ground + 2}, face);
        int roof = rng.Below(4);
        if (roof == 1) {  // a stepped crown
            FillBox(c, {x + w * 0.2f, top - h * 0.08f}, {x + w * 0.8f, top + 1}, face);
            FillBox(c, {x + w * 0.35f, top - h * 0.14f}, {x + w * 0.65f, top + 1}, face);
        } else if (roof == 2) {  // a spire with a warning light
            FillPolygon(c,
                        {{x + w * 0.5f, top - h * 0.3f},
                         {x + w * 0.62f, top + 1},
                         {x + w * 0.38f, top + 1}},
                        face);
            Glow(c, {x + w * 0.5f, top - h * 0.3f}, 7, Hex(0xFF3030) * 0.9f);
        } else if (roof == 3) {  // an antenna
            FillStroke(c, {x + w * 0.7f, top}, {x + w * 0.7f, top - 26}, 0.8f, 0.5f, face);
            Glow(c, {x + w * 0.7f, top - 26}, 5, Hex(0xFF5040) * 0.8f);
        }
        // Windows: some floors dark, some lit, warm and cool lamps.
        float cellW = windowSize * 1.8f, cellH = windowSize * 2.2f;
        Rgb warm = Hex(0xFFD27A), cool = Hex(0xA8D8FF);
        float floorLit = rng.Uniform(0.3f, 1.0f) * lit;
        for (float wy = top + cellH * 0.6f; wy < ground - cellH; wy += cellH) {
            bool floorOn = rng.Chance(0.85f);
            for (float wx = x + cellW * 0.5f; wx < x + w - cellW * 0.6f; wx += cellW) {
                if (!floorOn || !rng.Chance(floorLit)) {
                    FillBox(c, {wx, wy}, {wx + windowSize, wy + windowSize * 1.3f}, face * 1.25f);
                    continue;
                }
                Rgb lamp = rng.Chance(0.8f) ? warm : cool;
                lamp = lamp * rng.Uniform(0.6f, 1.0f);
                FillBox(c, {wx, wy}, {wx + windowSize, wy + windowSize * 1.3f}, lamp);
            }
        }
        x += w + rng.Uniform(-6, 4);
    }
}

}  // namespace

// A city by night across a river: the moon above the towers, thousands of lit windows, and
// their light running down the water.
Canvas PaintNightCity() {
    Canvas c(kLevelWidth, kLevelHeight);
    const float shoreline = 318.0f;
    PaintSky(c,
             {{0.0f, Hex(0x03061A)},
              {0.45f, Hex(0x0E1740)},
              {0.8f, Hex(0x2B2656)},
              {1.0f, Hex(0x5A3A66)}},
             0, shoreline);
    PaintStars(c, 220, 230, 201, 0.8f);
    const Vec2 moon{468.0f, 78.0f};
    Glow(c, moon, 150, Hex(0x6A78B0) * 0.35f, 2.0f);
    FillShaded(
        c, moon.x - 30, moon.y - 30, moon.x + 30, moon.y + 30,
        [&](Vec2 p) { return CircleDist(p, moon, 27.0f); },
        [&](Vec2 p) {
            float n = Fbm(p.x / 9.0f, p.y / 9.0f, 4, 202);
            Rgb surface = Mix(Hex(0xC9CCD6), Hex(0xF4F1E4), n);
            float limb = Length(p - moon) / 27.0f;
            return surface * (1.0f - 0.25f * limb * limb * limb);
        });
    for (Vec2 crater : {Vec2{-8, -6}, Vec2{9, 7}, Vec2{4, -13}, Vec2{-12, 10}}) {
        FillCircle(c, moon + crater, 4.0f, Hex(0xA8ABB8), 0.45f);
    }
    PaintClouds(c, 100, 210, 0.25f, Hex(0x4A4C7A), Hex(0x1C1E40), 203, 5.0f);

    // Haze of city light behind the towers.
    for (int y = 150; y < static_cast<int>(shoreline); ++y) {
        float t = (static_cast<float>(y) - 150.0f) / (shoreline - 150.0f);
        for (int x = 0; x < kLevelWidth; ++x) c.AddLight(x, y, Hex(0x7A4A50) * (t * t * 0.35f));
    }
    PaintSkylineRow(c, shoreline - 14, 60, 130, Hex(0x262C52), 2.0f, 0.25f, 204);
    PaintSkylineRow(c, shoreline - 6, 50, 150, Hex(0x171C3A), 2.6f, 0.4f, 205);
    PaintSkylineRow(c, shoreline, 30, 110, Hex(0x0B0E20), 3.4f, 0.5f, 206);
    // The embankment with its lamps.
    FillBox(c, {0, shoreline}, {kLevelWidth, shoreline + 5}, Hex(0x07080F));
    for (float x = 12; x < kLevelWidth; x += 38) {
        FillStroke(c, {x, shoreline}, {x, shoreline - 12}, 0.7f, 0.6f, Hex(0x07080F));
        Glow(c, {x, shoreline - 13}, 12, Hex(0xFFC870) * 0.9f, 2.2f);
    }

    // The river: the city upside down, each row of water shifted by its own ripple and the
    // light smeared downward into long trembling streaks.
    Canvas above = c;
    for (int y = static_cast<int>(shoreline) + 5; y < kLevelHeight; ++y) {
        float depth = (static_cast<float>(y) - shoreline) / (kLevelHeight - shoreline);
        float fy = static_cast<float>(y);
        for (int x = 0; x < kLevelWidth; ++x) {
            float fx = static_cast<float>(x);
            float wave = ValueNoise(fx / 90.0f, fy / 1.6f, 207) - 0.5f;
            int sx = std::clamp(x + static_cast<int>(wave * (4 + 16 * depth)), 0, kLevelWidth - 1);
            Rgb sum;
            for (int k = 0; k < 6; ++k) {
                int sy = std::clamp(static_cast<int>(2 * shoreline - fy) - k * 2, 0,
                                    static_cast<int>(shoreline) - 1);
                sum = sum + above.At(sx, sy);
            }
            float calm = 0.75f + 0.25f * ValueNoise(fx / 40.0f, fy / 3.0f, 208);
            c.At(x, y) = Mix(sum * (0.115f * (1.0f - 0.35f * depth) * calm), Hex(0x060A1C), 0.15f);
        }
    }
    // Each lamp on the embankment throws a broken column of light across the water.
    for (float lamp = 12; lamp < kLevelWidth; lamp += 38) {
        ForArea(c, lamp - 12, shoreline + 5, lamp + 12, kLevelHeight, [&](int x, int y, Vec2 p) {
            float depth = (p.y - shoreline) / (kLevelHeight - shoreline);
            float dx = (p.x - lamp) / (2.0f + 6.0f * depth);
            float broken = Smooth(0.45f, 0.7f, ValueNoise(p.x / 6.0f, p.y / 1.5f, 209));
            c.AddLight(x, y, Hex(0xFFC870) * (0.5f * std::exp(-dx * dx) * broken * (1 - depth)));
        });
    }
    Vignette(c, 0.3f);
    return c;
}

}  // namespace lapinor::content
