/*
 * Builds an underwater scene from back to front, so that order of calls decides what hides what:
 * water and light, a distant wall, sand, corals and weed, then fish and bubbles, with the edges
 * darkened last over everything. Corals grow by recursion and fish are assembled from a few shapes
 * scaled by their length. Noise has fixed seeds, while scattered things draw from one shared
 * generator that is also passed down into the corals.
 */
#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

// A branching coral: each branch splits in two until the twigs are thin.
void Branch(Canvas& c, Rng& rng, Vec2 from, float angle, float length, float width, Rgb colour,
            int depth) {
    // Angles run anticlockwise from the right, and the sine is subtracted because y grows
    // downward, so 1.57 points straight up.
    Vec2 to{from.x + std::cos(angle) * length, from.y - std::sin(angle) * length};
    // With depth 4 at the root the brightness rises from 0.68 of the colour there (0.6 + 0.4 *
    // 0.2) to all of it in the last twigs. A depth above 5 would make the weight negative.
    Rgb shade = Mix(colour * 0.6f, colour, static_cast<float>(5 - depth) / 5.0f);
    FillStroke(c, from, to, width, width * 0.8f, shade);
    // Ends the recursion with a pale tip. A start at depth 4 makes 31 strokes and 16 tips; a
    // negative depth would never reach this test.
    if (depth == 0) {
        FillCircle(c, to, width * 1.1f, Mix(colour, Hex(0xFFF0E0), 0.45f));
        return;
    }
    for (float side : {-1.0f, 1.0f}) {
        Branch(c, rng, to, angle + side * rng.Uniform(0.25f, 0.6f),
               length * rng.Uniform(0.65f, 0.85f), width * 0.75f, colour, depth - 1);
    }
}

// A fish seen from the side, facing `facing` (+1 right, -1 left), with stripes across.
void Fish(Canvas& c, Vec2 centre, float length, float facing, Rgb body, Rgb stripe, Rgb fin,
          int stripes) {
    // The length covers the body only; the tail reaches 0.45 of rx beyond it. Multiplying x
    // offsets by facing mirrors the whole fish.
    float rx = length * 0.5f, ry = length * 0.27f;
    Vec2 tailRoot{centre.x - facing * rx * 0.85f, centre.y};
    Vec2 tailTip{centre.x - facing * rx * 1.45f, centre.y};
    FillPolygon(c,
                {tailRoot,
                 {tailTip.x, tailTip.y - ry * 0.9f},
                 {tailTip.x + facing * rx * 0.15f, centre.y},
                 {tailTip.x, tailTip.y + ry * 0.9f}},
                fin);
    // Two corners of the back fin lie inside the body, which is painted afterwards and hides them,
    // so only the tip sticks out.
    FillPolygon(c,
                {{centre.x - facing * rx * 0.2f, centre.y - ry * 0.8f},
                 {centre.x - facing * rx * 0.6f, centre.y - ry * 1.45f},
                 {centre.x - facing * rx * 0.7f, centre.y - ry * 0.5f}},
                fin);
    FillShaded(
        c, centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry,
        [&](Vec2 p) { return EllipseDist(p, centre, rx, ry); },
        [&](Vec2 p) {
            float u = (p.x - centre.x) / rx * facing;  // -1 tail … 1 nose
            float v = (p.y - centre.y) / ry;
            Rgb col = body;
            for (int s = 0; s < stripes; ++s) {
                // Stripes sit at u = 0.45, -0.15 and -0.75; a fourth, at -1.35, would miss the
                // body. The v * v term bends their ends toward the nose, and the outer 0.03 of
                // each side becomes a black border.
                float at = 0.45f - static_cast<float>(s) * 0.6f;
                float d = std::fabs(u - at - 0.08f * v * v);
                if (d < 0.11f) col = d > 0.08f ? Hex(0x111111) : stripe;
            }
            float light = 1.05f - 0.35f * v;  // lit from above
            return col * light;
        });
    Vec2 eye{centre.x + facing * rx * 0.55f, centre.y - ry * 0.2f};
    FillCircle(c, eye, length * 0.07f, Hex(0xFFFFFF));
    FillCircle(c, eye + Vec2{facing * length * 0.015f, 0}, length * 0.04f, Hex(0x101010));
}

}  // namespace

// A coral reef in clear tropical water: sun rays slanting down from the surface, corals of every
// shape on white sand, striped fish and rising bubbles.
Canvas PaintCoralReef() {
    Canvas c(kLevelWidth, kLevelHeight);
    const std::vector<Stop> water = {{0.0f, Hex(0x5ED3EA)},
                                     {0.25f, Hex(0x1E9CCB)},
                                     {0.6f, Hex(0x0D5E9C)},
                                     {1.0f, Hex(0x083F72)}};
    PaintSky(c, water, 0, kLevelHeight);
    // Ripples of light under the surface.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            float n = ValueNoise(static_cast<float>(x) / 18.0f, static_cast<float>(y) / 5.0f, 301);
            // The threshold keeps only the peaks of the noise as bright streaks, and the fade
            // reaches 0 at y = 60, so no edge shows where the loop stops.
            float caustic = Smooth(0.55f, 0.7f, n) * (1.0f - static_cast<float>(y) / 60.0f);
            c.AddLight(x, y, Hex(0xCFF6FF) * (caustic * 0.5f));
        }
    }
    // Sun rays.
    Rng rng(302);
    // The generator feeds rays, corals, weed, school and bubbles in turn, so another ray or a
    // deeper coral changes all the random shapes after it.
    for (int r = 0; r < 9; ++r) {
        float x0 = rng.Uniform(-50, 560), width = rng.Uniform(10, 35), slant = 0.35f;
        float power = rng.Uniform(0.08f, 0.2f);
        ForArea(c, 0, 0, kLevelWidth, 340, [&](int x, int y, Vec2 p) {
            // Distance from the ray's slanting centre line in units of its width: the light falls
            // to about 37% at d = 1. It is added, so crossing rays brighten each other.
            float d = (p.x - x0 - slant * p.y) / width;
            float fade = 1.0f - p.y / 340.0f;
            c.AddLight(x, y, Hex(0xBFF2FF) * (power * std::exp(-d * d) * fade));
        });
    }
    // A far reef wall in the blue haze.
    FillBelow(
        c, [](float x) { return RidgeLine(x, 285, 60, 60, 303); },
        [](Vec2 p) { return Mix(Hex(0x1A6D9E), Hex(0x0D4E80), Clamp01((p.y - 230) / 120)); });
    // Sand, paler where the light reaches.
    auto sandTop = [](float x) {
        return 330.0f + 10.0f * std::sin(x / 60.0f) + 6.0f * std::sin(x / 23.0f);
    };
    FillBelow(c, sandTop, [&](Vec2 p) {
        float ripple =
            0.5f + 0.5f * std::sin(p.y * 0.9f + 4.0f * Fbm(p.x / 40.0f, p.y / 20.0f, 3, 304));
        Rgb sand = Mix(Hex(0xC9D6C0), Hex(0xF2E8C4), 0.5f + 0.25f * ripple);
        // The blue tint is strongest at the far edge of the sand: 0.45 at y = 330, fading to
        // nothing by about y = 398.
        return Mix(sand, Hex(0x3A8CB8), Clamp01(0.45f - (p.y - 330) / 150));
    });

    // Corals, back to front.
    Branch(c, rng, {90, 345}, 1.57f, 38, 6, Hex(0xF08A4B), 4);
    Branch(c, rng, {140, 350}, 1.3f, 30, 5, Hex(0xE45A84), 4);
    // Fan coral: a lattice of thin veins.
    {
        Vec2 root{470, 350};
        for (int k = 0; k < 26; ++k) {
            // Dividing by 25 makes the last of the 26 veins reach 2.8 radians, so the fan spreads
            // almost evenly to both sides of upright. The rings below use the same 1.1 stretch to
            // follow its shape.
            float a = 0.35f + 2.45f * static_cast<float>(k) / 25.0f;
            float len = 95.0f + 15.0f * std::sin(static_cast<float>(k) * 1.7f);
            Vec2 tip{root.x + std::cos(a) * len, root.y - std::sin(a) * len * 1.1f};
            FillStroke(c, root, tip, 2.2f, 0.9f, Hex(0x9B3FB5));
        }
        for (float ring = 30; ring < 110; ring += 14) {
            for (int k = 0; k < 60; ++k) {
                float a = 0.35f + 2.45f * static_cast<float>(k) / 60.0f;
                Vec2 p{root.x + std::cos(a) * ring, root.y - std::sin(a) * ring * 1.1f};
                FillCircle(c, p, 1.0f, Hex(0xB55BD0));
            }
        }
    }
    // Brain coral: a dome with winding grooves.
    FillShaded(
        c, 220, 300, 360, 370,
        [](Vec2 p) {
            // The centre lies just above the bottom of the painted box, so only the upper half of
            // the ellipse shows, as a dome.
            return EllipseDist(p, {290, 368}, 68, 52);
        },
        [](Vec2 p) {
            // Multiplying the noise by 40 takes the sine through several cycles, so the grooves
            // follow the noise's winding contours.
            float groove = std::sin(Fbm(p.x / 25.0f, p.y / 25.0f, 3, 305) * 40.0f);
            // The highlight is centred up and to the left of the dome's own centre, which makes it
            // look lit from that side.
            float dome = Clamp01(1.0f - Length(Vec2{(p.x - 270) / 68, (p.y - 330) / 52}));
            Rgb base = Mix(Hex(0x8E9A3A), Hex(0xD6D27A), dome);
            return base * (0.8f + 0.2f * groove);
        });
    // Tube sponges.
    for (int k = 0; k < 4; ++k) {
        float x = 380.0f + static_cast<float>(k) * 16.0f,
              h = 60.0f + static_cast<float>(k % 2) * 30.0f;
        FillStroke(c, {x, 360}, {x + 3, 360 - h}, 7, 8, Hex(0xE8A33A));
        // Painted after the tube, whose rounded end would otherwise cover this dark opening.
        FillEllipse(c, {x + 3, 360 - h}, 7, 3, Hex(0x6A3A10));
    }
    // Swaying weed.
    for (int k = 0; k < 14; ++k) {
        float x = rng.Uniform(0, 600), h = rng.Uniform(50, 120);
        Vec2 prev{x, 400};
        for (int s = 1; s <= 10; ++s) {
            float t = static_cast<float>(s) / 10.0f;
            // Adding x to the phase makes each strand bend differently. The ten segments join end
            // to end through prev and thin from 3.3 to 0.6.
            Vec2 next{x + 10.0f * std::sin(t * 5.0f + x), 400 - h * t};
            FillStroke(c, prev, next, 3.0f * (1.2f - t), 3.0f * (1.2f - t), Hex(0x2F8A4A));
            prev = next;
        }
    }
    // These two are rooted lowest and painted after the weed, so they stand in front of it.
    Branch(c, rng, {560, 390}, 1.8f, 34, 6, Hex(0xF25C54), 4);
    Branch(c, rng, {30, 395}, 1.4f, 40, 6, Hex(0xF2B33D), 4);

    // A small school far off, then the nearer fish.
    for (int k = 0; k < 24; ++k) {
        // At length 9 stripes would not be readable; with a count of 0 the stripe colour passed is
        // never used.
        Vec2 p{rng.Uniform(330, 520), rng.Uniform(110, 170)};
        Fish(c, p, 9, -1, Hex(0x7FB7D6), Hex(0x7FB7D6), Hex(0x6AA3C6), 0);
    }
    Fish(c, {200, 220}, 62, 1, Hex(0xF47B20), Hex(0xFFFFFF), Hex(0xF47B20), 3);
    Fish(c, {265, 250}, 40, 1, Hex(0xF47B20), Hex(0xFFFFFF), Hex(0xF47B20), 3);
    Fish(c, {430, 210}, 70, -1, Hex(0x2A5BD8), Hex(0x2A5BD8), Hex(0xFFD21F), 0);
    Fish(c, {110, 130}, 44, 1, Hex(0xFFD21F), Hex(0xFFD21F), Hex(0xFFD21F), 0);
    // Bubbles rising from the reef.
    for (int k = 0; k < 30; ++k) {
        // One bubble every 10 pixels, from y = 330 up to 40, with a sideways jitter of up to 15
        // and a slight drift to the right.
        Vec2 p{350.0f + rng.Uniform(-15, 15) + static_cast<float>(k) * 0.3f,
               330.0f - static_cast<float>(k) * 10.0f};
        float r = rng.Uniform(1.5f, 4.5f);
        FillCircle(c, p, r, Hex(0xDDF8FF), 0.35f);
        // A small, more opaque spot toward the upper left reads as a glint on the faint disc.
        FillCircle(c, p + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.3f, Hex(0xFFFFFF), 0.8f);
    }
    Vignette(c, 0.4f);
    return c;
}

}  // namespace lapinor::content
