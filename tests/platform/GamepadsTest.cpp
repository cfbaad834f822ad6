#include "platform/desktop/Gamepads.h"

#include <gtest/gtest.h>

namespace lapinor::platform {
namespace {

constexpr auto kNone = StickDirection::none;
constexpr auto kLeft = StickDirection::left;
constexpr auto kUp = StickDirection::up;
constexpr auto kRight = StickDirection::right;
constexpr auto kDown = StickDirection::down;

struct StickCase {
    StickDirection held;
    std::int32_t x;
    std::int32_t y;
    StickDirection after;
};

constexpr StickCase kStick[] = {
    // At rest and in the dead zone nothing is pushed; half way out is.
    {kNone, 0, 0, kNone},
    {kNone, 16383, 0, kNone},
    {kNone, 16384, 0, kRight},
    {kNone, 0, -16384, kUp},
    {kNone, -32768, 0, kLeft},
    {kNone, 0, 32767, kDown},
    // The axis pushed further decides; exactly on the diagonal, the horizontal one.
    {kNone, -20000, 25000, kDown},
    {kNone, 20000, -20000, kRight},
    // A push lasts while the stick is a quarter out, and ends inside that.
    {kUp, 0, -8192, kUp},
    {kUp, 0, -8191, kNone},
    {kLeft, -32768, 0, kLeft},
    // Turned along the rim it keeps its arrow up to about 63 degrees off, past the diagonal...
    {kUp, -30000, -15000, kUp},
    {kUp, -30001, -15000, kLeft},
    {kRight, 28000, 30000, kRight},
    // ...and the arrow it turns to does the same on the way back.
    {kLeft, -15000, -30000, kLeft},
    {kLeft, -14999, -30000, kUp},
    // Flicked to the other side, it goes straight there.
    {kUp, 0, 32767, kDown},
    {kRight, -32768, 0, kLeft},
    // A turn that ends inside the dead zone lets go.
    {kDown, 16000, 5000, kNone},
};

TEST(GamepadStick, PushesFromHalfWayOutLetsGoInsideAQuarterAndTurnsPastTheDiagonal) {
    for (const StickCase& c : kStick) {
        EXPECT_EQ(StickAfter(c.held, c.x, c.y), c.after)
            << "held " << int(c.held) << " at (" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
}  // namespace lapinor::platform
