#include "graphics/Resample.h"

#include <algorithm>
#include <vector>

namespace lapinor::graphics {
namespace {

// Weights are fixed-point with 14 fraction bits; every new pixel's weights add up to exactly one,
// so a plain colour stays exactly that colour.
constexpr int kWeightBits = 14;
constexpr std::int64_t kOne = std::int64_t{1} << kWeightBits;
// Between the two passes a component keeps 8 fraction bits (255 becomes 65280), so both passes'
// sums fit in 32 bits.
constexpr int kBetweenShift = kWeightBits - 8;
constexpr int kLastShift = 2 * kWeightBits - kBetweenShift;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The source pixels each new pixel of one side is made of, and their weights.
struct Taps {
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> start;  // into weights; one more than there are new pixels
    std::vector<std::int32_t> weights;

    std::int32_t Lowest() const { return first.front(); }
    std::int32_t Highest() const {
        std::int32_t highest = 0;
        for (std::size_t i = 0; i < first.size(); ++i)
            highest = std::max(highest, first[i] + start[i + 1] - start[i] - 1);
        return highest;
    }
};

// One side, measured in units so fine that every position is a whole number of them: a source
// pixel is `unit` long, a new pixel `step`, and the first new pixel starts `offset` into the
// source (the part cut off before it).
Taps SideTaps(std::int32_t sourceLength, std::int32_t length, std::int64_t unit, std::int64_t step,
              std::int64_t offset) {
    Taps taps;
    taps.start.push_back(0);
    for (std::int64_t i = 0; i < length; ++i) {
        const std::int64_t low = offset + i * step;
        if (step >= unit) {
            // The share of the new pixel's span each source pixel covers, rounded on the running
            // total so the shares add up exactly.
            const std::int64_t high = low + step;
            auto share = [&](std::int64_t upTo) { return ((upTo - low) * kOne + step / 2) / step; };
            const std::int64_t firstPixel = low / unit;
            taps.first.push_back(static_cast<std::int32_t>(firstPixel));
            for (std::int64_t j = firstPixel; j * unit < high; ++j) {
                const std::int64_t from = std::max(low, j * unit);
                const std::int64_t to = std::min(high, (j + 1) * unit);
                taps.weights.push_back(static_cast<std::int32_t>(share(to) - share(from)));
            }
        } else {
            // The new pixel's centre between the centres of two source pixels, all doubled to
            // stay whole; past the edges the edge pixel stands in.
            const std::int64_t twiceFromFirstCentre = 2 * low + step - unit;
            const std::int64_t left = FloorDiv(twiceFromFirstCentre, 2 * unit);
            const std::int64_t rest = twiceFromFirstCentre - left * 2 * unit;
            const std::int64_t right = (rest * kOne + unit) / (2 * unit);
            const std::int64_t last = sourceLength - 1;
            const std::int64_t a = std::clamp<std::int64_t>(left, 0, last);
            const std::int64_t b = std::clamp<std::int64_t>(left + 1, 0, last);
            taps.first.push_back(static_cast<std::int32_t>(a));
            if (a == b) {
                taps.weights.push_back(static_cast<std::int32_t>(kOne));
            } else {
                taps.weights.push_back(static_cast<std::int32_t>(kOne - right));
                taps.weights.push_back(static_cast<std::int32_t>(right));
            }
        }
        taps.start.push_back(static_cast<std::int32_t>(taps.weights.size()));
    }
    return taps;
}

}  // namespace

void FillAndCrop(const Image& source, std::int32_t width, std::int32_t height, Image& out) {
    out.SetSize(width, height);
    const std::int64_t sw = source.Width(), sh = source.Height();
    if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return;
    // The side that fits exactly sets the scale, so the other overhangs and is cut. One unit is
    // 1 / (2 * that side's new length) of a source pixel: every edge and centre lands on a whole
    // unit.
    const bool widthFits = std::int64_t{width} * sh >= std::int64_t{height} * sw;
    const std::int64_t fitSource = widthFits ? sw : sh;
    const std::int64_t fitLength = widthFits ? width : height;
    const std::int64_t unit = 2 * fitLength;
    const std::int64_t step = 2 * fitSource;
    const Taps across =
        SideTaps(source.Width(), width, unit, step, (sw * fitLength - width * fitSource));
    const Taps down =
        SideTaps(source.Height(), height, unit, step, (sh * fitLength - height * fitSource));

    // Across first, for only the source rows the second pass reads.
    const std::int32_t top = down.Lowest(), bottom = down.Highest();
    const std::size_t rowLength = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint16_t> between(static_cast<std::size_t>(bottom - top + 1) * rowLength);
    for (std::int32_t y = top; y <= bottom; ++y) {
        const std::uint32_t* row = source.Pixels() + static_cast<std::size_t>(y) * sw;
        std::uint16_t* into = between.data() + static_cast<std::size_t>(y - top) * rowLength;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t* pixel = row + across.first[x];
            std::uint32_t r = 0, g = 0, b = 0;
            for (std::int32_t k = across.start[x]; k < across.start[x + 1]; ++k, ++pixel) {
                const auto weight = static_cast<std::uint32_t>(across.weights[k]);
                r += weight * ((*pixel >> 16) & 0xFF);
                g += weight * ((*pixel >> 8) & 0xFF);
                b += weight * (*pixel & 0xFF);
            }
            constexpr std::uint32_t half = 1u << (kBetweenShift - 1);
            into[3 * x] = static_cast<std::uint16_t>((r + half) >> kBetweenShift);
            into[3 * x + 1] = static_cast<std::uint16_t>((g + half) >> kBetweenShift);
            into[3 * x + 2] = static_cast<std::uint16_t>((b + half) >> kBetweenShift);
        }
    }
    // Then down, a whole row of sums at a time.
    std::vector<std::uint32_t> sums(rowLength);
    for (std::int32_t y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        std::int32_t sourceRow = down.first[y] - top;
        for (std::int32_t k = down.start[y]; k < down.start[y + 1]; ++k, ++sourceRow) {
            const auto weight = static_cast<std::uint32_t>(down.weights[k]);
            const std::uint16_t* from =
                between.data() + static_cast<std::size_t>(sourceRow) * rowLength;
            for (std::size_t i = 0; i < rowLength; ++i) sums[i] += weight * from[i];
        }
        std::uint32_t* into = out.Pixels() + static_cast<std::size_t>(y) * width;
        constexpr std::uint32_t half = 1u << (kLastShift - 1);
        for (std::int32_t x = 0; x < width; ++x) {
            into[x] = ((sums[3 * x] + half) >> kLastShift) << 16 |
                      ((sums[3 * x + 1] + half) >> kLastShift) << 8 |
                      ((sums[3 * x + 2] + half) >> kLastShift);
        }
    }
}

}  // namespace lapinor::graphics
