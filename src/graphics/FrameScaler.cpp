#include "graphics/FrameScaler.h"

#include <algorithm>
#include <cstring>

#include "platform/VectorPaths.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

namespace lapinor::graphics {
namespace {

constexpr std::uint32_t kWhole = 256;  // the weight of a pixel that covers all of its target

// Any number of pixels, `pixel(k)` the k-th, with weights that add up to 256. Red and blue go side
// by side through one sum and green through another: no channel can carry into the next.
template <typename PixelOf>
std::uint32_t WeighedSum(std::int32_t taps, const std::uint16_t* weight, PixelOf pixel) {
    std::uint32_t redBlue = 0x800080u, green = 0x008000u;
    for (std::int32_t k = 0; k < taps; ++k) {
        const std::uint32_t p = pixel(k);
        redBlue += (p & 0xFF00FFu) * weight[k];
        green += (p & 0x00FF00u) * weight[k];
    }
    return ((redBlue >> 8) & 0xFF00FFu) | ((green >> 8) & 0x00FF00u);
}

#ifdef __wasm_simd128__
// Two tap mixes of sixteen bytes, `a` weighing 256 - w and `b` weighing w, as the weighed sum
// gives them: a + ((b - a) * w + 128) / 256 rounded down is the same value, and a rounding 16-bit
// multiply by w * 128 gives the second part eight bytes at once. `share` holds w * 128 for the
// low eight bytes and `shareHigh` for the high ones; w is below 256.
v128_t MixBytes(v128_t a, v128_t b, v128_t share, v128_t shareHigh) {
    const v128_t aLow = wasm_u16x8_extend_low_u8x16(a), aHigh = wasm_u16x8_extend_high_u8x16(a);
    const v128_t low = wasm_i16x8_add(
        aLow, wasm_i16x8_q15mulr_sat(wasm_i16x8_sub(wasm_u16x8_extend_low_u8x16(b), aLow), share));
    const v128_t high = wasm_i16x8_add(
        aHigh,
        wasm_i16x8_q15mulr_sat(wasm_i16x8_sub(wasm_u16x8_extend_high_u8x16(b), aHigh), shareHigh));
    return wasm_u8x16_narrow_i16x8(low, high);
}

// Two rows mixed, the second weighing w of 256 (below 256).
void MixRows(const std::uint8_t* first, const std::uint8_t* second, std::uint16_t w,
             std::uint8_t* out, std::size_t bytes) {
    const v128_t share = wasm_i16x8_splat(static_cast<std::int16_t>(w * 128));
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        wasm_v128_store(
            out + i, MixBytes(wasm_v128_load(first + i), wasm_v128_load(second + i), share, share));
    }
    for (; i < bytes; ++i) {
        out[i] = static_cast<std::uint8_t>((first[i] * (kWhole - w) + second[i] * w + 128) >> 8);
    }
}

#endif

// Whole rows weighed channel by channel in 16-bit sums, which the compiler turns into wide vector
// arithmetic. Two rows, the usual case while enlarging, go in one pass. Built into each version of
// WeighRows below, with that version's processor features.
[[gnu::always_inline]] inline void WeighRowsWith(const std::uint32_t* const* rows,
                                                 const std::uint16_t* weight, std::int32_t taps,
                                                 std::uint16_t* sums, std::uint32_t* to,
                                                 std::size_t count) {
    const std::size_t bytes = count * 4;
    auto* out = reinterpret_cast<std::uint8_t*>(to);
    const auto* first = reinterpret_cast<const std::uint8_t*>(rows[0]);
    const std::uint16_t w0 = weight[0];
    if (taps == 2) {
        const auto* second = reinterpret_cast<const std::uint8_t*>(rows[1]);
        const std::uint16_t w1 = weight[1];
#ifdef __wasm_simd128__
        if (w1 < kWhole) return MixRows(first, second, w1, out, bytes);
#endif
        for (std::size_t i = 0; i < bytes; ++i) {
            out[i] = static_cast<std::uint8_t>(
                static_cast<std::uint16_t>(first[i] * w0 + second[i] * w1 + 128) >> 8);
        }
        return;
    }
    for (std::size_t i = 0; i < bytes; ++i) {
        sums[i] = static_cast<std::uint16_t>(first[i] * w0 + 128);
    }
    for (std::int32_t k = 1; k < taps; ++k) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(rows[k]);
        const std::uint16_t w = weight[k];
        for (std::size_t i = 0; i < bytes; ++i) {
            sums[i] = static_cast<std::uint16_t>(sums[i] + from[i] * w);
        }
    }
    for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(sums[i] >> 8);
}

LAPINOR_FRAME_SCALER_PATHS
void WeighRows(const std::uint32_t* const* rows, const std::uint16_t* weight, std::int32_t taps,
               std::uint16_t* sums, std::uint32_t* to, std::size_t count) {
    WeighRowsWith(rows, weight, taps, sums, to, count);
}

#ifdef LAPINOR_PATHS_PICKED_BY_HAND
// The versions the system's loader would pick from on Linux, picked here once, at the first row.
[[gnu::target("arch=x86-64-v4")]] void WeighRowsV4(const std::uint32_t* const* rows,
                                                   const std::uint16_t* weight, std::int32_t taps,
                                                   std::uint16_t* sums, std::uint32_t* to,
                                                   std::size_t count) {
    WeighRowsWith(rows, weight, taps, sums, to, count);
}

[[gnu::target("avx2")]] void WeighRowsAvx2(const std::uint32_t* const* rows,
                                           const std::uint16_t* weight, std::int32_t taps,
                                           std::uint16_t* sums, std::uint32_t* to,
                                           std::size_t count) {
    WeighRowsWith(rows, weight, taps, sums, to, count);
}

using RowWeigher = decltype(&WeighRows);

RowWeigher RowWeigherOfThisProcessor() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("x86-64-v4")) return WeighRowsV4;
    if (__builtin_cpu_supports("avx2")) return WeighRowsAvx2;
    return WeighRows;
}

void WeighRowsOnThisProcessor(const std::uint32_t* const* rows, const std::uint16_t* weight,
                              std::int32_t taps, std::uint16_t* sums, std::uint32_t* to,
                              std::size_t count) {
    static const RowWeigher weigh = RowWeigherOfThisProcessor();
    weigh(rows, weight, taps, sums, to, count);
}
#else
// The version the loader picked, or the only one.
inline void WeighRowsOnThisProcessor(const std::uint32_t* const* rows, const std::uint16_t* weight,
                                     std::int32_t taps, std::uint16_t* sums, std::uint32_t* to,
                                     std::size_t count) {
    WeighRows(rows, weight, taps, sums, to, count);
}
#endif

#ifdef LAPINOR_WIDE_VECTORS
constexpr std::int32_t kLanes = 16;

__mmask16 LaneMask(std::int32_t count) {
    if (count <= 0) return 0;
    return count >= kLanes ? static_cast<__mmask16>(0xFFFF)
                           : static_cast<__mmask16>((1u << count) - 1u);
}

// Sixteen window pixels at a time: they draw on at most thirty-two neighbouring frame pixels,
// which two loads bring in and one lane shuffle per tap puts in place.
__attribute__((target("avx512f"))) void ScaleAcrossWide(const std::uint32_t* from,
                                                        std::int32_t sourceWidth,
                                                        const FrameScaler::Blocks& blocks,
                                                        std::uint32_t* to, std::int32_t count) {
    const __m512i redBlue = _mm512_set1_epi32(0xFF00FF), green = _mm512_set1_epi32(0x00FF00);
    const __m512i redBlueHalf = _mm512_set1_epi32(0x800080), greenHalf = _mm512_set1_epi32(0x8000);
    const std::int32_t taps = blocks.taps;
    const std::uint32_t* lane = blocks.lane.data();
    const std::uint32_t* weight = blocks.weight.data();
    for (std::int32_t x = 0, block = 0; x < count; x += kLanes, ++block) {
        const std::int32_t s = blocks.start[block];
        const __mmask16 out = LaneMask(count - x);
        const __m512i low = _mm512_maskz_loadu_epi32(LaneMask(sourceWidth - s), from + s);
        const __m512i high =
            _mm512_maskz_loadu_epi32(LaneMask(sourceWidth - s - kLanes), from + s + kLanes);
        if (taps == 1) {
            const __m512i shuffle = _mm512_loadu_si512(lane);
            _mm512_mask_storeu_epi32(to + x, out, _mm512_permutex2var_epi32(low, shuffle, high));
            lane += kLanes;
            continue;
        }
        __m512i rb = redBlueHalf, g = greenHalf;
        for (std::int32_t k = 0; k < taps; ++k, lane += kLanes, weight += kLanes) {
            const __m512i p = _mm512_permutex2var_epi32(low, _mm512_loadu_si512(lane), high);
            const __m512i w = _mm512_loadu_si512(weight);
            rb = _mm512_add_epi32(rb, _mm512_mullo_epi32(_mm512_and_si512(p, redBlue), w));
            g = _mm512_add_epi32(g, _mm512_mullo_epi32(_mm512_and_si512(p, green), w));
        }
        const __m512i mixed =
            _mm512_or_si512(_mm512_and_si512(_mm512_maskz_srli_epi32(out, rb, 8), redBlue),
                            _mm512_and_si512(_mm512_maskz_srli_epi32(out, g, 8), green));
        _mm512_mask_storeu_epi32(to + x, out, mixed);
    }
}
#endif

#ifdef __wasm_simd128__
// Four window pixels at a time in a browser: each tap's four frame pixels are gathered into one
// vector and weighed as the wide vectors weigh sixteen.
void ScaleAcrossSimd128(const std::uint32_t* from, const std::int32_t* index,
                        const std::uint16_t* weight, std::int32_t taps, std::uint32_t* to,
                        std::int32_t count) {
    const v128_t redBlue = wasm_i32x4_splat(0xFF00FF), green = wasm_i32x4_splat(0x00FF00);
    const v128_t redBlueHalf = wasm_i32x4_splat(0x800080), greenHalf = wasm_i32x4_splat(0x8000);
    const auto stride = static_cast<std::size_t>(taps);
    std::int32_t x = 0;
    for (; x + 4 <= count; x += 4, index += 4 * stride, weight += 4 * stride) {
        v128_t rb = redBlueHalf, g = greenHalf;
        for (std::size_t k = 0; k < stride; ++k) {
            const v128_t p =
                wasm_u32x4_make(from[index[k]], from[index[stride + k]],
                                from[index[2 * stride + k]], from[index[3 * stride + k]]);
            const v128_t w = wasm_u32x4_make(weight[k], weight[stride + k], weight[2 * stride + k],
                                             weight[3 * stride + k]);
            rb = wasm_i32x4_add(rb, wasm_i32x4_mul(wasm_v128_and(p, redBlue), w));
            g = wasm_i32x4_add(g, wasm_i32x4_mul(wasm_v128_and(p, green), w));
        }
        const v128_t mixed = wasm_v128_or(wasm_v128_and(wasm_u32x4_shr(rb, 8), redBlue),
                                          wasm_v128_and(wasm_u32x4_shr(g, 8), green));
        wasm_v128_store(to + x, mixed);
    }
    for (; x < count; ++x, index += stride, weight += stride) {
        to[x] = WeighedSum(taps, weight, [&](std::int32_t k) { return from[index[k]]; });
    }
}

// A frame row laid out as its pixels and the mixes over their borders, then every window pixel
// copied from there, four at a time by one byte shuffle (two when the four reach further).
void ScaleAcrossBorders(const std::uint32_t* from, std::int32_t sourceWidth,
                        FrameScaler::Borders& borders, std::uint32_t* to, std::int32_t count) {
    std::uint32_t* laid = borders.laid.data();
    const std::int16_t* share = borders.share.data();
    std::int32_t k = 0;
    for (; k + 5 <= sourceWidth; k += 4) {
        const v128_t pixels = wasm_v128_load(from + k);
        const v128_t mixes =
            MixBytes(pixels, wasm_v128_load(from + k + 1), wasm_v128_load(share + 4 * k),
                     wasm_v128_load(share + 4 * k + 8));
        wasm_v128_store(laid + 2 * k, wasm_i8x16_shuffle(pixels, mixes, 0, 1, 2, 3, 16, 17, 18, 19,
                                                         4, 5, 6, 7, 20, 21, 22, 23));
        wasm_v128_store(laid + 2 * k + 4,
                        wasm_i8x16_shuffle(pixels, mixes, 8, 9, 10, 11, 24, 25, 26, 27, 12, 13, 14,
                                           15, 28, 29, 30, 31));
    }
    for (; k < sourceWidth; ++k) {
        laid[2 * k] = from[k];
        const std::uint16_t w = static_cast<std::uint16_t>(share[4 * k] / 128);
        const std::uint16_t weight[] = {static_cast<std::uint16_t>(kWhole - w), w};
        const std::uint32_t next = from[std::min(k + 1, sourceWidth - 1)];
        laid[2 * k + 1] =
            WeighedSum(2, weight, [&](std::int32_t tap) { return tap == 0 ? from[k] : next; });
    }
    const std::uint8_t* pick = borders.pick.data();
    const std::uint8_t* pickAfter = borders.pickAfter.data();
    std::int32_t x = 0;
    for (std::size_t block = 0; x + 4 <= count; x += 4, ++block, pick += 16) {
        const std::uint32_t* entries = laid + borders.start[block];
        v128_t pixels = wasm_i8x16_swizzle(wasm_v128_load(entries), wasm_v128_load(pick));
        if (borders.wide) {
            pixels = wasm_v128_or(
                pixels, wasm_i8x16_swizzle(wasm_v128_load(entries + 4), wasm_v128_load(pickAfter)));
            pickAfter += 16;
        }
        wasm_v128_store(to + x, pixels);
    }
    for (; x < count; ++x) to[x] = laid[borders.entry[static_cast<std::size_t>(x)]];
}
#endif

#ifndef __wasm_simd128__
// Enlarging on any other processor, after the same layout as the browser's but with the mixes
// after the pixels rather than between them, so that they are worked out byte by byte in wide
// vectors, as the weighed sum would for each channel. Every window pixel is then one copy, the
// top byte dropped as the weighed sum drops it. Built for each processor as WeighRows is.
LAPINOR_FRAME_SCALER_PATHS
void MixBorders(const std::uint32_t* from, const std::int16_t* share, std::uint32_t* mixes,
                std::size_t borders) {
    const auto* left = reinterpret_cast<const std::uint8_t*>(from);
    const auto* right = left + sizeof(std::uint32_t);
    auto* out = reinterpret_cast<std::uint8_t*>(mixes);
    const std::size_t bytes = borders * sizeof(std::uint32_t);
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto w = static_cast<std::uint16_t>(static_cast<std::uint16_t>(share[i]) >> 7);
        out[i] = static_cast<std::uint8_t>(
            static_cast<std::uint16_t>(left[i] * (kWhole - w) + right[i] * w + 128) >> 8);
    }
}

void ScaleAcrossLaidOut(const std::uint32_t* from, std::int32_t sourceWidth,
                        FrameScaler::Borders& borders, std::uint32_t* to, std::int32_t count) {
    std::uint32_t* laid = borders.laid.data();
    const auto source = static_cast<std::size_t>(sourceWidth);
    std::copy_n(from, source, laid);
    // The last pixel has no border after it; its place is never taken.
    MixBorders(from, borders.share.data(), laid + source, source - 1);
    const std::int32_t* entry = borders.apart.data();
    for (std::int32_t x = 0; x < count; ++x) to[x] = laid[entry[x]] & 0xFFFFFFu;
}
#endif

}  // namespace

// Target pixel i spans [i * source, (i + 1) * source) and source pixel k spans
// [k * target, (k + 1) * target), both in units of 1 / (source * target) of the whole length, so
// every overlap is a whole number. Weights are rounded from running totals so that each target
// pixel's add up to exactly 256 and a plain colour stays exactly that colour.
bool FrameScaler::Axis::Plan(std::int32_t sourceLength, std::int32_t targetLength) {
    if (source == sourceLength && target == targetLength) return false;
    source = sourceLength;
    target = targetLength;
    const std::int64_t s = source, t = target;
    taps = 1;
    for (std::int64_t i = 0; i < t; ++i) {
        auto first = static_cast<std::int32_t>(i * s / t);
        auto last = static_cast<std::int32_t>(((i + 1) * s - 1) / t);
        taps = std::max(taps, last - first + 1);
    }
    index.assign(static_cast<std::size_t>(target * taps), 0);
    weight.assign(static_cast<std::size_t>(target * taps), 0);
    for (std::int64_t i = 0; i < t; ++i) {
        const std::int64_t begin = i * s, end = (i + 1) * s;
        const auto first = static_cast<std::int32_t>(begin / t);
        std::int64_t before = 0;
        for (std::int32_t k = 0; k < taps; ++k) {
            const std::int32_t pixel = first + k;
            const auto at = static_cast<std::size_t>(i * taps + k);
            index[at] = std::min(pixel, source - 1);
            const std::int64_t covered = std::clamp((pixel + 1) * t, begin, end) - begin;
            const std::int64_t total = (covered * kWhole + s / 2) / s;
            weight[at] = static_cast<std::uint16_t>(total - before);
            before = total;
        }
    }
    return true;
}

// A few target pixels at a time, each tap's source pixel given as a lane of those that start at
// the block's first; none when some block reaches further.
void FrameScaler::Blocks::Plan(const Axis& axis, std::int32_t blockSize, std::int32_t window) {
    size = blockSize;
    taps = axis.taps;
    start.clear();
    lane.clear();
    weight.clear();
    for (std::int32_t first = 0; first < axis.target; first += size) {
        const std::int32_t begin = axis.index[static_cast<std::size_t>(first * taps)];
        start.push_back(begin);
        for (std::int32_t k = 0; k < taps; ++k) {
            for (std::int32_t i = first; i < first + size; ++i) {
                const auto at = static_cast<std::size_t>(std::min(i, axis.target - 1) * taps + k);
                const std::int32_t offset = axis.index[at] - begin;
                if (offset >= window) {
                    start.clear();
                    return;
                }
                lane.push_back(static_cast<std::uint32_t>(offset));
                weight.push_back(axis.weight[at]);
            }
        }
    }
}

void FrameScaler::Borders::Plan(const Axis& axis) {
    constexpr std::size_t kBytes = sizeof(std::uint32_t);
    const auto source = static_cast<std::size_t>(axis.source);
    const auto target = static_cast<std::size_t>(axis.target);
    share.assign(source * kBytes, 0);
    entry.assign(target, 0);
    start.clear();
    pick.clear();
    pickAfter.clear();
    laid.clear();
    if (axis.target < axis.source || axis.taps > 2) return;
    for (std::size_t x = 0; x < target; ++x) {
        const auto at = x * static_cast<std::size_t>(axis.taps);
        const std::int32_t first = axis.index[at];
        const std::uint32_t second = axis.taps == 2 ? axis.weight[at + 1] : 0;
        if (second == 0) {
            entry[x] = 2 * first;
        } else if (second == kWhole) {
            entry[x] = 2 * first + 2;
        } else {
            entry[x] = 2 * first + 1;
            std::fill_n(share.begin() + static_cast<std::ptrdiff_t>(first * kBytes), kBytes,
                        static_cast<std::int16_t>(second * 128));
        }
    }
    // Four window pixels reach over at most four entries above twice the size, and eight above
    // the frame's own size.
    wide = false;
    for (std::size_t x = 0; x + 4 <= target; x += 4) {
        wide = wide || entry[x + 3] - entry[x] >= 4;
        if (entry[x + 3] - entry[x] >= 8) return;
    }
    for (std::size_t x = 0; x + 4 <= target; x += 4) {
        start.push_back(entry[x]);
        for (std::size_t i = x; i < x + 4; ++i) {
            const std::int32_t offset = entry[i] - entry[x];
            for (std::size_t b = 0; b < kBytes; ++b) {
                const auto byte = static_cast<std::uint8_t>((offset % 4) * 4 + b);
                // A shuffle index of 16 or more gives a zero byte, for the other load to fill.
                pick.push_back(offset < 4 ? byte : 0x80);
                if (wide) pickAfter.push_back(offset < 4 ? 0x80 : byte);
            }
        }
    }
    // Room for the last block's second load past the row's last entry.
    laid.assign(2 * source + 8, 0);
    apart.resize(target);
    for (std::size_t x = 0; x < target; ++x) {
        const std::int32_t pixel = entry[x] / 2;
        apart[x] = entry[x] % 2 == 0 ? pixel : axis.source + pixel;
    }
}

void FrameScaler::ScaleAcross(const std::uint32_t* from, std::uint32_t* to) {
    const std::int32_t* index = columns_.index.data();
    const std::uint16_t* weight = columns_.weight.data();
    const std::int32_t count = columns_.target, taps = columns_.taps;
#ifdef LAPINOR_WIDE_VECTORS
    if (!blocks_.start.empty() && platform::HasWideVectors()) {
        return ScaleAcrossWide(from, columns_.source, blocks_, to, count);
    }
#endif
#ifdef __wasm_simd128__
    if (!borders_.laid.empty())
        return ScaleAcrossBorders(from, columns_.source, borders_, to, count);
    if (taps > 1) return ScaleAcrossSimd128(from, index, weight, taps, to, count);
#endif
    if (taps == 1) {
        for (std::int32_t x = 0; x < count; ++x) to[x] = from[index[x]];
        return;
    }
#ifndef __wasm_simd128__
    if (!borders_.laid.empty())
        return ScaleAcrossLaidOut(from, columns_.source, borders_, to, count);
#endif
    for (std::int32_t x = 0; x < count; ++x, index += taps, weight += taps) {
        to[x] = WeighedSum(taps, weight, [&](std::int32_t k) { return from[index[k]]; });
    }
}

bool FrameScaler::PlanColumns(std::int32_t frameWidth, std::int32_t width) {
    if (!columns_.Plan(frameWidth, width)) return false;
    borders_.Plan(columns_);
#ifndef __wasm_simd128__
    blocks_.Plan(columns_, 16, 32);
#endif
    return true;
}

bool FrameScaler::DrawsOnChange(std::int32_t y) const {
    const auto at = static_cast<std::size_t>(y * rows_.taps);
    for (std::int32_t k = 0; k < rows_.taps; ++k) {
        if (rows_.weight[at + k] != 0 && frames_.Changed(rows_.index[at + k])) return true;
    }
    return false;
}

void FrameScaler::ShrinkRow(const Image& frame, std::int32_t y,
                            std::vector<const std::uint32_t*>& rows, std::uint32_t* to) {
    const std::int32_t taps = rows_.taps;
    const auto at = static_cast<std::size_t>(y * taps);
    for (std::int32_t k = 0; k < taps; ++k) {
        rows[k] = frame.Pixels() + static_cast<std::size_t>(rows_.index[at + k]) * frame.Width();
    }
    WeighRowsOnThisProcessor(rows.data(), rows_.weight.data() + at, taps, sums_.data(),
                             down_.data(), down_.size());
    ScaleAcross(down_.data(), to);
}

// The pass across runs over whichever is fewer: the frame's rows, when the frame grows taller,
// or the window's, when it shrinks.
Rows FrameScaler::Scale(const Image& frame, const Rect& target, Image& into, Rows mayDiffer) {
    const std::int32_t width = target.right - target.left, height = target.bottom - target.top;
    if (width <= 0 || height <= 0 || frame.Empty()) return {};
    if (target.left < 0 || target.top < 0 || target.right > into.Width() ||
        target.bottom > into.Height()) {
        return {};
    }
    const bool newPlan = PlanColumns(frame.Width(), width);
    const bool newRows = rows_.Plan(frame.Height(), height);
    const Size intoSize{into.Width(), into.Height()};
    if (newPlan || newRows || target != lastTarget_ || into.Pixels() != lastInto_ ||
        intoSize != lastIntoSize_) {
        Forget();
    }
    lastTarget_ = target;
    lastInto_ = into.Pixels();
    lastIntoSize_ = intoSize;
    if (frames_.Find(frame, mayDiffer).Empty()) return {};
    Rows drawn{height, 0};
    const auto frameRow = [&](std::int32_t y) {
        return frame.Pixels() + static_cast<std::size_t>(y) * frame.Width();
    };
    const auto intoRow = [&](std::int32_t y) {
        return into.Pixels() + static_cast<std::size_t>(target.top + y) * into.Width() +
               target.left;
    };
    const std::int32_t taps = rows_.taps;
    std::vector<const std::uint32_t*> rows(static_cast<std::size_t>(taps));
    // A window row is drawn again when a frame row it draws on changed.
    const auto drawsOnChange = [&](std::int32_t y) {
        if (!DrawsOnChange(y)) return false;
        drawn.top = std::min(drawn.top, y);
        drawn.bottom = y + 1;
        return true;
    };
    const auto drawnInInto = [&] {
        return drawn.Empty() ? Rows{} : Rows{target.top + drawn.top, target.top + drawn.bottom};
    };

    if (height < frame.Height()) {
        down_.resize(static_cast<std::size_t>(frame.Width()));
        sums_.resize(static_cast<std::size_t>(frame.Width()) * 4);
        for (std::int32_t y = 0; y < height; ++y) {
            if (drawsOnChange(y)) ShrinkRow(frame, y, rows, intoRow(y));
        }
        return drawnInInto();
    }

    // Each frame row is scaled across once, straight into the first window row that is a plain
    // copy of it where there is one; other window rows copy or mix what is already there. A frame
    // row that did not change lies there scaled from the last time.
    if (newRows || firstCopy_.size() != static_cast<std::size_t>(frame.Height())) {
        firstCopy_.assign(static_cast<std::size_t>(frame.Height()), -1);
        for (std::int32_t y = height - 1; y >= 0; --y) {
            const auto at = static_cast<std::size_t>(y * taps);
            if (rows_.weight[at] == kWhole) firstCopy_[rows_.index[at]] = y;
        }
        // At twice the size and more every frame row has a window row of its own: no room needed.
        room_.assign(firstCopy_.size(), -1);
        rooms_ = 0;
        for (std::size_t row = 0; row < firstCopy_.size(); ++row) {
            if (firstCopy_[row] < 0) room_[row] = rooms_++;
        }
    }
    across_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rooms_));
    placed_.assign(static_cast<std::size_t>(frame.Height()), nullptr);
    const auto across = [&](std::int32_t sourceRow) {
        const std::uint32_t*& place = placed_[sourceRow];
        if (place == nullptr) {
            const std::int32_t y = firstCopy_[sourceRow];
            std::uint32_t* to = y >= 0
                                    ? intoRow(y)
                                    : across_.data() + static_cast<std::size_t>(room_[sourceRow]) *
                                                           static_cast<std::size_t>(width);
            if (frames_.Changed(sourceRow)) {
                ScaleAcross(frameRow(sourceRow), to);
            }
            place = to;
        }
        return place;
    };
    sums_.resize(static_cast<std::size_t>(width) * 4);
    const auto bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (std::int32_t y = 0; y < height; ++y) {
        const auto at = static_cast<std::size_t>(y * taps);
        if (!drawsOnChange(y)) continue;
        if (rows_.weight[at] == kWhole) {
            const std::uint32_t* from = across(rows_.index[at]);
            if (from != intoRow(y)) std::memcpy(intoRow(y), from, bytes);
            continue;
        }
        for (std::int32_t k = 0; k < taps; ++k) rows[k] = across(rows_.index[at + k]);
        WeighRowsOnThisProcessor(rows.data(), rows_.weight.data() + at, taps, sums_.data(),
                                 intoRow(y), static_cast<std::size_t>(width));
    }
    return drawnInInto();
}

// Each window row is drawn as Scale draws it, from the same frame rows with the same weights,
// so the strips put together are the window-sized picture pixel for pixel. While the frame grows
// taller the window rows under one frame row follow each other, and the taps of one window row
// are neighbouring frame rows: a frame row scaled across is kept in the place of its number
// modulo the taps, where the next window rows find it, until a later frame row takes the place.
Rows FrameScaler::ScaleInStrips(const Image& frame, const Rect& target, Image& strip,
                                const StripDrawn& present, Rows mayDiffer) {
    const std::int32_t width = target.right - target.left, height = target.bottom - target.top;
    if (width <= 0 || height <= 0 || frame.Empty() || strip.Empty()) return {};
    if (target.left < 0 || target.top < 0 || target.right > strip.Width()) return {};
    const bool newPlan = PlanColumns(frame.Width(), width);
    const bool newRows = rows_.Plan(frame.Height(), height);
    if (newPlan || newRows || target != lastTarget_ || lastInto_ != nullptr) Forget();
    lastTarget_ = target;
    // Scale draws whole again after this: its window-sized picture missed these rows.
    lastInto_ = nullptr;
    firstCopy_.clear();
    if (frames_.Find(frame, mayDiffer).Empty()) return {};

    const std::int32_t taps = rows_.taps;
    const auto rowWidth = static_cast<std::size_t>(width);
    const auto frameRow = [&](std::int32_t y) {
        return frame.Pixels() + static_cast<std::size_t>(y) * frame.Width();
    };
    const bool shrinking = height < frame.Height();
    if (shrinking) {
        down_.resize(static_cast<std::size_t>(frame.Width()));
        sums_.resize(static_cast<std::size_t>(frame.Width()) * 4);
    } else {
        scaledRows_.resize(rowWidth * static_cast<std::size_t>(taps));
        scaledRowOf_.assign(static_cast<std::size_t>(taps), -1);
        sums_.resize(rowWidth * 4);
    }
    const auto scaledAcross = [&](std::int32_t sourceRow) {
        const auto place = static_cast<std::size_t>(sourceRow % taps);
        std::uint32_t* row = scaledRows_.data() + place * rowWidth;
        if (scaledRowOf_[place] != sourceRow) {
            ScaleAcross(frameRow(sourceRow), row);
            scaledRowOf_[place] = sourceRow;
        }
        return row;
    };
    std::vector<const std::uint32_t*> rows(static_cast<std::size_t>(taps));
    const auto drawRow = [&](std::int32_t y, std::uint32_t* to) {
        const auto at = static_cast<std::size_t>(y * taps);
        if (shrinking) {
            ShrinkRow(frame, y, rows, to);
        } else if (rows_.weight[at] == kWhole) {
            std::memcpy(to, scaledAcross(rows_.index[at]), rowWidth * sizeof(std::uint32_t));
        } else {
            for (std::int32_t k = 0; k < taps; ++k) rows[k] = scaledAcross(rows_.index[at + k]);
            WeighRowsOnThisProcessor(rows.data(), rows_.weight.data() + at, taps, sums_.data(), to,
                                     rowWidth);
        }
    };

    Rows drawn{height, 0};
    std::int32_t first = 0, filled = 0;
    const auto handOver = [&] {
        if (filled > 0) present(target.top + first, filled);
        filled = 0;
    };
    for (std::int32_t y = 0; y < height; ++y) {
        if (!DrawsOnChange(y)) {
            handOver();
            continue;
        }
        if (filled == strip.Height()) handOver();
        if (filled == 0) first = y;
        drawRow(y, strip.Pixels() + static_cast<std::size_t>(filled) * strip.Width() + target.left);
        ++filled;
        drawn.top = std::min(drawn.top, y);
        drawn.bottom = y + 1;
    }
    handOver();
    return drawn.Empty() ? Rows{} : Rows{target.top + drawn.top, target.top + drawn.bottom};
}

}  // namespace lapinor::graphics
