#include "game/Random.h"

#include <chrono>

namespace lapinor {

void Random::Reseed() {
    if (frozen_) return;
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    engine_ = std::mt19937(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

// Each standard library scales the engine's numbers to a range its own way, so the same starting
// value would lay out another board in a game built on another one (the browser's). This is the way
// the desktop's library has always done it (a multiply, redrawing the few numbers that would favour
// some values), written out so that every build draws the same.
std::int32_t Random::Below(std::int32_t n) {
    if (n <= 0) return 0;
    const auto range = static_cast<std::uint32_t>(n);
    auto draw = [&] { return std::uint64_t{static_cast<std::uint32_t>(engine_())} * range; };
    std::uint64_t scaled = draw();
    if (static_cast<std::uint32_t>(scaled) < range) {
        const std::uint32_t biased = (0u - range) % range;
        while (static_cast<std::uint32_t>(scaled) < biased) scaled = draw();
    }
    return static_cast<std::int32_t>(scaled >> 32);
}

}  // namespace lapinor
