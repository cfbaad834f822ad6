/*
 * Draws anti-aliased shapes by measuring, for each pixel centre, the signed distance to an
 * outline. A Dist function gives the distance, Coverage turns it into a share of the pixel, and
 * FillShaded blends the colour by that share; the named Fill helpers only supply a bounding box
 * and a distance. Glow and FillBelow go their own way, adding light and filling columns. Canvas y
 * grows downwards, and ForArea clips to the canvas, so boxes may hang over its edges.
 */
#pragma once

#include <cmath>
#include <vector>

#include "Canvas.h"

namespace lapinor::content {

struct Vec2 {
    float x = 0, y = 0;
};
constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}

// Shapes are signed distances in pixels, negative inside; the half-pixel band around zero
// becomes the anti-aliased edge.
inline float CircleDist(Vec2 p, Vec2 centre, float radius) {
    return Length(p - centre) - radius;
}

// Scales to a unit circle and back by the smaller radius, so the sign is exact but the size is
// not. With radii 10 and 5, a point 2 pixels beyond the long end measures 0.2 * 5 = 1. Both radii
// must be non-zero.
inline float EllipseDist(Vec2 p, Vec2 centre, float rx, float ry) {
    Vec2 q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
    return (Length(q) - 1.0f) * std::min(rx, ry);
}

inline float BoxDist(Vec2 p, Vec2 topLeft, Vec2 bottomRight, float cornerRadius = 0) {
    Vec2 centre = (topLeft + bottomRight) * 0.5f;
    Vec2 half = (bottomRight - topLeft) * 0.5f;
    // Symmetry folds the point into one quadrant, and the box is shrunk by the corner radius,
    // which the last line takes off again to round the corners.
    Vec2 q{std::fabs(p.x - centre.x) - half.x + cornerRadius,
           std::fabs(p.y - centre.y) - half.y + cornerRadius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term measures outside points, the second inside ones. With half sizes 10 and
    // square corners, an offset of (13, 14) gives q = (3, 4) and distance 5, while (4, 0) gives
    // -6.
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

// A stroke from a to b whose half-width goes from ra to rb: branches, stalks, ropes.
inline float StrokeDist(Vec2 p, Vec2 a, Vec2 b, float ra, float rb) {
    Vec2 pa = p - a, ba = b - a;
    // h is the nearest place along the stroke, 0 at a and 1 at b; clamping rounds the ends. The
    // small floor avoids dividing zero by zero when a equals b, which leaves a circle of radius
    // ra.
    float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return Length(pa - ba * h) - (ra + (rb - ra) * h);
}

inline float PolygonDist(Vec2 p, const std::vector<Vec2>& v) {
    // Works in squared distances and takes one root at the end. Needs at least one vertex.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one and starts at the last vertex, so the outline closes without repeating a
    // point.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign for each edge crossed by a ray from p, so an odd count means inside. The
        // paired tests cover edges running up and down, so either winding works.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

inline float Coverage(float distance) {
    // Full at -0.5, half on the outline and nothing at 0.5; a distance of 0.2 covers 0.3 of the
    // pixel.
    return Clamp01(0.5f - distance);
}

// Calls paint(x, y, p) for every pixel of the canvas inside [x0, x1) × [y0, y1), p being the
// pixel's centre.
template <class Paint>
void ForArea(const Canvas& canvas, float x0, float y0, float x1, float y1, Paint paint) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(canvas.Width(), static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(canvas.Height(), static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            paint(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        }
    }
}

// Fills the shape `dist` (searched within the given box) with a colour that may vary: shader(p).
template <class Dist, class Shader>
void FillShaded(Canvas& canvas, float x0, float y0, float x1, float y1, Dist dist, Shader shader,
                float alpha = 1.0f) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the shape.
    ForArea(canvas, x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](int x, int y, Vec2 p) {
        float cover = Coverage(dist(p));
        if (cover > 0) canvas.Blend(x, y, shader(p), cover * alpha);
    });
}

template <class Dist>
void Fill(Canvas& canvas, float x0, float y0, float x1, float y1, Dist dist, Rgb colour,
          float alpha = 1.0f) {
    FillShaded(
        canvas, x0, y0, x1, y1, dist, [&](Vec2) { return colour; }, alpha);
}

inline void FillCircle(Canvas& canvas, Vec2 c, float r, Rgb colour, float alpha = 1.0f) {
    Fill(
        canvas, c.x - r, c.y - r, c.x + r, c.y + r, [&](Vec2 p) { return CircleDist(p, c, r); },
        colour, alpha);
}

inline void FillEllipse(Canvas& canvas, Vec2 c, float rx, float ry, Rgb colour,
                        float alpha = 1.0f) {
    Fill(
        canvas, c.x - rx, c.y - ry, c.x + rx, c.y + ry,
        [&](Vec2 p) { return EllipseDist(p, c, rx, ry); }, colour, alpha);
}

inline void FillStroke(Canvas& canvas, Vec2 a, Vec2 b, float ra, float rb, Rgb colour,
                       float alpha = 1.0f) {
    // The box allows for the wider end at both points, so it fits whichever end is thicker.
    float r = std::max(ra, rb);
    Fill(
        canvas, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
        std::max(a.y, b.y) + r, [&](Vec2 p) { return StrokeDist(p, a, b, ra, rb); }, colour, alpha);
}

inline void FillPolygon(Canvas& canvas, const std::vector<Vec2>& v, Rgb colour,
                        float alpha = 1.0f) {
    // Starts the box from the first vertex, so the list must not be empty.
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (Vec2 p : v) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Fill(
        canvas, x0, y0, x1, y1, [&](Vec2 p) { return PolygonDist(p, v); }, colour, alpha);
}

inline void FillBox(Canvas& canvas, Vec2 topLeft, Vec2 bottomRight, Rgb colour, float alpha = 1.0f,
                    float cornerRadius = 0) {
    Fill(
        canvas, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y,
        [&](Vec2 p) { return BoxDist(p, topLeft, bottomRight, cornerRadius); }, colour, alpha);
}

// A soft round light: full at the centre, fading to nothing at `radius`.
inline void Glow(Canvas& canvas, Vec2 c, float radius, Rgb light, float falloff = 2.0f) {
    ForArea(canvas, c.x - radius, c.y - radius, c.x + radius, c.y + radius,
            [&](int x, int y, Vec2 p) {
                float t = 1.0f - Length(p - c) / radius;
                // The test skips the box's corners and keeps a negative base out of pow. Halfway
                // out, falloff 2 leaves a quarter of the light.
                if (t > 0) canvas.AddLight(x, y, light * std::pow(t, falloff));
            });
}

// Fills everything below the curve y = top(x) (a ridge, a shore, a dune).
template <class Top, class Shader>
void FillBelow(Canvas& canvas, Top top, Shader shader, float alpha = 1.0f) {
    for (int x = 0; x < canvas.Width(); ++x) {
        float fx = static_cast<float>(x) + 0.5f;
        float t = top(fx);
        // Starts a row early; the coverage below decides what is really painted.
        int yStart = std::max(0, static_cast<int>(std::floor(t)) - 1);
        for (int y = yStart; y < canvas.Height(); ++y) {
            // Measures coverage vertically: for t = 10.3, row 9 gets nothing, row 10 gets 0.7 and
            // row 11 is full.
            float cover = Clamp01(static_cast<float>(y) + 0.5f - t + 0.5f);
            canvas.Blend(x, y, shader(Vec2{fx, static_cast<float>(y) + 0.5f}), cover * alpha);
        }
    }
}

}  // namespace lapinor::content
