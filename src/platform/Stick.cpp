#include "platform/Stick.h"

#include <algorithm>
#include <cstdlib>

namespace lapinor::platform {
namespace {

// Half way out starts a push; back within a quarter ends it.
constexpr std::int32_t kPushedAt = 16384;
constexpr std::int32_t kLetGoAt = 8192;

std::int32_t Along(StickDirection direction, std::int32_t x, std::int32_t y) {
    switch (direction) {
        case StickDirection::left:
            return -x;
        case StickDirection::up:
            return -y;
        case StickDirection::right:
            return x;
        case StickDirection::down:
            return y;
        case StickDirection::none:
            break;
    }
    return 0;
}

std::int32_t Across(StickDirection direction, std::int32_t x, std::int32_t y) {
    return direction == StickDirection::left || direction == StickDirection::right ? std::abs(y)
                                                                                   : std::abs(x);
}

}  // namespace

StickDirection StickAfter(StickDirection held, std::int32_t x, std::int32_t y) {
    // Kept while still a quarter out and within about 63 degrees of its own axis.
    const std::int32_t along = Along(held, x, y);
    if (held != StickDirection::none && along >= kLetGoAt && 2 * along >= Across(held, x, y)) {
        return held;
    }
    const std::int32_t ax = std::abs(x);
    const std::int32_t ay = std::abs(y);
    if (std::max(ax, ay) < kPushedAt) return StickDirection::none;
    if (ax >= ay) return x < 0 ? StickDirection::left : StickDirection::right;
    return y < 0 ? StickDirection::up : StickDirection::down;
}

}  // namespace lapinor::platform
