#include <cmath>

#include "Levels.h"

namespace lapinor::content {

namespace {

constexpr int kMaxIterations = 1200;
constexpr int kSamples = 3;  // per side, per pixel

// Iteration count with the fractional part that makes bands flow instead of stepping;
// negative inside the set.
double SmoothEscape(double cx, double cy) {
    double x = 0, y = 0;
    for (int i = 0; i < kMaxIterations; ++i) {
        double xx = x * x, yy = y * y;
        if (xx + yy > 256.0) {
            return i + 1.0 - std::log2(std::log2(xx + yy) / 2.0);
        }
        y = 2.0 * x * y + cy;
        x = xx - yy + cx;
    }
    return -1.0;
}

}  // namespace

// A deep view into the valley of the seahorses of the Mandelbrot set: spirals of spirals in
// ocean blue, white and amber.
Canvas PaintFractal() {
    Canvas c(kLevelWidth, kLevelHeight);
    const double centreX = -0.743643887037151, centreY = 0.131825904205330;
    const double width = 0.0042;
    const double pixel = width / kLevelWidth;
    const Stop palette[] = {{0.0f, Hex(0x00076A)},  {0.16f, Hex(0x2068CB)}, {0.42f, Hex(0xEDFFFF)},
                            {0.64f, Hex(0xFFAA00)}, {0.86f, Hex(0x301000)}, {1.0f, Hex(0x00076A)}};
    for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            Rgb sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    double px = x + (sx + 0.5) / kSamples - kLevelWidth / 2.0;
                    double py = y + (sy + 0.5) / kSamples - kLevelHeight / 2.0;
                    double n = SmoothEscape(centreX + px * pixel, centreY - py * pixel);
                    if (n < 0) {
                        sum = sum + Hex(0x02030C);
                        continue;
                    }
                    float t = static_cast<float>(std::fmod(std::sqrt(n) * 0.16 + 0.62, 1.0));
                    sum = sum + Gradient(palette, t);
                }
            }
            c.At(x, y) = sum * (1.0f / (kSamples * kSamples));
        }
    }
    return c;
}

}  // namespace lapinor::content
