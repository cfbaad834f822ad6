/*
 * Paints the dusk scene from back to front: sky, sea, rocks, cliff, foam, house, tower, and then
 * the light on top. Shapes are given as signed distances, negative inside, paired with a function
 * that colours each point. The cliff's edge function serves both the rock and the foam, and house
 * and tower share one ground height, so moving either shifts everything built on it. The beams
 * come after the tower because they add light to what is already there, and the vignette darkens
 * the finished picture.
 */
#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

// A lighthouse on a cliff at dusk: its beams sweep over a darkening sea, waves break white at the
// rocks, and the keeper's window glows.
Canvas PaintLighthouse() {
    Canvas c(kLevelWidth, kLevelHeight);
    const float horizon = 250;
    PaintSky(c,
             {{0.0f, Hex(0x0E1A3A)},
              {0.45f, Hex(0x2A4A7A)},
              {0.8f, Hex(0xC97A6A)},
              {1.0f, Hex(0xF2B27A)}},
             0, horizon);
    PaintStars(c, 90, 120, 801, 0.6f);
    PaintClouds(c, 120, 235, 0.3f, Hex(0xF0A080), Hex(0x4A4A70), 802, 5.0f);

    // The sea, dark blue with streaks of the sky's glow near the horizon.
    for (int y = static_cast<int>(horizon); y < kLevelHeight; ++y) {
        // Runs from 0 at the horizon toward 1 at the bottom edge.
        float depth = (static_cast<float>(y) - horizon) / (kLevelHeight - horizon);
        for (int x = 0; x < kLevelWidth; ++x) {
            float fx = static_cast<float>(x);
            // The noise is stretched far more across than down, which makes flat streaks. They
            // grow from 25 by 1.5 at the horizon toward 75 by 5.5 in front, so the water seems to
            // come nearer.
            float wave = ValueNoise(fx / (25.0f + 50.0f * depth),
                                    static_cast<float>(y) / (1.5f + 4 * depth), 803);
            // The square root darkens the sea early: a quarter of the way down it is already half
            // way to the dark colour.
            Rgb sea = Mix(Hex(0x3A5A80), Hex(0x0C1E3A), std::sqrt(depth));
            float glint = Smooth(0.65f, 0.85f, wave) * (1.0f - depth);
            c.At(x, y) = sea * (0.85f + 0.3f * wave) + Hex(0xF2B27A) * (glint * 0.35f);
        }
    }
    // Rocks standing out in the water on the left: jagged, lit on their sunset side.
    Rng rng(810);
    for (Vec2 r : {Vec2{70, 336}, Vec2{128, 350}, Vec2{26, 368}, Vec2{190, 330}}) {
        // Rocks lower in the picture are nearer and so larger: one at y = 350 gets size 50. A rock
        // must stand below y = 300, as size is also a divisor.
        float size = r.y - 300.0f;
        std::vector<Vec2> outline;
        for (int k = 0; k <= 8; ++k) {
            // Nine points run from the left foot over the top to the right foot, leaving a flat
            // base at the waterline. The jag reaches at most 1.15, which keeps the outline within
            // the box of 1.2 sizes used below.
            float a = 3.14159f * static_cast<float>(k) / 8.0f;
            float jag = rng.Uniform(0.7f, 1.15f);
            outline.push_back(
                {r.x - std::cos(a) * size * jag, r.y - std::sin(a) * size * 0.8f * jag});
        }
        FillShaded(
            c, r.x - size * 1.2f, r.y - size, r.x + size * 1.2f, r.y + 1,
            [&](Vec2 p) { return PolygonDist(p, outline); },
            [&](Vec2 p) {
                float towardSky = Clamp01((r.x - p.x) / (size * 2.0f) + (r.y - p.y) / size * 0.6f);
                float n = Fbm(p.x / 6.0f, p.y / 6.0f, 3, 811);
                return Mix(Hex(0x15181F), Hex(0x5A4A58), towardSky * (0.6f + 0.5f * n));
            });
        // Foam goes on after the rock to hide its straight base.
        for (int k = 0; k < 6; ++k) {
            FillEllipse(c, {r.x + rng.Uniform(-size, size), r.y + rng.Uniform(-1, 3)},
                        rng.Uniform(5, 12), rng.Uniform(1, 2.2f), Hex(0xDDE8F0), 0.7f);
        }
    }
    // The cliff, layered rock with grass along its top.
    auto cliffTop = [](float x) {
        return 205.0f + 10.0f * Fbm(x / 60, 0, 3, 805) + 0.03f * (x - 600) * 0.0f;
    };
    auto cliffFace = [](float y) {
        return 350.0f - (400.0f - y) * 0.05f - 40 * Fbm(y / 30, 1, 3, 806);
    };
    ForArea(c, 250, 180, 600, 400, [&](int x, int y, Vec2 p) {
        float left = cliffFace(p.y);
        // Points left of the face or above the top keep the sea or sky already painted there.
        if (p.x < left || p.y < cliffTop(p.x)) return;
        float strata = 0.8f + 0.2f * std::sin(p.y * 0.35f + 4 * Fbm(p.x / 30, p.y / 10, 3, 807));
        // Full at the cliff's edge and gone 40 units into the rock.
        float edgeLight = Clamp01(1.0f - (p.x - left) / 40);
        Rgb rock = Mix(Hex(0x2A2A30), Hex(0x5A4A48), Fbm(p.x / 12, p.y / 12, 4, 808)) * strata;
        c.At(x, y) = rock + Hex(0xC97A6A) * (0.25f * edgeLight);
        if (p.y < cliffTop(p.x) + 8)
            c.At(x, y) = Mix(Hex(0x2E4A2A), Hex(0x4A6A3A), Fbm(p.x / 5, p.y, 2, 809));
    });
    // Foam where the waves break at the foot of the cliff, in streaks along the swell.
    for (int k = 0; k < 200; ++k) {
        float y = rng.Uniform(340, 402);
        // Multiplying two random numbers crowds the foam against the cliff: the average distance
        // is 15, not 30.
        float x = cliffFace(y) - rng.Uniform(0, 60) * rng.Uniform(0, 1);
        FillEllipse(c, {x, y}, rng.Uniform(3, 10), rng.Uniform(0.8f, 2.0f), Hex(0xE8F0F8),
                    rng.Uniform(0.15f, 0.5f));
    }
    // The keeper's house.
    const float ground = 212;
    FillBox(c, {495, ground - 30}, {560, ground + 2}, Hex(0xD8D0C0));
    FillPolygon(c, {{488, ground - 30}, {527, ground - 52}, {567, ground - 30}}, Hex(0x8A2A22));
    FillBox(c, {505, ground - 22}, {518, ground - 8}, Hex(0xFFD070));
    Glow(c, {511, ground - 15}, 22, Hex(0xFFB050) * 0.6f);
    // The tower: tapered, striped red and white, round in the light.
    const float cx = 440, baseHalf = 22, topHalf = 14, top = 70;
    FillShaded(
        c, cx - baseHalf, top, cx + baseHalf, ground + 2,
        [&](Vec2 p) {
            // The half-width narrows linearly from 22 at the ground to 14 at the top, so it is 18
            // at y = 141.
            float t = (ground - p.y) / (ground - top);
            float half = baseHalf + (topHalf - baseHalf) * t;
            // The largest of the three distances decides, so a point is inside only when it is
            // within the sides, above the ground and below the top.
            return std::max({std::fabs(p.x - cx) - half, p.y - ground, top - p.y});
        },
        [&](Vec2 p) {
            // The same taper as in the outline, so that u runs from -1 to 1 across the tower at
            // each height.
            float t = (ground - p.y) / (ground - top);
            float half = baseHalf + (topHalf - baseHalf) * t;
            float u = (p.x - cx) / half;
            // Stripes are 28 units high and start with white at the ground: 30 units up gives 1,
            // which is red.
            bool red = static_cast<int>((ground - p.y) / 28.0f) % 2 == 1;
            Rgb paint = red ? Hex(0xC8282A) : Hex(0xF2EEE6);
            // Light falls from the left: u = -0.5 gives about 0.90 and u = 0.5 about 0.58. The max
            // keeps the square root valid for edge points just outside the tower.
            float shade =
                0.35f + 0.75f * Clamp01(std::sqrt(std::max(0.0f, 1 - u * u)) * (0.6f - 0.5f * u));
            return paint * shade;
        });
    // Gallery, lantern room, dome.
    FillBox(c, {cx - 22, top - 4}, {cx + 22, top + 2}, Hex(0x1A1A1E));
    FillBox(c, {cx - 12, top - 28}, {cx + 12, top - 4}, Hex(0xFFE9A0));
    for (float x : {cx - 12, cx - 4, cx + 4, cx + 12})
        FillBox(c, {x - 1, top - 28}, {x + 1, top - 4}, Hex(0x1A1A1E));
    Fill(
        c, cx - 16, top - 46, cx + 16, top - 26,
        [&](Vec2 p) {
            // Cuts the ellipse off at its middle, leaving the upper half as the dome.
            return std::max(EllipseDist(p, {cx, top - 28}, 15, 16), p.y - (top - 28));
        },
        Hex(0x8A2A22));
    // The beams, widening and fading with distance.
    const Vec2 lamp{cx, top - 16};
    Glow(c, lamp, 60, Hex(0xFFF0B0) * 0.9f, 2.0f);
    ForArea(c, 0, 0, 600, 300, [&](int x, int y, Vec2 p) {
        Vec2 d = p - lamp;
        for (float angle : {3.04f, 0.12f}) {
            Vec2 dir{std::cos(angle), std::sin(angle)};
            float along = Dot(d, dir);
            // Without this the beam would also shine backward from the lamp.
            if (along <= 0) continue;
            // The cross product is the distance from the beam's axis, because dir has length 1.
            float across = std::fabs(d.x * dir.y - d.y * dir.x);
            // 100 units out, the beam has a spread of 20.
            float spread = 4 + along * 0.16f;
            float beam = std::exp(-across * across / (spread * spread)) * std::exp(-along / 420.0f);
            c.AddLight(x, y, Hex(0xFFF2C0) * (beam * 0.55f));
        }
    });
    // Gulls.
    for (Vec2 b : {Vec2{200, 120}, Vec2{236, 104}, Vec2{170, 150}}) {
        FillStroke(c, b, b + Vec2{-8, -4}, 1.0f, 0.4f, Hex(0x101018));
        FillStroke(c, b, b + Vec2{8, -4}, 1.0f, 0.4f, Hex(0x101018));
    }
    Vignette(c, 0.35f);
    return c;
}

}  // namespace lapinor::content
