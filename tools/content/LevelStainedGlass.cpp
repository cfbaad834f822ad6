#include <cmath>

#include "Levels.h"
#include "Noise.h"
#include "Scenery.h"

namespace lapinor::content {

namespace {

constexpr Vec2 kRose{300, 152};
constexpr float kRoseRadius = 86;
const Rgb kLead = Hex(0x16120F);

// The window's outline: straight sides and a pointed arch made of two circles.
float WindowDist(Vec2 p) {
    const float left = 160, right = 440, springLine = 200, bottom = 372;
    const float radius = (right - left) * 0.6f;
    float box = BoxDist(p, {left, springLine}, {right, bottom});
    // Each side of the arch is drawn round a centre on the far side of the middle.
    float arch = std::max(CircleDist(p, {left + radius, springLine}, radius),
                          CircleDist(p, {right - radius, springLine}, radius));
    arch = std::max(arch, p.y - springLine);
    arch = std::max({arch, left - p.x, p.x - right});
    return std::min(box, arch);
}

// Jewel colours, the same hue family for cells near each other so the glass reads as a design.
Rgb Jewel(int index) {
    const Rgb jewels[] = {Hex(0xB3141E), Hex(0x1C3FA8), Hex(0x1E8A4C), Hex(0xE6A01E),
                          Hex(0x6A1E9A), Hex(0x1A8AAE), Hex(0xD25A1A), Hex(0x2A56D0)};
    return jewels[index % 8];
}

}  // namespace

// A stained-glass window lit from behind: a rose of twelve petals above a field of jewel-coloured
// panes held in lead, set in a stone wall that catches the coloured light.
Canvas PaintStainedGlass() {
    Canvas c(kLevelWidth, kLevelHeight);
    // Stone wall in courses of blocks.
    for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            int row = y / 34;
            float offset = row % 2 == 0 ? 0.0f : 30.0f;
            float bx = std::fmod(fx + offset, 60.0f), by = std::fmod(fy, 34.0f);
            float joint = std::min({bx, 60 - bx, by, 34 - by});
            float n = Fbm(fx / 14.0f, fy / 14.0f, 4, 601);
            float tone = LatticeNoise(static_cast<int>((fx + offset) / 60), row, 602);
            Rgb stone = Mix(Hex(0x3A342E), Hex(0x5E554A), 0.4f * tone + 0.6f * n);
            c.At(x, y) = joint < 1.5f ? Hex(0x221E1A) : stone;
        }
    }
    // Coloured light spilling from the window onto the wall.
    Glow(c, {300, 220}, 330, Hex(0x8A5AA0) * 0.3f, 2.2f);
    Glow(c, {300, 160}, 200, Hex(0xE0A060) * 0.2f, 2.0f);

    // The frame of dressed stone.
    Fill(
        c, 130, 10, 470, 400, [](Vec2 p) { return WindowDist(p) - 16.0f; }, Hex(0x8A7F70));
    Fill(
        c, 130, 10, 470, 400, [](Vec2 p) { return WindowDist(p) - 6.0f; }, Hex(0x6A6054));

    // Panes: cells around jittered points, each a piece of glass.
    Rng rng(603);
    std::vector<Vec2> seeds;
    for (float y = 50; y < 380; y += 30) {
        for (float x = 165; x < 440; x += 30)
            seeds.push_back({x + rng.Uniform(-10, 10), y + rng.Uniform(-10, 10)});
    }
    ForArea(c, 150, 25, 450, 380, [&](int x, int y, Vec2 p) {
        float inside = WindowDist(p);
        if (inside > 0.5f) return;
        Rgb glass;
        float lead;
        Vec2 fromRose = p - kRose;
        float r = Length(fromRose);
        if (r < kRoseRadius) {
            // The rose: a hub, twelve petals, and a ring of small roundels.
            float a = std::atan2(fromRose.y, fromRose.x);
            float sector = (a + 3.14159f) / (6.28318f / 12.0f);
            float within = sector - std::floor(sector);
            int index = static_cast<int>(std::floor(sector));
            float rn = r / kRoseRadius;
            if (rn < 0.22f) {
                glass = Hex(0xF2C23A);
                lead = std::fabs(rn - 0.22f) * kRoseRadius;
            } else if (rn < 0.75f) {
                float petal = std::sin(within * 3.14159f);
                float edge = (petal - (rn - 0.22f) / 0.53f * 0.9f);
                glass = index % 2 ? Hex(0xB3141E) : Hex(0x1C3FA8);
                if (edge < 0) glass = Hex(0x1E8A4C);
                lead = std::min({std::fabs(rn - 0.22f) * kRoseRadius, std::fabs(edge) * 30.0f,
                                 std::min(within, 1 - within) * r * 0.52f});
            } else {
                float mid = (within - 0.5f) * r * 0.52f;
                float dr = (rn - 0.875f) * kRoseRadius;
                float roundel = std::sqrt(mid * mid + dr * dr);
                glass = roundel < 9 ? Hex(0xE6A01E) : Hex(0x6A1E9A);
                lead = std::min({std::fabs(roundel - 9), std::fabs(rn - 0.75f) * kRoseRadius,
                                 std::fabs(rn - 1.0f) * kRoseRadius});
            }
        } else {
            float best = 1e9f, second = 1e9f;
            std::size_t bestIndex = 0;
            for (std::size_t i = 0; i < seeds.size(); ++i) {
                float d = Length(p - seeds[i]);
                if (d < best)
                    second = best, best = d, bestIndex = i;
                else if (d < second)
                    second = d;
            }
            lead = (second - best) * 0.5f;
            Vec2 s = seeds[bestIndex];
            // Rings of colour around the rose's foot make the panes a pattern, not confetti.
            int band = static_cast<int>(Length(s - Vec2{300, 420}) / 40.0f);
            glass = Jewel(band * 3 + static_cast<int>(
                                         LatticeNoise(static_cast<int>(bestIndex), 0, 604) * 2.0f));
            lead = std::min(lead, std::fabs(r - kRoseRadius));
        }
        // Mullions: two vertical stone bars below the rose.
        float mullion = std::min(std::fabs(p.x - 253), std::fabs(p.x - 347));
        if (p.y > kRose.y + kRoseRadius && mullion < 4) {
            c.At(x, y) = Hex(0x6A6054) * (1.0f - 0.3f * (mullion / 4));
            return;
        }
        // Light through the glass: brightest at the middle, mottled by the glass itself.
        float shine = 0.75f + 0.45f * Fbm(p.x / 9.0f, p.y / 9.0f, 3, 605);
        shine *= 1.15f - 0.35f * Clamp01(Length(p - Vec2{300, 200}) / 230.0f);
        Rgb lit = glass * shine + Hex(0xFFF4E0) * (0.1f * Smooth(0.6f, 1.0f, shine));
        c.At(x, y) = lead < 1.6f ? kLead : lit;
        if (inside > -0.5f) c.At(x, y) = Mix(c.At(x, y), Hex(0x6A6054), inside + 0.5f);
    });
    Vignette(c, 0.45f);
    return c;
}

}  // namespace lapinor::content
