#pragma once

#include <cstdint>
#include <random>

namespace lapinor {

// The one generator every random choice of the game draws from, in program order.
class Random {
  public:
    // Restarts the sequence from the steady clock's finest counter.
    void Reseed();
    // Restarts the sequence from a fixed value, so a test can replay a game.
    void Restart(std::uint32_t value) { engine_ = std::mt19937(value); }
    // Uniform in 0 ... n - 1; 0 when n is 0 or less.
    std::int32_t Below(std::int32_t n);
    // A fixed sequence the clock cannot disturb: ReseedRandom keeps it as it is.
    void Freeze(bool frozen) { frozen_ = frozen; }

  private:
    std::mt19937 engine_;
    bool frozen_ = false;
};

}  // namespace lapinor
