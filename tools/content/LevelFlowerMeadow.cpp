/*
 * Paints the meadow from back to front on a single canvas, so each layer covers what lies behind
 * it: sky and clouds, three hills, the ground, then rows of flowers and grass, and the butterflies
 * last. Heights come from small functions of x that give the top edge of a layer, and noise varies
 * the colours below it. One random stream feeds the flowers and grass, so adding or moving a draw
 * changes everything planted after it.
 */
#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

struct Flower {
    Rgb petal, centre;
    int petals;
    float petalLength;  // relative to the flower's size
};

void PaintFlower(Canvas& c, Vec2 at, float size, const Flower& kind, float turn) {
    for (int k = 0; k < kind.petals; ++k) {
        // Petals share the full turn evenly: with 5 petals they stand about 1.26 radians apart,
        // starting from turn.
        float a = turn + 6.2832f * static_cast<float>(k) / static_cast<float>(kind.petals);
        Vec2 dir{std::cos(a), std::sin(a) * 0.6f};  // seen a little from above
        Vec2 tip = at + dir * (size * kind.petalLength);
        // Petals widen toward the tip, and the sine varies their brightness between 0.70 and 1.00
        // by direction so that neighbours stay distinct.
        FillStroke(c, at, tip, size * 0.18f, size * 0.34f,
                   kind.petal * (0.85f + 0.15f * std::sin(a + 1)));
    }
    // The centre comes after the petals to cover the point where they all meet.
    FillCircle(c, at, size * 0.3f, kind.centre);
    FillCircle(c, at + Vec2{-size * 0.08f, -size * 0.08f}, size * 0.12f,
               Mix(kind.centre, Hex(0xFFFFFF), 0.4f));
}

}  // namespace

// A summer meadow under a blue sky: rolling hills to a far line of trees, and in front poppies,
// daisies, cornflowers and buttercups, with a pair of butterflies.
Canvas PaintFlowerMeadow() {
    Canvas c(kLevelWidth, kLevelHeight);
    PaintSky(c, {{0.0f, Hex(0x3C7FD6)}, {0.6f, Hex(0x8CC2F0)}, {1.0f, Hex(0xD8ECF8)}}, 0, 220);
    Glow(c, {520, 30}, 220, Hex(0xFFF6D0) * 0.35f, 2.0f);
    PaintClouds(c, 5, 185, 0.5f, Hex(0xFFFFFF), Hex(0xA9BCD8), 501, 2.5f);

    // Hills, far and blue to near and green.
    struct Hill {
        float base, amplitude, scale;
        std::uint32_t key;
        Rgb colour;
    };
    const Hill hills[] = {{195, 40, 160, 502, Hex(0x7FA7A0)},
                          {215, 35, 130, 503, Hex(0x6E9E58)},
                          {238, 25, 110, 504, Hex(0x5C9A3A)}};
    for (const Hill& h : hills) {
        auto top = [&](float x) { return h.base - h.amplitude * Fbm(x / h.scale, 1.5f, 3, h.key); };
        FillBelow(c, top, [&](Vec2 p) {
            float n = Fbm(p.x / 30.0f, p.y / 12.0f, 3, h.key + 7);
            // Brightest at the crest, falling from 1.05 to 0.90 over the first 40 units below it.
            return h.colour * (0.9f + 0.2f * n) * (1.05f - 0.15f * Clamp01((p.y - top(p.x)) / 40));
        });
        // The key doubles as the hill's identity here. Planting inside the loop lets the nearest
        // hill, painted next, cover the feet of these trees.
        if (h.key == 503) {  // a row of round trees along the middle hill
            Rng trees(505);
            for (int k = 0; k < 34; ++k) {
                float x = trees.Uniform(0, 600);
                // Noise along x leaves gaps, so the trees stand in clumps rather than evenly.
                if (Fbm(x / 70.0f, 0.2f, 2, 505) < 0.42f) continue;
                float size = trees.Uniform(4, 10);
                float y = top(x) + trees.Uniform(0, 6);
                FillStroke(c, {x, y}, {x, y - size}, 1.0f, 0.8f, Hex(0x4A3A2A));
                FillEllipse(c, {x, y - size * 1.3f}, size * 0.8f, size, Hex(0x3F6E3A));
                FillEllipse(c, {x - size * 0.25f, y - size * 1.55f}, size * 0.45f, size * 0.5f,
                            Hex(0x5E9450));
            }
        }
    }
    // The meadow, lighter far away.
    FillBelow(
        c, [](float x) { return 248.0f + 6.0f * std::sin(x / 80.0f); },
        [](Vec2 p) {
            float t = Clamp01((p.y - 248) / 152);
            float n = Fbm(p.x / 50.0f, p.y / 15.0f, 4, 506);
            return Mix(Hex(0x9CC75A), Hex(0x3F8A2A), t) * (0.85f + 0.3f * n);
        });

    // Order matters: the choice below mixes kinds that are neighbours in this list.
    const Flower kinds[] = {{Hex(0xE0261E), Hex(0x221010), 5, 1.0f},
                            {Hex(0xF7F4EA), Hex(0xF2C22E), 12, 1.1f},
                            {Hex(0x4A6FE0), Hex(0x2A2F8A), 8, 1.0f},
                            {Hex(0xF7D22E), Hex(0xE0A020), 5, 0.9f},
                            {Hex(0xE86AB0), Hex(0xF7E06A), 6, 0.9f}};
    Rng rng(507);
    // Rows from the back: small, dense and many; near the front: big, with stalks and leaves.
    for (float y = 252; y < 410; y += 1.5f) {
        // Rows run on to y = 409.5, where depth is about 1.06 and size about 19, because large
        // heads stand well above their row.
        float depth = (y - 248.0f) / 152.0f;
        float size = 1.2f + 16.0f * depth * depth;
        // The first row gets 7 or 8 flowers, a row at depth 1 only 1 or 2.
        int count = static_cast<int>(1.6f + 6.0f * (1 - depth) * (1 - depth) + rng.Uniform(0, 1));
        for (int k = 0; k < count; ++k) {
            float x = rng.Uniform(-10, 610);
            float patch = Fbm(x / 90.0f, y / 40.0f, 2, 508);
            // Slow noise picks the kind for a patch and the random part blends in its neighbours:
            // patch 0.5 gives 4, 5 or 6, hence kinds 4, 0 or 1. The 5 must match the length of the
            // list, and the sum must not be negative, since % would keep the sign.
            const Flower& kind = kinds[static_cast<int>(patch * 9.0f + rng.Uniform(0, 2)) % 5];
            // Passed from about y = 322 on; smaller flowers are too tiny to show a stalk.
            if (size > 5) {
                float lean = rng.Uniform(-0.3f, 0.3f);
                Vec2 head{x, y - size * 2.5f};
                FillStroke(c, {x + lean * size * 2, y + size}, head, size * 0.1f, size * 0.08f,
                           Hex(0x2F6A22));
                FillEllipse(c, {x + size * 0.5f, y - size * 0.3f}, size * 0.5f, size * 0.15f,
                            Hex(0x3C7F2A));
                PaintFlower(c, head, size, kind, rng.Uniform(0, 6.3f));
            } else {
                PaintFlower(c, {x, y}, size, kind, rng.Uniform(0, 6.3f));
            }
        }
        // Blades of grass between the flowers.
        for (int k = 0; k < 6; ++k) {
            float x = rng.Uniform(0, 600), h = 2 + 22 * depth * rng.Uniform(0.5f, 1.0f);
            FillStroke(c, {x, y}, {x + rng.Uniform(-0.4f, 0.4f) * h, y - h}, 0.4f + depth, 0.2f,
                       Mix(Hex(0x4E9A30), Hex(0x9ACF5A), rng.Uniform(0, 1)));
        }
    }
    // Two butterflies.
    for (Vec2 b : {Vec2{380, 190}, Vec2{430, 165}}) {
        for (float side : {-1.0f, 1.0f}) {
            FillEllipse(c, b + Vec2{side * 7, -4}, 7, 6, Hex(0xF28A1E));
            FillEllipse(c, b + Vec2{side * 5, 5}, 4.5f, 4, Hex(0xE0601A));
            FillCircle(c, b + Vec2{side * 8, -6}, 1.6f, Hex(0x1A1A1A));
        }
        // Drawn after the wings, whose inner edges meet at the body's line.
        FillStroke(c, b + Vec2{0, -6}, b + Vec2{0, 7}, 1.2f, 1.0f, Hex(0x1A1A1A));
    }
    return c;
}

}  // namespace lapinor::content
