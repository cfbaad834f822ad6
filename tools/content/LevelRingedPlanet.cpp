/*
 * Paints a planet whose ring passes both behind and in front of it, over a nebula and stars. The
 * ring has no depth of its own: it is drawn in two halves, the far one before the sphere and the
 * near one after, and that order alone makes it wrap around. Planet and moons go through the same
 * sphere painter with one fixed light direction, so their lit sides agree. The glow along the
 * planet's edge is added once the near ring is in place.
 */
#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

// Points toward the sun: left, up (y grows downward) and out to the viewer. Its length is about 1,
// so the dot product below needs no scaling; keep it so when changing the direction.
struct Light {
    float x = -0.62f, y = -0.42f, z = 0.66f;
};

// A lit sphere whose surface colour comes from `surface(u, v)` (u, v on the disc, -1..1).
template <class Surface>
void PaintSphere(Canvas& c, Vec2 centre, float radius, Surface surface, float ambient) {
    FillShaded(
        c, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [&](Vec2 p) { return CircleDist(p, centre, radius); },
        [&](Vec2 p) {
            float u = (p.x - centre.x) / radius, v = (p.y - centre.y) / radius;
            // Height of the sphere above the disc, which completes the surface normal. The max
            // guards edge points slightly outside the disc, where the root would have no real
            // value.
            float w = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
            Light l;
            float lambert = std::max(0.0f, u * l.x + v * l.y + w * l.z);
            // Ambient is the share of colour left on the night side. The surface function must
            // accept three floats, the third being the height w.
            return surface(u, v, w) * (ambient + (1.0f - ambient) * lambert);
        });
}

// The ring plane, tilted: gives the radius in the ring plane and whether the point lies on
// the far side (behind the planet).
struct RingView {
    Vec2 centre;
    float tilt, squash;
    float Radius(Vec2 p, bool& far) const {
        Vec2 d = p - centre;
        float ct = std::cos(tilt), st = std::sin(tilt);
        // Turns the point into the ring's own axes, then undoes the flattening: with squash 0.28,
        // a point 28 units off the long axis counts as 100 away. Squash must not be zero.
        float x = d.x * ct + d.y * st, y = (-d.x * st + d.y * ct) / squash;
        // The upper half on screen is the one behind the planet.
        far = y < 0;
        return std::sqrt(x * x + y * y);
    }
};

Rgb RingColour(float r, float planetRadius) {
    float t = r / planetRadius;
    // Black means no ring here, and the caller skips it. For radius 112 the ring spans about 146
    // to 241 units.
    if (t < 1.3f || t > 2.15f) return {};
    float bands = 0.55f + 0.45f * std::sin(t * 55.0f) * std::sin(t * 13.0f);
    if (t > 1.78f && t < 1.84f) bands *= 0.1f;  // a dark gap
    return Mix(Hex(0x9C8466), Hex(0xF0DDB8), bands) * Smooth(1.3f, 1.36f, t) *
           Smooth(2.15f, 2.05f, t);
}

}  // namespace

// A ringed giant hangs over a field of stars and a violet nebula, with two moons catching the
// same far sun.
Canvas PaintRingedPlanet() {
    Canvas c(kLevelWidth, kLevelHeight, Hex(0x02030A));
    // Nebula clouds along a diagonal band.
    for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // The band's middle line passes through y = 175 at x = 300, and its strength drops to
            // about 37% at 140 units above or below.
            float band = std::exp(-std::pow((fy - 0.45f * fx - 40.0f) / 140.0f, 2.0f));
            float n = Fbm(fx / 120.0f, fy / 120.0f, 6, 401);
            float m = Fbm(fx / 60.0f, fy / 60.0f, 5, 402);
            float glow = Smooth(0.35f, 0.85f, n) * band;
            Rgb tint = Mix(Hex(0x6A2A8C), Hex(0x1E6C8A), m);
            c.At(x, y) = c.At(x, y) + tint * (glow * 1.0f) +
                         Hex(0xD05A7A) * (Smooth(0.6f, 0.9f, m) * glow * 0.35f);
        }
    }
    PaintStars(c, 520, kLevelHeight, 403, 1.0f);

    const Vec2 centre{300, 215};
    const float radius = 112.0f;
    const RingView ring{centre, -0.32f, 0.28f};
    auto paintRing = [&](bool farSide) {
        // The box must hold the whole tilted ring, which reaches about 241 units from the centre.
        ForArea(c, centre.x - 260, centre.y - 150, centre.x + 260, centre.y + 150,
                [&](int x, int y, Vec2 p) {
                    bool far = false;
                    float r = ring.Radius(p, far);
                    if (far != farSide) return;
                    Rgb col = RingColour(r, radius);
                    // Opacity follows brightness, so the dark gap and the ring's faded edges let
                    // the background through.
                    float alpha = Clamp01((col.r + col.g + col.b) * 0.6f);
                    if (alpha <= 0) return;
                    c.Blend(x, y, col, alpha * 0.9f);
                });
    };
    paintRing(true);
    Glow(c, centre, radius * 1.25f, Hex(0x4A80C0) * 0.35f, 3.0f);
    PaintSphere(
        c, centre, radius,
        [&](float u, float v, float) {
            // Noise makes the bands wavy, and the last term slants them by 0.08 from centre to
            // edge.
            float lat = v + 0.06f * (Fbm(u * 4.0f, v * 12.0f, 4, 404) - 0.5f) + 0.25f * u * 0.32f;
            float bands = 0.5f + 0.5f * std::sin(lat * 22.0f) * std::cos(lat * 7.0f);
            Rgb col = Mix(Hex(0xB36A3E), Hex(0xF0D2A0), bands);
            // A storm.
            float storm = Length(Vec2{(u + 0.3f) / 0.2f, (v - 0.3f) / 0.1f});
            // Strongest at the middle of a flat ellipse, fading to nothing at its border.
            if (storm < 1) col = Mix(col, Hex(0xC8452E), 1.0f - storm);
            return col;
        },
        0.04f);
    // The near half of the ring crosses in front of the planet.
    paintRing(false);
    // A thin blue edge of atmosphere on the sunny side.
    ForArea(c, centre.x - radius - 4, centre.y - radius - 4, centre.x + radius + 4,
            centre.y + radius + 4, [&](int x, int y, Vec2 p) {
                float d = Length(p - centre) - radius;
                // The max avoids dividing by zero at the planet's centre.
                Vec2 n = (p - centre) * (1.0f / std::max(1.0f, Length(p - centre)));
                float sunny = Clamp01(-(n.x * 0.8f + n.y * 0.55f));
                // Peaks exactly on the planet's edge and is down to about 7% at 4 units, the
                // margin of the box above.
                float rim = std::exp(-d * d / 6.0f) * sunny;
                c.AddLight(x, y, Hex(0x8FC4FF) * (rim * 0.6f));
            });

    PaintSphere(
        c, {510, 86}, 30,
        [](float u, float v, float) {
            float n = Fbm(u * 3 + 5, v * 3, 4, 405);
            Rgb col = Mix(Hex(0x77777A), Hex(0xD6D4CE), n);
            for (Vec2 k :
                 {Vec2{-0.3f, -0.2f}, Vec2{0.2f, 0.3f}, Vec2{0.4f, -0.4f}, Vec2{-0.1f, 0.5f}}) {
                float d = Length(Vec2{u, v} - k);
                // A crater is a dark floor out to 0.14 with a bright rim up to 0.18.
                if (d < 0.18f) col = col * (d < 0.14f ? 0.75f : 1.15f);
            }
            return col;
        },
        0.03f);
    PaintSphere(
        c, {92, 318}, 19,
        [](float u, float v, float) {
            return Mix(Hex(0x8A3A22), Hex(0xE28A55), Fbm(u * 4, v * 4, 4, 406));
        },
        0.03f);
    return c;
}

}  // namespace lapinor::content
