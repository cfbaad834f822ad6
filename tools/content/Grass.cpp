/*
 * Paints a lawn in three layers, each over the last: mottled soil, rows of two-part blades, then
 * scattered clovers and daisies. The soil comes from noise with fixed seeds, while blades and
 * flowers draw in turn from one seeded generator, so adding or removing a draw changes everything
 * placed after it.
 */
#include "Grass.h"

#include "Noise.h"
#include "Shapes.h"

namespace lapinor::content {

Canvas PaintGrass() {
    constexpr int kWidth = 608, kHeight = 408;
    Canvas lawn(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float patch = Fbm(fx / 60.0f, fy / 60.0f, 4, 7);
            float fine = ValueNoise(fx / 3.0f, fy / 3.0f, 8);
            // Broad noise picks the soil colour and fine noise its brightness; a fine value of 0.5
            // leaves the colour as mixed (0.85 + 0.15).
            lawn.At(x, y) = Mix(Hex(0x1C3B12), Hex(0x2F5A1C), patch) * (0.85f + 0.3f * fine);
        }
    }
    // Blades from the back rows to the front, so nearer ones overlap the others.
    Rng rng(0x6A7A55);
    const Rgb tones[4] = {Hex(0x3E7A22), Hex(0x5A9A2C), Hex(0x74AE34), Hex(0x2F6A20)};
    // Rows run on past the bottom edge because a blade up to 20 tall, rooted just below it, still
    // reaches into the picture.
    for (int row = 0; row < kHeight + 24; row += 2) {
        for (int k = 0; k < 44; ++k) {
            Vec2 root{rng.Uniform(-10.0f, kWidth + 10.0f),
                      static_cast<float>(row) + rng.Uniform(0, 2)};
            float height = rng.Uniform(9.0f, 20.0f);
            float lean = rng.Uniform(-0.6f, 0.6f) +
                         0.6f * (Fbm(root.x / 80.0f, root.y / 80.0f, 2, 9) - 0.5f);
            Vec2 tip{root.x + lean * height, root.y - height};
            // At 55% of its height a blade has made only 35% of its lean, so it curves: height 20
            // and lean 0.5 put the middle 3.5 across and 11 up, the tip 10 across and 20 up.
            Vec2 middle{root.x + lean * height * 0.35f, root.y - height * 0.55f};
            Rgb base =
                tones[rng.Below(4)] * (0.8f + 0.4f * Fbm(root.x / 40.0f, root.y / 40.0f, 3, 10));
            Rgb top = Mix(base, Hex(0xB8D46A), rng.Uniform(0.1f, 0.45f));
            float width = rng.Uniform(0.9f, 1.6f);
            FillStroke(lawn, root, middle, width, width * 0.75f, base * 0.8f);
            FillStroke(lawn, middle, tip, width * 0.75f, 0.2f, top);
        }
    }
    // An occasional clover or daisy keeps the lawn from looking printed.
    for (int k = 0; k < 70; ++k) {
        Vec2 c{rng.Uniform(0, kWidth), rng.Uniform(0, kHeight)};
        if (rng.Chance(0.6f)) {
            for (int leaf = 0; leaf < 3; ++leaf) {
                float a = static_cast<float>(leaf) * 2.094f + rng.Uniform(0, 0.5f);
                FillCircle(lawn, c + Vec2{std::cos(a) * 2.2f, std::sin(a) * 2.2f}, 2.0f,
                           Hex(0x3F8A2E));
            }
        } else {
            for (int petal = 0; petal < 8; ++petal) {
                float a = static_cast<float>(petal) * 0.785f;
                FillCircle(lawn, c + Vec2{std::cos(a) * 2.0f, std::sin(a) * 2.0f}, 1.1f,
                           Hex(0xE8E4D0));
            }
            FillCircle(lawn, c, 1.2f, Hex(0xE8B830));
        }
    }
    return lawn;
}

}  // namespace lapinor::content
