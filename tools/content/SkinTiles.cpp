#include "SkinTiles.h"

#include <cmath>
#include <numbers>
#include <string>

#include "BmpWriter.h"
#include "TileRaster.h"

namespace lapinor::content {

namespace {

constexpr int kTile = 26;
constexpr float kMid = 13.0f;    // the centre line of a cell inside its tile
constexpr float kEdge = 0.5f;    // where a tile meets its neighbour: the shared pixel line
constexpr float kRadius = 8.5f;  // half the thickness of the snake's body
constexpr float kBendRadius = kMid - kEdge;

// Light comes from the upper left and a little from the front, the same for every tile, so a
// snake assembled from pieces is lit as one body.
struct Light {
    float x = -0.45f, y = -0.55f, z = 0.70f;
};

const Rgb kScales = Hex(0x3FA34D);
const Rgb kScalesDark = Hex(0x1F5E2A);
const Rgb kOutline = Hex(0x12361A);
const Rgb kSpot = Hex(0xD9C441);

// Shades a point of the tube from its offset to the centre line (screen pixels) and its
// local radius.
Rgb ShadeTube(Vec2 offset, float radius, float spot) {
    float s = Length(offset) / radius;
    if (s > 0.86f) return kOutline;
    float nx = offset.x / radius, ny = offset.y / radius;
    float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    Light l;
    float lambert = std::max(0.0f, nx * l.x + ny * l.y + nz * l.z);
    float highlight = std::pow(std::max(0.0f, lambert), 18.0f);
    Rgb skin = Mix(kScales, kSpot, spot);
    Rgb c = Mix(kScalesDark, skin, 0.25f + 0.85f * lambert);
    return c + Rgb{0.5f, 0.5f, 0.42f} * (highlight * 0.55f);
}

// A yellow blotch in the middle of each segment: the pattern never reaches a tile's edge, so
// the pieces join whatever their neighbours are.
float SpotAt(float along, float middle, float across) {
    float d = std::sqrt((along - middle) * (along - middle) / 16.0f + across * across / 9.0f);
    return Clamp01((1.0f - d) * 3.0f);
}

// Turns a tile drawn facing right into the other directions; quarter turns go clockwise on
// screen (right, down, left, up).
struct Turn {
    int quarters;
    Vec2 ToLocal(Vec2 p) const {
        Vec2 v{p.x - kMid, p.y - kMid};
        for (int k = 0; k < quarters; ++k) v = Vec2{v.y, -v.x};
        return {v.x + kMid, v.y + kMid};
    }
    Vec2 ToScreen(Vec2 v) const {
        for (int k = 0; k < quarters; ++k) v = Vec2{-v.y, v.x};
        return v;
    }
};

// The straight piece runs left to right through the middle.
std::optional<Rgb> Straight(Vec2 p, Turn turn) {
    Vec2 q = turn.ToLocal(p);
    Vec2 offset{0, q.y - kMid};
    if (std::fabs(offset.y) > kRadius) return std::nullopt;
    return ShadeTube(turn.ToScreen(offset), kRadius, SpotAt(q.x, kMid, offset.y / kRadius));
}

// The bend joins the left and the top edge round the top-left corner.
std::optional<Rgb> Bend(Vec2 p, Turn turn) {
    Vec2 q = turn.ToLocal(p);
    Vec2 fromCorner{q.x - kEdge, q.y - kEdge};
    float distance = Length(fromCorner);
    if (std::fabs(distance - kBendRadius) > kRadius) return std::nullopt;
    Vec2 radial = fromCorner * (1.0f / std::max(distance, 1e-4f));
    Vec2 offset = radial * (distance - kBendRadius);
    float angle = std::atan2(fromCorner.x, fromCorner.y);  // 0 at the left edge
    float along = angle * kBendRadius;
    float middle = std::numbers::pi_v<float> / 4.0f * kBendRadius;
    return ShadeTube(turn.ToScreen(offset), kRadius,
                     SpotAt(along, middle, (distance - kBendRadius) / kRadius));
}

// The tail leaves its tile at the right edge (where the next segment lies) and tapers to a
// point on the left.
std::optional<Rgb> Tail(Vec2 p, Turn turn) {
    Vec2 q = turn.ToLocal(p);
    float along = 25.5f - q.x;  // from the joining edge
    if (along < -1.0f || along > 23.0f) return std::nullopt;
    float radius = along < 7.0f ? kRadius : kRadius - (kRadius - 1.2f) * (along - 7.0f) / 16.0f;
    Vec2 offset{0, q.y - kMid};
    if (std::fabs(offset.y) > radius) return std::nullopt;
    return ShadeTube(turn.ToScreen(offset), radius, 0.6f * SpotAt(along, 11.0f, offset.y / radius));
}

// The head looks right: the neck comes in from the left edge into a rounded head with two
// eyes looking forward.
std::optional<Rgb> Head(Vec2 p, Turn turn) {
    Vec2 q = turn.ToLocal(p);
    const Vec2 centre{14.8f, kMid};
    const float rx = 10.6f, ry = 10.2f;
    float head = EllipseDist(q, centre, rx, ry);
    bool inNeck = q.x <= centre.x && std::fabs(q.y - kMid) <= kRadius;
    if (head > 0 && !inNeck) return std::nullopt;
    if (head > 0) return ShadeTube(turn.ToScreen(Vec2{0, q.y - kMid}), kRadius, 0);

    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye{18.2f, kMid + side * 5.6f};
        float d = Length(q - eye);
        if (d < 3.5f) {
            if (d > 2.9f) return kOutline;
            Vec2 pupil{eye.x + 1.1f, eye.y};
            if (Length(q - pupil) < 1.6f) return Hex(0x101010);
            return Hex(0xF4F1DE);
        }
        Vec2 nostril{24.0f, kMid + side * 2.2f};
        if (Length(q - nostril) < 0.8f) return kOutline;
    }
    Vec2 n{(q.x - centre.x) / rx, (q.y - centre.y) / ry};
    float edge = -head;
    if (edge < 1.1f && !(q.x < centre.x - 4.0f && std::fabs(q.y - kMid) < kRadius - 1.2f)) {
        return kOutline;
    }
    Vec2 screenNormal = turn.ToScreen(n);
    Vec2 offset = screenNormal * kRadius * 0.86f * std::min(1.0f, Length(n));
    return ShadeTube(offset, kRadius, 0) * 1.05f;
}

// A sitting rabbit seen from the front, in the colour of its kind.
std::optional<Rgb> Rabbit(Vec2 p, Rgb fur) {
    struct Blob {
        Vec2 centre;
        float rx, ry;
    };
    const Blob parts[] = {
        {{13.0f, 19.0f}, 8.2f, 6.4f},                                // body
        {{8.6f, 24.0f}, 3.4f, 1.8f},                                 // feet
        {{17.4f, 24.0f}, 3.4f, 1.8f}, {{9.6f, 5.6f}, 2.4f, 5.6f},    // ears
        {{16.4f, 5.6f}, 2.4f, 5.6f},  {{13.0f, 12.2f}, 6.6f, 5.8f},  // head, over everything
    };
    const Rgb outline = Mix(fur, Hex(0x101010), 0.78f);
    int top = -1;
    float topDist = 0;
    for (int i = 0; i < 6; ++i) {
        float d = EllipseDist(p, parts[i].centre, parts[i].rx, parts[i].ry);
        if (d < 0) top = i, topDist = d;
    }
    if (top < 0) return std::nullopt;
    if (topDist > -1.0f) return outline;
    const Blob& b = parts[top];
    Vec2 n{(p.x - b.centre.x) / b.rx, (p.y - b.centre.y) / b.ry};
    float nz = std::sqrt(std::max(0.0f, 1.0f - n.x * n.x - n.y * n.y));
    float light = 0.55f + 0.45f * std::max(0.0f, -0.4f * n.x - 0.5f * n.y + 0.75f * nz);
    Rgb c = fur * light;
    if (top == 3 || top == 4) {  // the pink inside of the ears
        if (EllipseDist(p, b.centre + Vec2{0, 0.8f}, b.rx * 0.45f, b.ry * 0.7f) < 0) {
            return Hex(0xF2A0B4);
        }
    }
    if (top == 5) {
        for (float side : {-1.0f, 1.0f}) {
            Vec2 eye{13.0f + side * 2.7f, 11.4f};
            if (Length(p - eye) < 1.5f) {
                return Length(p - eye - Vec2{-0.5f, -0.5f}) < 0.55f ? Hex(0xFFFFF0) : Hex(0x141414);
            }
            Vec2 cheek{13.0f + side * 2.0f, 15.0f};
            if (Length(p - cheek) < 1.5f) return Mix(c, Hex(0xFFFFFF), 0.35f);
        }
        if (EllipseDist(p, {13.0f, 13.9f}, 1.2f, 0.9f) < 0) return Hex(0xE5587A);
    }
    if (top == 0 && EllipseDist(p, {13.0f, 20.0f}, 4.5f, 4.0f) < 0) {
        return Mix(c, Hex(0xFFFFFF), 0.3f);  // a lighter belly
    }
    return c;
}

struct TileFile {
    const char* name;
    std::optional<Rgb> (*shape)(Vec2, Turn);
    int quarters;
};

constexpr int kRight = 0, kDown = 1, kLeft = 2, kUp = 3;

// A bend is named by the way the snake came in and the way it leaves; the drawn shape only
// depends on the two edges it joins. The left-top bend turned clockwise joins top and right,
// then right and bottom, then bottom and left.
const TileFile kSnakeTiles[] = {
    {"head_u.bmp", Head, kUp},       {"head_r.bmp", Head, kRight},
    {"head_d.bmp", Head, kDown},     {"head_l.bmp", Head, kLeft},
    {"body_u.bmp", Straight, kDown}, {"body_r.bmp", Straight, kRight},
    {"body_d.bmp", Straight, kDown}, {"body_l.bmp", Straight, kRight},
    {"tail_u.bmp", Tail, kUp},       {"tail_r.bmp", Tail, kRight},
    {"tail_d.bmp", Tail, kDown},     {"tail_l.bmp", Tail, kLeft},
    {"bend_d2l.bmp", Bend, 0},       {"bend_d2r.bmp", Bend, 1},
    {"bend_u2l.bmp", Bend, 3},       {"bend_u2r.bmp", Bend, 2},
    {"bend_r2u.bmp", Bend, 0},       {"bend_l2u.bmp", Bend, 1},
    {"bend_r2d.bmp", Bend, 3},       {"bend_l2d.bmp", Bend, 2},
};

struct RabbitFile {
    const char* name;
    std::uint32_t fur;
};
const RabbitFile kRabbits[] = {
    {"rabbit_white.bmp", 0xF4F4F0},
    {"rabbit_red.bmp", 0xE0352B},
    {"rabbit_green.bmp", 0x5BBF3A},
    {"rabbit_blue.bmp", 0x3A6FE8},
};

}  // namespace

bool WriteSkinTiles(const std::filesystem::path& skinFolder) {
    bool written = true;
    for (const TileFile& file : kSnakeTiles) {
        Turn turn{file.quarters};
        Canvas tile = RenderSprite(kTile, [&](Vec2 p) { return file.shape(p, turn); });
        written = WriteBmp(skinFolder / file.name, tile) && written;
    }
    for (const RabbitFile& file : kRabbits) {
        Rgb fur = Hex(file.fur);
        Canvas tile = RenderSprite(kTile, [&](Vec2 p) { return Rabbit(p, fur); });
        written = WriteBmp(skinFolder / file.name, tile) && written;
    }
    return written;
}

}  // namespace lapinor::content
