/*
 * Paints landscape layers straight into a Canvas, each over what is already there, so callers work
 * from back to front. Skies and clouds go row by row, stars as added light, pines as stacked
 * polygons from Shapes.h. RidgeLine alone draws nothing: it returns a height that can serve as the
 * curve for FillBelow. Random detail is drawn from the caller's key.
 */
#include "Scenery.h"

#include <cmath>

#include "Noise.h"

namespace lapinor::content {

// Needs at least one stop, sorted by rising `at`; values beyond either end take the end colour.
Rgb GradientAt(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            // Here t lies above the previous stop, so span is positive even where two stops
            // coincide. Stops at 0 and 0.5 with t = 0.25 mix half and half.
            float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / span);
        }
    }
    return stops.back().colour;
}

void PaintSky(Canvas& canvas, const std::vector<Stop>& stops, float y0, float y1) {
    for (int y = std::max(0, static_cast<int>(y0));
         y < std::min(canvas.Height(), static_cast<int>(y1)); ++y) {
        Rgb c = GradientAt(stops, (static_cast<float>(y) + 0.5f - y0) / (y1 - y0));
        for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y) = c;
    }
}

void PaintStars(Canvas& canvas, int count, float yMax, std::uint32_t key, float brightness) {
    Rng rng(key);
    for (int i = 0; i < count; ++i) {
        // Braces fix the order of the draws, x before y. An extra draw in this loop would move
        // every later star.
        Vec2 p{rng.Uniform(0, static_cast<float>(canvas.Width())), rng.Uniform(0, yMax)};
        float size = rng.Uniform(0, 1);
        // Cubing keeps most stars small: a draw of 0.5 gives 0.125, and only one above about 0.84
        // earns the cross below.
        size = size * size * size;
        Rgb tint = Mix(Hex(0xBFD4FF), Hex(0xFFE2B8), rng.Uniform(0, 1));
        float fade = 1.0f - 0.6f * p.y / yMax;
        float power = (0.25f + 0.9f * size) * brightness * fade;
        Glow(canvas, p, 1.2f + 3.5f * size, tint * power, 2.0f);
        if (size > 0.6f) {  // the brightest get a small cross of light
            for (float len = 1; len < 7 * size; len += 1) {
                float k = power * 0.35f * (1 - len / (7 * size));
                for (Vec2 d : {Vec2{len, 0}, Vec2{-len, 0}, Vec2{0, len}, Vec2{0, -len}}) {
                    Vec2 q = p + d;
                    canvas.AddLight(static_cast<int>(q.x), static_cast<int>(q.y), tint * k);
                }
            }
        }
    }
}

void PaintClouds(Canvas& canvas, float y0, float y1, float cover, Rgb lit, Rgb shade,
                 std::uint32_t key, float stretch) {
    for (int y = std::max(0, static_cast<int>(y0));
         y < std::min(canvas.Height(), static_cast<int>(y1)); ++y) {
        float fy = static_cast<float>(y);
        float band = std::sin((fy - y0) / (y1 - y0) * 3.14159f);  // thin at both edges
        for (int x = 0; x < canvas.Width(); ++x) {
            float fx = static_cast<float>(x);
            float n = Fbm(fx / (90.0f * stretch), fy / 90.0f, 5, key);
            // Fractal noise gathers round one half; spread it so `cover` means a share of sky.
            float spread = Clamp01(0.5f + (n - 0.5f) * 2.6f) * (0.45f + 0.55f * band);
            // Cover 0.4 puts the thresholds at 0.6 and 0.82. At the band's edges spread is at most
            // 0.45, so no cloud forms there.
            float density = Smooth(1.0f - cover, 1.0f - cover + 0.22f, spread);
            if (density <= 0) continue;
            // Brighter where the noise above is thinner: the sun catches the tops.
            float above = Fbm(fx / (90.0f * stretch), (fy - 6.0f) / 90.0f, 5, key);
            float light = Clamp01(0.55f + (n - above) * 9.0f);
            canvas.Blend(x, y, Mix(shade, lit, light), density * 0.92f);
        }
    }
}

float RidgeLine(float x, float base, float amplitude, float scale, std::uint32_t key) {
    float n = Fbm(x / scale, 0.5f, 5, key);
    // Folding the noise about one half makes a sharp crest where it crosses 0.5. Multiplying by n
    // below keeps crests on high ground.
    float sharp = 1.0f - std::fabs(ValueNoise(x / (scale * 0.7f), 3.3f, key + 9u) * 2.0f - 1.0f);
    return base - amplitude * (0.65f * n + 0.35f * sharp * n * 1.6f);
}

void PaintPine(Canvas& canvas, Vec2 base, float height, Rgb colour, Rgb light) {
    FillBox(canvas, {base.x - height * 0.025f, base.y - height * 0.2f},
            {base.x + height * 0.025f, base.y}, colour * 0.6f);
    const int tiers = 5;
    for (int i = 0; i < tiers; ++i) {
        float t = static_cast<float>(i) / tiers;
        // Tiers climb 0.144 of the height at a time but are 0.34 tall, so each overlaps the one
        // painted before it.
        float bottom = base.y - height * (0.12f + 0.72f * t);
        float top = bottom - height * 0.34f;
        float half = height * 0.3f * (1.0f - 0.75f * t);
        FillPolygon(canvas, {{base.x, top}, {base.x + half, bottom}, {base.x - half, bottom}},
                    colour);
        FillPolygon(canvas,
                    {{base.x, top}, {base.x - half * 0.2f, bottom}, {base.x - half, bottom}}, light,
                    0.35f);
    }
}

void Vignette(Canvas& canvas, float strength) {
    float cx = static_cast<float>(canvas.Width()) / 2, cy = static_cast<float>(canvas.Height()) / 2;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            float dx = (static_cast<float>(x) - cx) / cx, dy = (static_cast<float>(y) - cy) / cy;
            // d is 0 at the centre, 0.5 in the middle of an edge and 1 at a corner. Strength 0.4
            // thus leaves 0.9 of the light at an edge's middle and 0.6 at a corner.
            float d = (dx * dx + dy * dy) / 2.0f;
            canvas.At(x, y) = canvas.At(x, y) * (1.0f - strength * d * d);
        }
    }
}

}  // namespace lapinor::content
