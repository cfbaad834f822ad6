#include "game/Random.h"

#include <chrono>

namespace lapinor {

void Random::Reseed() {
    if (frozen_) return;
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    engine_ = std::mt19937(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

std::int32_t Random::Below(std::int32_t n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

}  // namespace lapinor
