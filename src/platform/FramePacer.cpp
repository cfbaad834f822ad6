/*
 * Times frames by counting refreshes from an anchor, so millisecond rounding does not add up.
 */
#include "platform/FramePacer.h"

namespace lapinor::platform {

void FramePacer::SetRate(std::int32_t perSecond) {
    if (perSecond == rate_) return;
    rate_ = perSecond > 0 ? perSecond : 0;
    started_ = false;
}

bool FramePacer::Due(std::int64_t now) const {
    return rate_ == 0 || !started_ || now >= Refresh(count_);
}

void FramePacer::Begin(std::int64_t now) {
    if (rate_ == 0) return;
    // At 60 a second, anchor 0 and count_ 1, a frame is due at 16; one begun at 33 re-anchors.
    if (!started_ || now >= Refresh(count_ + 1)) {
        started_ = true;
        anchor_ = now;
        count_ = 1;
        return;
    }
    ++count_;
}

}  // namespace lapinor::platform
