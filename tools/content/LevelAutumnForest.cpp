#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

const Rgb kLeaves[] = {Hex(0xE8761E), Hex(0xC93A1A), Hex(0xF2B02E), Hex(0xA8321C), Hex(0xE89A2A)};

// A tree: a trunk with a few limbs and a crown of leaf clusters. `near` 0 (far, pale in the
// mist) … 1 (close, dark and saturated).
void PaintTree(Canvas& c, Rng& rng, float x, float ground, float height, float near, Rgb mist) {
    float width = height * 0.035f;
    Rgb bark = Mix(mist, Hex(0x2A1C14), 0.25f + 0.75f * near);
    FillStroke(c, {x, ground}, {x + rng.Uniform(-5, 5), ground - height}, width, width * 0.35f,
               bark);
    for (int k = 0; k < 4; ++k) {
        float at = ground - height * rng.Uniform(0.45f, 0.85f);
        float side = k % 2 ? 1.0f : -1.0f;
        FillStroke(c, {x, at}, {x + side * height * 0.22f, at - height * 0.18f}, width * 0.4f,
                   width * 0.15f, bark);
    }
    int clusters = static_cast<int>(18 + 30 * near);
    for (int k = 0; k < clusters; ++k) {
        float a = rng.Uniform(0, 6.283f), d = rng.Uniform(0, 1);
        Vec2 p{x + std::cos(a) * d * height * 0.3f,
               ground - height * 0.78f + std::sin(a) * d * height * 0.22f};
        float r = height * rng.Uniform(0.05f, 0.1f);
        Rgb leaf = kLeaves[rng.Below(5)];
        // Sunlit from the upper right, shaded below.
        float light = 0.75f + 0.35f * Clamp01((x - p.x) * -0.01f +
                                              (ground - height * 0.78f - p.y) * 0.01f + 0.3f);
        FillCircle(c, p, r, Mix(mist, leaf * light, 0.35f + 0.65f * near));
        FillCircle(c, p + Vec2{r * 0.25f, -r * 0.3f}, r * 0.5f,
                   Mix(mist, Mix(leaf, Hex(0xFFE08A), 0.3f), 0.35f + 0.65f * near));
    }
}

}  // namespace

// An autumn wood on a misty morning: trees in rows that fade into the haze, a path carpeted with
// leaves, and low sun breaking through in shafts.
Canvas PaintAutumnForest() {
    Canvas c(kLevelWidth, kLevelHeight);
    const Rgb mist = Hex(0xEFD3A2);
    PaintSky(c, {{0.0f, Hex(0xF6E2B8)}, {0.5f, mist}, {1.0f, Hex(0xD9A66A)}}, 0, kLevelHeight);
    Glow(c, {430, 120}, 260, Hex(0xFFF0C0) * 0.5f, 2.0f);

    Rng rng(701);
    struct Row {
        float ground, height, near;
        int count;
    };
    const Row rows[] = {{250, 120, 0.0f, 14}, {275, 170, 0.3f, 10}, {310, 240, 0.6f, 7}};
    for (const Row& row : rows) {
        // The ground of this row, then its trees.
        FillBelow(
            c, [&](float x) { return row.ground - 4.0f * std::sin(x / 50.0f + row.near * 5); },
            [&](Vec2 p) {
                return Mix(mist, Hex(0x8A4A22), 0.2f + 0.6f * row.near) *
                       (0.9f + 0.15f * Fbm(p.x / 20, p.y / 8, 3, 702));
            });
        for (int k = 0; k < row.count; ++k) {
            float x = (static_cast<float>(k) + rng.Uniform(0.1f, 0.9f)) * 600.0f /
                      static_cast<float>(row.count);
            if (row.near > 0.5f && x > 230 && x < 370) continue;  // keep the path clear
            PaintTree(c, rng, x, row.ground + rng.Uniform(0, 8),
                      row.height * rng.Uniform(0.8f, 1.15f), row.near, mist);
        }
    }
    // The forest floor and the path winding off into the trees.
    FillBelow(
        c, [](float) { return 330.0f; },
        [](Vec2 p) {
            float n = Fbm(p.x / 15, p.y / 6, 4, 703);
            return Mix(Hex(0x8C3E1A), Hex(0xC8702A), n);
        });
    FillPolygon(c, {{280, 300}, {320, 300}, {450, 400}, {150, 400}}, Hex(0xB08A5A), 0.8f);
    // Fallen leaves on everything near.
    for (int k = 0; k < 1400; ++k) {
        Vec2 p{rng.Uniform(0, 600), rng.Uniform(300, 400)};
        float s = 1.0f + 4.5f * (p.y - 300) / 100;
        FillEllipse(c, p, s, s * 0.55f, kLeaves[rng.Below(5)] * rng.Uniform(0.7f, 1.1f));
    }
    // Near trunks framing the view.
    for (float x : {40.0f, 560.0f, 120.0f}) {
        float w = x == 120.0f ? 9.0f : 16.0f;
        FillShaded(
            c, x - w - 2, 0, x + w + 2, 400,
            [&](Vec2 p) { return std::fabs(p.x - x - 3 * std::sin(p.y / 60)) - w; },
            [&](Vec2 p) {
                float u = (p.x - x) / w;
                float ridges =
                    0.8f + 0.2f * std::sin(p.x * 1.3f + 6 * Fbm(p.x / 6, p.y / 40, 3, 704));
                return Hex(0x3A2818) * (0.7f + 0.5f * Clamp01(0.5f + 0.5f * u)) * ridges;
            });
    }
    // Shafts of sun through the canopy, and leaves drifting in them.
    for (int k = 0; k < 6; ++k) {
        float x0 = 330.0f + static_cast<float>(k) * 45.0f, w = rng.Uniform(8, 22);
        ForArea(c, 0, 0, 600, 400, [&](int x, int y, Vec2 p) {
            float d = (p.x - x0 + 0.55f * p.y) / w;
            c.AddLight(x, y, Hex(0xFFE6A8) * (0.12f * std::exp(-d * d) * (1.0f - p.y / 500.0f)));
        });
    }
    for (int k = 0; k < 40; ++k) {
        Vec2 p{rng.Uniform(0, 600), rng.Uniform(20, 300)};
        FillEllipse(c, p, 3.5f, 1.8f, kLeaves[rng.Below(5)]);
    }
    Vignette(c, 0.35f);
    return c;
}

}  // namespace lapinor::content
