#pragma once

#include <cstdint>

namespace lapinor::platform {

// Keeps frames to the pace of the display: no more of them than it refreshes in a second, each
// due at its own refresh, counted in whole milliseconds from the frame that set the rhythm so
// that 60 a second comes out as exactly 60. A frame that comes a whole refresh late sets a new
// rhythm rather than being followed by a burst that would make up for it.
class FramePacer {
  public:
    // Refreshes a second; 0 lets frames follow back to back.
    void SetRate(std::int32_t perSecond);
    bool Due(std::int64_t now) const;
    // When the next frame is due; only meaningful while one is not.
    std::int64_t NextFrame() const { return Refresh(count_); }
    // A frame has just begun.
    void Begin(std::int64_t now);

  private:
    std::int64_t Refresh(std::int64_t n) const { return anchor_ + n * 1000 / rate_; }

    std::int32_t rate_ = 0;
    bool started_ = false;
    std::int64_t anchor_ = 0;
    std::int64_t count_ = 0;
};

}  // namespace lapinor::platform
