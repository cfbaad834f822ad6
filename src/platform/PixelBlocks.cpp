/*
 * Paints outlined blocks and copies colour-keyed pixels row by row. The block painter and block
 * copier each pair a plain loop, which takes any width, with a two-vector AVX-512 version; the
 * public functions choose between them on every call by width and processor. Both versions must
 * write the same pixels, so a change to one belongs in the other. Strides count pixels, not bytes,
 * and nothing here checks bounds.
 */
#include "platform/PixelBlocks.h"

#include "platform/VectorPaths.h"

namespace lapinor::platform {
namespace {

// Width and height must be at least 1: a height of 0 would wrap `height - 1`, and a width of 0
// would write before the row.
LAPINOR_PIXEL_BLOCK_PATHS
void PaintOutlinedBlockPlain(std::uint32_t* topLeft, std::size_t stride, std::size_t width,
                             std::size_t height, std::uint32_t ink, std::uint32_t fill) {
    // With a height of 1 this is the top row itself, and the loop over middle rows never runs.
    std::uint32_t* bottom = topLeft + (height - 1) * stride;
    for (std::size_t x = 0; x < width; ++x) topLeft[x] = bottom[x] = ink;
    for (std::uint32_t* row = topLeft + stride; row < bottom; row += stride) {
        row[0] = ink;
        // Written as `x + 1 < width` so that widths 1 and 2 get no fill.
        for (std::size_t x = 1; x + 1 < width; ++x) row[x] = fill;
        row[width - 1] = ink;
    }
}

LAPINOR_PIXEL_BLOCK_PATHS
void CopyBlockKeyedPlain(const std::uint32_t* from, std::size_t fromStride, std::uint32_t* to,
                         std::size_t toStride, std::size_t width, std::size_t height,
                         std::uint32_t key) {
    for (std::size_t y = 0; y < height; ++y, from += fromStride, to += toStride) {
        for (std::size_t i = 0; i < width; ++i) {
            std::uint32_t p = from[i];
            // A key pixel writes the target's own value back, so the store is unconditional and
            // the loop has no branch to hinder vectorising.
            to[i] = p == key ? to[i] : p;
        }
    }
}

LAPINOR_PIXEL_BLOCK_PATHS
void CopyRowKeyedOverPlain(const std::uint32_t* from, const std::uint32_t* under, std::uint32_t* to,
                           std::size_t width, std::uint32_t key) {
    for (std::size_t i = 0; i < width; ++i) {
        const std::uint32_t p = from[i];
        to[i] = p == key ? under[i] : p;
    }
}

#ifdef LAPINOR_WIDE_VECTORS
// Cells and tiles are 26 pixels wide: two 16-pixel vectors with masks cover a row exactly,
// without the one-pixel-at-a-time tail a plain loop ends with.
constexpr std::size_t kLanes = 16;
constexpr std::size_t kWidestNarrow = 2 * kLanes;

// One bit for each of the first `count` lanes: 10 gives 0x3FF. From 16 up the mask is full, which
// also keeps the shift in range.
__mmask16 LaneMask(std::size_t count) {
    return count >= kLanes ? static_cast<__mmask16>(0xFFFF)
                           : static_cast<__mmask16>((1u << count) - 1u);
}

__attribute__((target("avx512f"))) void PaintOutlinedBlockNarrow(
    std::uint32_t* topLeft, std::size_t stride, std::size_t width, std::size_t height,
    std::uint32_t ink, std::uint32_t fill) {
    // A width of 26 gives 16 lanes and 10. Up to 16 the right count is set to 0, because the
    // unsigned subtraction would wrap and turn on all lanes.
    const __mmask16 left = LaneMask(width), right = LaneMask(width > kLanes ? width - kLanes : 0);
    const __m512i inks = _mm512_set1_epi32(static_cast<int>(ink));
    // The middle rows all look alike: ink, fill ..., ink.
    const __m512i fills = _mm512_set1_epi32(static_cast<int>(fill));
    // The right border falls in just one of the vectors: for width 26, `last` is 25 and lane 9 of
    // the right one takes the ink; for width 16 it is lane 15 of the left.
    const std::size_t last = width - 1;
    const auto lastLeft = static_cast<__mmask16>(last < kLanes ? 1u << last : 0u);
    const auto lastRight = static_cast<__mmask16>(last >= kLanes ? 1u << (last - kLanes) : 0u);
    const __m512i middleLeft =
        _mm512_mask_mov_epi32(fills, static_cast<__mmask16>(1u | lastLeft), inks);
    const __m512i middleRight = _mm512_mask_mov_epi32(fills, lastRight, inks);
    std::uint32_t* row = topLeft;
    for (std::size_t y = 0; y < height; ++y, row += stride) {
        bool edge = y == 0 || y + 1 == height;
        _mm512_mask_storeu_epi32(row, left, edge ? inks : middleLeft);
        _mm512_mask_storeu_epi32(row + kLanes, right, edge ? inks : middleRight);
    }
}

// Lanes outside the masks are neither read nor written, so a row may end where its image does.
__attribute__((target("avx512f"))) void CopyBlockKeyedNarrow(
    const std::uint32_t* from, std::size_t fromStride, std::uint32_t* to, std::size_t toStride,
    std::size_t width, std::size_t height, std::uint32_t key) {
    const __mmask16 left = LaneMask(width), right = LaneMask(width > kLanes ? width - kLanes : 0);
    const __m512i keys = _mm512_set1_epi32(static_cast<int>(key));
    for (std::size_t y = 0; y < height; ++y, from += fromStride, to += toStride) {
        __m512i a = _mm512_maskz_loadu_epi32(left, from);
        __m512i b = _mm512_maskz_loadu_epi32(right, from + kLanes);
        // The comparison is limited to the row's lanes too: those past its end were loaded as
        // zero, and would otherwise count as different from a nonzero key and be stored.
        _mm512_mask_storeu_epi32(to, _mm512_mask_cmpneq_epi32_mask(left, a, keys), a);
        _mm512_mask_storeu_epi32(to + kLanes, _mm512_mask_cmpneq_epi32_mask(right, b, keys), b);
    }
}
#endif

}  // namespace

void PaintOutlinedBlock(std::uint32_t* topLeft, std::size_t stride, std::size_t width,
                        std::size_t height, std::uint32_t ink, std::uint32_t fill) {
#ifdef LAPINOR_WIDE_VECTORS
    // Beyond 32 pixels two vectors would leave the rest of each row untouched, so wider blocks
    // take the plain loop.
    if (width <= kWidestNarrow && HasWideVectors()) {
        return PaintOutlinedBlockNarrow(topLeft, stride, width, height, ink, fill);
    }
#endif
    PaintOutlinedBlockPlain(topLeft, stride, width, height, ink, fill);
}

void CopyBlockKeyed(const std::uint32_t* from, std::size_t fromStride, std::uint32_t* to,
                    std::size_t toStride, std::size_t width, std::size_t height,
                    std::uint32_t key) {
#ifdef LAPINOR_WIDE_VECTORS
    if (width <= kWidestNarrow && HasWideVectors()) {
        return CopyBlockKeyedNarrow(from, fromStride, to, toStride, width, height, key);
    }
#endif
    CopyBlockKeyedPlain(from, fromStride, to, toStride, width, height, key);
}

void CopyRowKeyedOver(const std::uint32_t* from, const std::uint32_t* under, std::uint32_t* to,
                      std::size_t width, std::uint32_t key) {
    CopyRowKeyedOverPlain(from, under, to, width, key);
}

}  // namespace lapinor::platform
