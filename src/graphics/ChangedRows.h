#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace lapinor::graphics {

using platform::Image;

// Which rows of a picture drawn again and again differ from the last time it was looked at: a
// still screen is then neither scaled nor sent to the window, and a moving one only where it moved.
// A row is remembered by a 64-bit fingerprint of its pixels rather than by the pixels themselves
// (3 KB for a frame instead of a second frame's 0.96 MB). A row changed in one pixel or in two
// neighbours always has another fingerprint; one changed more has the same by a chance of about
// one in 2^64.
class ChangedRows {
  public:
    // Compares `picture` with the one looked at last and keeps it for the next time. Every row
    // counts as changed the first time, after Forget, and when the size changed. Rows outside
    // `mayDiffer`, known by whoever drew the picture to be as they were, are not looked at.
    Rows Find(const Image& picture, Rows mayDiffer = kAllRows);
    // Whether row `y` changed in the last Find.
    bool Changed(std::int32_t y) const { return changed_[static_cast<std::size_t>(y)] != 0; }
    void Forget() { fingerprints_.clear(); }

  private:
    std::vector<std::uint64_t> fingerprints_;
    std::int32_t width_ = 0;
    std::vector<std::uint8_t> changed_;
};

}  // namespace lapinor::graphics
