/*
 * Paints a landscape from back to front: sky and clouds, hills, fields, a river, then balloons and
 * birds, with later layers covering earlier ones. One pale blue, mixed in more strongly for things
 * farther off, ties land and balloons to the sky. A balloon's outline comes from a single width
 * profile, which decides both where paint goes and how the panels and shading bend over it. Noise
 * and clouds take fixed seeds, and no random generator is used.
 */
#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

// Half the width of a balloon's envelope at height t (0 the crown, 1 the mouth), in radii: a
// round top narrowing to the mouth.
float EnvelopeHalfWidth(float t) {
    // The two curves meet at t = 0.55, where both give 1. The lower one eases to 0.2875 at the
    // mouth (1 - 0.75 * 0.95); max keeps rounding from handing sqrt a negative.
    if (t < 0.55f) {
        float a = (t - 0.55f) / 0.55f;  // -1 at the crown
        return std::sqrt(std::max(0.0f, 1.0f - a * a));
    }
    float s = (t - 0.55f) / 0.45f;
    return 1.0f - 0.75f * s * s * (3 - 2 * s) * 0.95f;
}

struct Balloon {
    Vec2 crown;
    float radius;
    Rgb a, b;
    // Panels across the visible half, not the whole way round.
    int gores;
    // 0 keeps the balloon's own colours, 1 would turn them wholly into the sky colour.
    float haze;
};

void PaintBalloon(Canvas& c, const Balloon& balloon, Rgb sky) {
    const float height = balloon.radius * 2.4f;
    const Vec2 top = balloon.crown;
    auto dist = [&](Vec2 p) {
        float t = std::clamp((p.y - top.y) / height, 0.0f, 1.0f);
        float half = EnvelopeHalfWidth(t) * balloon.radius;
        // Negative inside. The sideways part is measured along the row, not at right angles to the
        // outline.
        return std::max({std::fabs(p.x - top.x) - half, top.y - p.y, p.y - top.y - height});
    };
    FillShaded(c, top.x - balloon.radius, top.y, top.x + balloon.radius, top.y + height, dist,
               [&](Vec2 p) {
                   float t = (p.y - top.y) / height;
                   // The crown has no width, so a minimum of 1 avoids dividing by zero there; the
                   // clamp on u then keeps asin and sqrt in range for points just outside the
                   // outline.
                   float half = std::max(1.0f, EnvelopeHalfWidth(t) * balloon.radius);
                   float u = std::clamp((p.x - top.x) / half, -1.0f, 1.0f);
                   // Gores: panels running from crown to mouth, evenly spaced round the balloon.
                   float around = std::asin(u) / 3.14159f + 0.5f;
                   // Equal angles look narrower toward the rim: with 12 gores, a panel next to the
                   // centre spans about 0.26 of the half-width and the outermost about 0.03.
                   int gore = static_cast<int>(around * static_cast<float>(balloon.gores));
                   Rgb paint = gore % 2 ? balloon.a : balloon.b;
                   if (t > 0.3f && t < 0.38f) paint = Hex(0xF6F0E0);  // a band round the belly
                   float seam = std::fabs(around * static_cast<float>(balloon.gores) -
                                          std::round(around * static_cast<float>(balloon.gores)));
                   // Light comes from the left: at the crown's height, u = -0.5 gives a shade of
                   // about 1.08 and u = 0.5 about 0.79.
                   float shade = 0.45f +
                                 0.75f * Clamp01(std::sqrt(1 - u * u) * (0.75f - 0.45f * u)) -
                                 0.15f * t;
                   Rgb col = paint * shade * (seam < 0.06f ? 0.8f : 1.0f);
                   return Mix(col, sky, balloon.haze);
               });
    // Ropes and basket.
    Vec2 mouthL{top.x - balloon.radius * 0.24f, top.y + height},
        mouthR{top.x + balloon.radius * 0.24f, top.y + height};
    float bw = balloon.radius * 0.22f, drop = balloon.radius * 0.45f;
    Vec2 basketTop{top.x, top.y + height + drop};
    Rgb rope = Mix(Hex(0x3A2A1A), sky, balloon.haze);
    FillStroke(c, mouthL, basketTop + Vec2{-bw, 0}, 0.6f, 0.6f, rope);
    FillStroke(c, mouthR, basketTop + Vec2{bw, 0}, 0.6f, 0.6f, rope);
    FillBox(c, basketTop + Vec2{-bw, 0}, basketTop + Vec2{bw, bw * 1.2f},
            Mix(Hex(0x8A5A2A), sky, balloon.haze), 1.0f, bw * 0.15f);
}

}  // namespace

// Hot-air balloons rising over a patchwork valley on a clear morning, the near ones large and
// bright, the far ones small in the haze.
Canvas PaintBalloons() {
    Canvas c(kLevelWidth, kLevelHeight);
    const Rgb haze = Hex(0xCFE4F2);
    PaintSky(c, {{0.0f, Hex(0x2F78D0)}, {0.7f, Hex(0x9CCBF0)}, {1.0f, haze}}, 0, 300);
    PaintClouds(c, 150, 290, 0.35f, Hex(0xFFFFFF), Hex(0xB8C8DC), 901, 3.0f);

    // The valley: far blue hills, then fields in a patchwork getting larger toward us.
    FillBelow(
        c, [](float x) { return RidgeLine(x, 300, 35, 120, 902); },
        [&](Vec2 p) {
            return Mix(Hex(0x7A9AB0), haze, 0.35f) *
                   (0.95f + 0.1f * Fbm(p.x / 20, p.y / 20, 3, 903));
        });
    const Rgb fields[] = {Hex(0x7FAF3A), Hex(0xC9B84A), Hex(0x5E9A3A),
                          Hex(0xA8C860), Hex(0x8A7A3A), Hex(0x4E8A40)};
    ForArea(c, 0, 300, 600, 400, [&](int x, int y, Vec2 p) {
        float top = 318 + 6 * std::sin(p.x / 70);
        if (p.y < top) return;
        float depth = (p.y - top) / (400 - top);
        // Columns fan out from x = 300, from 10 pixels wide at the far edge to 50 at the bottom
        // (40 * 1.25), while the logarithm makes the rows taller toward us.
        float scale = 0.25f + depth;  // perspective: rows widen toward us
        float fx = (p.x - 300) / (40 * scale) + 300, fy = std::log(1 + depth * 6) * 5;
        int ix = static_cast<int>(std::floor(fx / 1.0f + 0.3f * std::floor(fy))),
            iy = static_cast<int>(std::floor(fy));
        // The 6 is the number of entries in fields; change both together.
        Rgb field = fields[static_cast<int>(LatticeNoise(ix, iy, 904) * 6)];
        float rows = 0.9f + 0.1f * std::sin(fx * 20);
        float hedge = std::min(fx - std::floor(fx), fy - std::floor(fy));
        Rgb col = hedge < 0.04f + 0.02f * (1 - depth) ? Hex(0x2F5A2A) : field * rows;
        c.At(x, y) = Mix(col, haze, 0.45f * (1 - depth));
    });
    // A river winding through the fields.
    FillShaded(
        c, 0, 318, 600, 400,
        [](Vec2 p) {
            // Half the river's width grows from 1 at y = 318 to about 11 at the bottom, while its
            // course drifts 1.2 left for each pixel down.
            return std::fabs(p.x - 320 - 60 * std::sin(p.y / 18) + (p.y - 318) * 1.2f) -
                   (1 + (p.y - 318) * 0.12f);
        },
        [&](Vec2 p) { return Mix(Hex(0x5A8AC0), haze, 0.3f * (1 - (p.y - 318) / 82)); });

    const Balloon balloons[] = {
        {{500, 230}, 9, Hex(0xE0402A), Hex(0xF2C23A), 8, 0.45f},
        {{80, 200}, 12, Hex(0x3A6AD8), Hex(0xF6F0E0), 8, 0.4f},
        {{360, 150}, 16, Hex(0x2A9A5A), Hex(0xF2C23A), 10, 0.3f},
        {{200, 60}, 30, Hex(0x8A2AB0), Hex(0xF28A2A), 12, 0.12f},
        {{430, 40}, 46, Hex(0xD8282A), Hex(0xF6E6A0), 12, 0.0f},
        {{90, 250}, 22, Hex(0x1A8AB0), Hex(0xE8502A), 10, 0.15f},
    };
    // List order is painting order, so later balloons cover earlier ones. Haze falls as the radius
    // grows, from 0.45 at radius 9 to 0 at 46.
    for (const Balloon& b : balloons) PaintBalloon(c, b, haze);
    // Birds.
    for (Vec2 b : {Vec2{300, 260}, Vec2{315, 252}, Vec2{290, 250}}) {
        FillStroke(c, b, b + Vec2{-4, -2}, 0.6f, 0.3f, Hex(0x30404A));
        FillStroke(c, b, b + Vec2{4, -2}, 0.6f, 0.3f, Hex(0x30404A));
    }
    return c;
}

}  // namespace lapinor::content
