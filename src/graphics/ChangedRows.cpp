#include "graphics/ChangedRows.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lapinor::graphics {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// A step of a lane: a different pair of pixels always leaves a different lane behind, and so does
// every step after it (each is one-to-one), so a row changed in one pair always fingerprints anew.
std::uint64_t Step(std::uint64_t lane, std::uint64_t pair) {
    return std::rotl((lane ^ pair) * kMultiplier, 31);
}

// Spreads every bit of a lane over the whole word (MurmurHash3's last step), also one-to-one.
std::uint64_t Spread(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

// The fingerprint of `count` pixels.
std::uint64_t RowFingerprint(const std::uint32_t* pixels, std::size_t count) {
    // Eight lanes side by side, so that the processor works on eight pairs at once.
    constexpr std::size_t kLanes = 8;
    std::uint64_t lanes[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) lanes[k] = count + k;
    std::size_t i = 0;
    for (; i + 2 * kLanes <= count; i += 2 * kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            std::uint64_t pair;
            std::memcpy(&pair, pixels + i + 2 * k, sizeof pair);
            lanes[k] = Step(lanes[k], pair);
        }
    }
    for (std::size_t k = 0; i < count; ++i, k = (k + 1) % kLanes) {
        lanes[k] = Step(lanes[k], pixels[i] | std::uint64_t{1} << 32);
    }
    // A sum of one-to-one images of the lanes, each times an odd number: one lane different,
    // the sum is different.
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < kLanes; ++k) {
        sum += Spread(lanes[k] ^ (0x1111111111111111ull * k)) * (2 * k + 1);
    }
    return sum;
}

}  // namespace

Rows ChangedRows::Find(const Image& picture, Rows mayDiffer) {
    const auto width = static_cast<std::size_t>(picture.Width());
    const auto height = static_cast<std::size_t>(picture.Height());
    const bool known = fingerprints_.size() == height && width_ == picture.Width() && height > 0;
    changed_.assign(height, 1);
    width_ = picture.Width();
    if (!known) {
        fingerprints_.resize(height);
        for (std::size_t y = 0; y < height; ++y) {
            fingerprints_[y] = RowFingerprint(picture.Pixels() + y * width, width);
        }
        return {0, picture.Height()};
    }
    Rows rows{picture.Height(), 0};
    const auto first = static_cast<std::size_t>(std::max(mayDiffer.top, 0));
    const auto last = std::min(static_cast<std::size_t>(std::max(mayDiffer.bottom, 0)), height);
    for (std::size_t y = 0; y < height; ++y) {
        if (y < first || y >= last) {
            changed_[y] = 0;
            continue;
        }
        const std::uint64_t fingerprint = RowFingerprint(picture.Pixels() + y * width, width);
        if (fingerprint == fingerprints_[y]) {
            changed_[y] = 0;
            continue;
        }
        fingerprints_[y] = fingerprint;
        if (rows.Empty()) rows.top = static_cast<std::int32_t>(y);
        rows.bottom = static_cast<std::int32_t>(y) + 1;
    }
    return rows.Empty() ? Rows{} : rows;
}

}  // namespace lapinor::graphics
