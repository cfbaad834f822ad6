#pragma once

#include <optional>

#include "Canvas.h"
#include "Shapes.h"

namespace lapinor::content {

// The colour the game leaves out when it draws a tile: red 0, green 255, blue 128.
constexpr Rgb kKeyColour{0.0f, 1.0f, 128.0f / 255.0f};

// Renders a small sprite from a sampler that gives the colour at a point, or nothing where the
// board shows through. Each pixel averages 4 × 4 samples; a pixel less than half covered
// stays key colour and a covered one takes only the sprite's own colours, so edges stay hard
// against the board and never carry a tint of the key colour.
template <class Sampler>
Canvas RenderSprite(int size, Sampler sample) {
    Canvas tile(size, size, kKeyColour);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    Vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                           static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f};
                    if (std::optional<Rgb> c = sample(p)) sum = sum + *c, ++covered;
                }
            }
            if (covered >= 8) tile.At(x, y) = sum * (1.0f / static_cast<float>(covered));
        }
    }
    return tile;
}

}  // namespace lapinor::content
