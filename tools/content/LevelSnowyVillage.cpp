#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

const Rgb kSnow = Hex(0xEAF0FA);
const Rgb kSnowShade = Hex(0x9AAAD0);

// A house with a snow-laden roof, lit windows and smoke from the chimney.
void PaintHouse(Canvas& c, Vec2 base, float width, float height, Rgb wall) {
    float left = base.x - width / 2, right = base.x + width / 2, eaves = base.y - height;
    float ridge = eaves - width * 0.42f;
    // Chimney and its smoke, rising and drifting.
    float chimneyX = base.x + width * 0.22f;
    FillBox(c, {chimneyX - 4, ridge + 4}, {chimneyX + 4, eaves - width * 0.12f}, Hex(0x5A3A30));
    FillBox(c, {chimneyX - 5, ridge + 1}, {chimneyX + 5, ridge + 6}, kSnow);
    for (int k = 0; k < 10; ++k) {
        float t = static_cast<float>(k) / 10.0f;
        Vec2 puff{chimneyX + 18 * t * t * 3 + 4 * std::sin(t * 9), ridge - 6 - 60 * t};
        FillCircle(c, puff, 4 + 9 * t, Hex(0xB0B4C8), 0.3f * (1 - t));
    }
    FillBox(c, {left, eaves}, {right, base.y}, wall);
    FillBox(c, {left, eaves}, {left + width * 0.12f, base.y}, wall * 0.75f);
    // Windows with warm light spilling onto the snow.
    int windows = width > 60 ? 2 : 1;
    for (int w = 0; w < windows; ++w) {
        float wx = windows == 1 ? base.x : left + width * (0.3f + 0.4f * static_cast<float>(w));
        Vec2 centre{wx, eaves + height * 0.45f};
        Glow(c, centre + Vec2{0, height * 0.7f}, width * 0.5f, Hex(0xFFB060) * 0.25f);
        FillBox(c, centre - Vec2{7, 8}, centre + Vec2{7, 8}, Hex(0xFFD27A));
        FillBox(c, centre - Vec2{7, 1}, centre + Vec2{7, 1}, Hex(0x4A2A1A));
        FillBox(c, centre - Vec2{1, 8}, centre + Vec2{1, 8}, Hex(0x4A2A1A));
        Glow(c, centre, 20, Hex(0xFFC070) * 0.4f);
    }
    // The roof, thick with snow, hanging over the eaves.
    FillPolygon(c, {{base.x, ridge}, {right + 8, eaves + 2}, {left - 8, eaves + 2}}, Hex(0x6A3A30));
    FillShaded(
        c, left - 12, ridge - 6, right + 12, eaves + 8,
        [&](Vec2 p) {
            float roofLine = ridge + std::fabs(p.x - base.x) * (eaves - ridge) / (width / 2 + 8);
            return std::max({roofLine - 5 - p.y, p.y - roofLine - 4 - 2 * std::sin(p.x * 0.7f),
                             std::fabs(p.x - base.x) - width / 2 - 10});
        },
        [&](Vec2 p) { return p.x < base.x ? kSnowShade * 1.1f : kSnow; });
}

}  // namespace

// A mountain village on a winter night: snow on every roof and fir, windows glowing gold, a
// church on the hill, northern lights over the peaks and snow still falling.
Canvas PaintSnowyVillage() {
    Canvas c(kLevelWidth, kLevelHeight);
    PaintSky(c,
             {{0.0f, Hex(0x060A24)},
              {0.5f, Hex(0x14245A)},
              {0.85f, Hex(0x3A4A8A)},
              {1.0f, Hex(0x7A6A9A)}},
             0, 260);
    PaintStars(c, 260, 200, 1201, 0.9f);
    // Northern lights: curtains of green fading upward.
    ForArea(c, 0, 0, 600, 220, [&](int x, int y, Vec2 p) {
        float curtain = 70 + 40 * std::sin(p.x / 90) + 25 * Fbm(p.x / 60, 0.3f, 3, 1202);
        float d = p.y - curtain;
        if (d < -70 || d > 14) return;
        float rays = 0.6f + 0.4f * ValueNoise(p.x / 3.0f, 0.5f, 1203);
        float strength = d > 0 ? std::exp(-d / 4.0f) : std::exp(d / 35.0f);
        Rgb colour = Mix(Hex(0x40F0A0), Hex(0x8A50D0), Clamp01(-d / 70));
        c.AddLight(x, y, colour * (strength * rays * 0.45f));
    });
    // Peaks under snow.
    FillBelow(
        c, [](float x) { return RidgeLine(x, 215, 110, 130, 1204); },
        [](Vec2 p) {
            float n = Fbm(p.x / 12, p.y / 20, 4, 1205);
            return Mix(Hex(0x5A6A9A), Hex(0xC8D4F0), Smooth(0.35f, 0.7f, n)) *
                   (1.0f - 0.3f * Clamp01((p.y - 120) / 100));
        });
    // Snowy hills, bluer in shadow.
    for (auto [base, key] : {std::pair{250.0f, 1206u}, {290.0f, 1207u}}) {
        FillBelow(
            c, [&](float x) { return base - 30 * Fbm(x / 150, 2, 3, key); },
            [&](Vec2 p) {
                float n = Fbm(p.x / 40, p.y / 20, 3, key + 1);
                return Mix(Hex(0x7A8AC0), kSnow, 0.55f + 0.35f * n) * (base < 260 ? 0.8f : 0.95f);
            });
    }
    Rng rng(1208);
    // Firs on the hill behind the village.
    for (int k = 0; k < 26; ++k) {
        float x = rng.Uniform(0, 600), h = rng.Uniform(30, 60);
        float y = 262 + rng.Uniform(0, 12);
        PaintPine(c, {x, y}, h, Hex(0x12302A), kSnow);
    }
    // The church with its steeple.
    {
        Vec2 base{470, 268};
        FillBox(c, {base.x - 30, base.y - 38}, {base.x + 30, base.y}, Hex(0xC8B8A8));
        FillBox(c, {base.x + 14, base.y - 80}, {base.x + 30, base.y - 38}, Hex(0xC8B8A8));
        FillPolygon(
            c,
            {{base.x + 22, base.y - 118}, {base.x + 32, base.y - 80}, {base.x + 12, base.y - 80}},
            Hex(0x3A2A50));
        FillStroke(c, {base.x + 22, base.y - 118}, {base.x + 22, base.y - 128}, 1, 1,
                   Hex(0xE0C070));
        FillStroke(c, {base.x + 18, base.y - 124}, {base.x + 26, base.y - 124}, 1, 1,
                   Hex(0xE0C070));
        FillPolygon(
            c, {{base.x - 36, base.y - 36}, {base.x - 8, base.y - 58}, {base.x + 16, base.y - 36}},
            kSnow);
        FillBox(c, {base.x - 16, base.y - 28}, {base.x - 6, base.y - 12}, Hex(0xFFD27A), 1, 4);
        FillBox(c, {base.x + 18, base.y - 70}, {base.x + 26, base.y - 58}, Hex(0xFFD27A), 1, 3);
        Glow(c, {base.x - 11, base.y - 20}, 18, Hex(0xFFC070) * 0.4f);
    }
    // The village street: houses in two rows.
    PaintHouse(c, {120, 300}, 70, 40, Hex(0x8A3A2A));
    PaintHouse(c, {300, 292}, 56, 34, Hex(0x6A5A3A));
    PaintHouse(c, {560, 305}, 60, 38, Hex(0x4A5A7A));
    FillBelow(
        c, [](float x) { return 318 + 8 * std::sin(x / 90); },
        [](Vec2 p) {
            return Mix(kSnowShade, kSnow, 0.6f + 0.3f * Fbm(p.x / 30, p.y / 10, 3, 1209));
        });
    PaintHouse(c, {220, 372}, 90, 52, Hex(0x9A4A2A));
    PaintHouse(c, {420, 380}, 76, 46, Hex(0x7A6A4A));
    // A fence half buried.
    for (float x = 0; x < 130; x += 12) FillBox(c, {x, 366}, {x + 4, 386}, Hex(0x4A3A2A));
    FillBox(c, {0, 372}, {130, 375}, Hex(0x4A3A2A));
    FillBox(c, {0, 364}, {135, 368}, kSnow);
    // Big firs in the foreground corners.
    PaintPine(c, {28, 405}, 140, Hex(0x0E2A24), kSnow);
    PaintPine(c, {585, 410}, 120, Hex(0x0E2A24), kSnow);
    // Falling snow, larger and softer nearer.
    for (int k = 0; k < 700; ++k) {
        Vec2 p{rng.Uniform(0, 600), rng.Uniform(0, 400)};
        float near = rng.Uniform(0, 1);
        near = near * near;
        FillCircle(c, p, 0.6f + 2.4f * near, Hex(0xF4F8FF), 0.5f + 0.4f * near);
    }
    Vignette(c, 0.4f);
    return c;
}

}  // namespace lapinor::content
