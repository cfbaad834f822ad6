/*
 * Draws a snake curled round a rabbit as a function from a point on a 32 × 32 grid to a colour, or
 * to nothing where the picture is see-through. IconAt asks the snake first, so the snake covers
 * the rabbit wherever they overlap. The window icon hands that function to RenderSprite, while the
 * desktop icon samples it directly into RGBA. The home screen icon is built from the desktop
 * icon's bytes, laid over opaque black.
 */
#include "Icon.h"

#include <cmath>
#include <numbers>

#include "TileRaster.h"

namespace lapinor::content {

namespace {

constexpr Vec2 kCentre{16.0f, 16.5f};
constexpr float kCoil = 11.0f;                       // radius of the snake's curl
constexpr float kThick = 4.2f;                       // half the snake's thickness
// Since y grows downward, negative angles lie above the centre: the gap is at the upper right,
// from about 52 to 6 degrees above the horizontal.
constexpr float kOpenFrom = -0.9f, kOpenTo = -0.1f;  // the gap between head and tail (radians)

std::optional<Rgb> Snake(Vec2 p) {
    Vec2 v = p - kCentre;
    float r = Length(v);
    float a = std::atan2(v.y, v.x);
    // The head sits at the end of the coil, just after the gap.
    Vec2 head = kCentre + Vec2{std::cos(kOpenTo) * kCoil, std::sin(kOpenTo) * kCoil};
    // The head is tested before the gap and the coil because it overlaps both; tested later, the
    // gap would cut into it.
    float headDist = EllipseDist(p, head + Vec2{0.8f, 0.6f}, 5.4f, 5.0f);
    if (headDist < 0) {
        if (headDist > -0.9f) return Hex(0x12361A);
        for (float side : {-1.0f, 1.0f}) {
            Vec2 eye = head + Vec2{2.2f, 0.6f + side * 2.6f};
            if (Length(p - eye) < 1.7f) {
                return Length(p - eye - Vec2{0.6f, 0}) < 0.9f ? Hex(0x101010) : Hex(0xF4F1DE);
            }
        }
        return Hex(0x4DB85A);
    }
    if (a > kOpenFrom && a < kOpenTo) return std::nullopt;
    // Thinner towards the tail, which ends just before the gap.
    float t = std::fmod(a - kOpenTo + 4.0f * std::numbers::pi_v<float>,
                        2.0f * std::numbers::pi_v<float>) /
              (2.0f * std::numbers::pi_v<float> - (kOpenTo - kOpenFrom));
    // t runs from 0 at the head to 1 at the tail, so half the thickness shrinks from 4.2 through
    // 3.465 midway to 1.26. The 4 pi added above keeps the dividend positive, as fmod would
    // otherwise return negative values for angles before the head.
    float thick = kThick * (1.0f - 0.7f * t * t);
    float offset = r - kCoil;
    if (std::fabs(offset) > thick) return std::nullopt;
    if (std::fabs(offset) > thick - 0.9f) return Hex(0x12361A);
    // Brightest, at 1.0, slightly inside the coil's midline, falling towards 0.76 at the inner
    // edge and 0.44 at the outer, which makes the body look round.
    float light = 0.6f + 0.4f * (1.0f - std::fabs(offset + 0.4f * thick) / thick);
    return Hex(0x3FA34D) * light;
}

std::optional<Rgb> Rabbit(Vec2 p) {
    const float head = EllipseDist(p, {15.0f, 19.0f}, 4.6f, 4.0f);
    const float earL = EllipseDist(p, {12.8f, 11.5f}, 1.6f, 4.2f);
    const float earR = EllipseDist(p, {17.2f, 11.5f}, 1.6f, 4.2f);
    float d = std::min({head, earL, earR});
    if (d >= 0) return std::nullopt;
    // The head goes before the ears, so their outlines do not show where they run down into it.
    if (head < 0) {
        if (head > -0.8f) return Hex(0x5A5A5A);
        for (float side : {-1.0f, 1.0f}) {
            if (Length(p - Vec2{15.0f + side * 1.9f, 18.2f}) < 1.0f) return Hex(0x202020);
        }
        if (Length(p - Vec2{15.0f, 20.4f}) < 0.9f) return Hex(0xE5587A);
        return Hex(0xF6F6F2);
    }
    if (d > -0.8f) return Hex(0x5A5A5A);
    return std::min(earL, earR) < -1.4f ? Hex(0xF2A0B4) : Hex(0xF6F6F2);
}

std::optional<Rgb> IconAt(Vec2 p) {
    if (auto snake = Snake(p)) return snake;
    return Rabbit(p);
}

}  // namespace

Canvas PaintIcon() {
    return RenderSprite(32, IconAt);
}

std::vector<std::uint8_t> PaintDesktopIcon(int size) {
    // The same drawing as the window icon, sampled afresh at each size rather than stretched,
    // with soft edges: a desktop draws it over any background.
    constexpr int kSamples = 4;
    // Maps sample positions to the 32-unit grid: at size 64 there are 256 samples a side, each
    // 0.125 units apart.
    const float scale = 32.0f / static_cast<float>(size * kSamples);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Vec2 p{(static_cast<float>(x * kSamples + sx) + 0.5f) * scale,
                           (static_cast<float>(y * kSamples + sy) + 0.5f) * scale};
                    if (std::optional<Rgb> c = IconAt(p)) sum = sum + *c, ++covered;
                }
            }
            // Only covered samples are averaged; counting the empty ones as black would darken the
            // edges, whose softness belongs in alpha alone.
            const Rgb colour = covered > 0 ? sum * (1.0f / static_cast<float>(covered)) : Rgb{};
            for (float c : {colour.r, colour.g, colour.b}) {
                rgba.push_back(static_cast<std::uint8_t>(std::lround(Clamp01(c) * 255.0f)));
            }
            // Coverage becomes alpha, rounded down: 8 of 16 samples give 127, all 16 give 255.
            rgba.push_back(static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples)));
        }
    }
    return rgba;
}

std::vector<std::uint8_t> PaintHomeScreenIcon(int size, float inner) {
    const int drawn = static_cast<int>(std::lround(static_cast<float>(size) * inner));
    // For size 180 and inner 0.8 the drawing is 144 wide with a margin of 18. Inner must not
    // exceed 1, or the offset turns negative and the copy leaves the square.
    const int offset = (size - drawn) / 2;
    const std::vector<std::uint8_t> icon = PaintDesktopIcon(drawn);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
    // Every pixel is made opaque here, and the copy below touches only the three colour bytes, so
    // alpha stays 255.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    for (int y = 0; y < drawn; ++y) {
        for (int x = 0; x < drawn; ++x) {
            const std::uint8_t* from = &icon[static_cast<std::size_t>((y * drawn + x) * 4)];
            std::uint8_t* to =
                &rgba[static_cast<std::size_t>(((y + offset) * size + x + offset) * 4)];
            // Over black, the soft edge is the colour times its coverage.
            for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>(from[c] * from[3] / 255);
        }
    }
    return rgba;
}

}  // namespace lapinor::content
