#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Shapes.h"

namespace lapinor::content {

// Pieces of landscape that several level pictures share.

Rgb GradientAt(const std::vector<Stop>& stops, float t);

// Fills rows y0..y1 with a vertical gradient.
void PaintSky(Canvas& canvas, const std::vector<Stop>& stops, float y0, float y1);

// Points of light of mixed size and warmth above the line yMax.
void PaintStars(Canvas& canvas, int count, float yMax, std::uint32_t key, float brightness = 1);

// A layer of soft clouds between y0 and y1: `cover` 0..1 says how much sky they take, `lit` is
// the colour of their sunny tops and `shade` of their bellies.
void PaintClouds(Canvas& canvas, float y0, float y1, float cover, Rgb lit, Rgb shade,
                 std::uint32_t key, float stretch = 3.0f);

// The height of a mountain range at x: `base` its mean line, `amplitude` the height of its
// peaks, `scale` the width of a peak in pixels.
float RidgeLine(float x, float base, float amplitude, float scale, std::uint32_t key);

// A conifer standing on `base`, `height` tall.
void PaintPine(Canvas& canvas, Vec2 base, float height, Rgb colour, Rgb light);

// Darkens the corners a little, as a lens does, to hold the eye in the middle.
void Vignette(Canvas& canvas, float strength);

}  // namespace lapinor::content
