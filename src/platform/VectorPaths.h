#pragma once

// Where the frame scaler and the block painter choose processor features, in one place.
//
// A function marked with one of the *_PATHS marks is built once for each feature set named and
// once for any x86-64, and the system's loader picks the one this processor runs when the game
// starts. GCC does that for x86-64 ELF programs on Linux; elsewhere (Clang's builds, which the
// fuzzers use, the browser's WebAssembly, Windows, other processors) the marks are empty and the
// plain function is all there is, but for the frame scaler's rows on Windows (below). Each version
// does the same integer arithmetic, so a frame comes out the same whichever runs.
//
// The wide paths (LAPINOR_WIDE_VECTORS) are written by hand for AVX-512, with GCC's intrinsics,
// and chosen while the game runs (HasWideVectors).

#if defined(__x86_64__) && defined(__ELF__) && defined(__linux__) && defined(__GNUC__) && \
    !defined(__clang__) && !defined(__EMSCRIPTEN__)
// Whole rows of the frame scaler: the x86-64-v4 level brings AVX-512's byte and word arithmetic
// (AVX512BW), which the rows' 16-bit sums are made of.
#define LAPINOR_FRAME_SCALER_PATHS \
    __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
// The blocks the hand-written wide paths leave (wider ones, or any on a processor without
// AVX-512): stores and compares of whole pixels.
#define LAPINOR_PIXEL_BLOCK_PATHS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define LAPINOR_FRAME_SCALER_PATHS
#define LAPINOR_PIXEL_BLOCK_PATHS
#endif

#if defined(__x86_64__) && defined(_WIN32) && defined(__GNUC__) && !defined(__clang__)
// Windows' loader picks no version, so there the frame scaler's rows, the costliest of the marked
// functions, are built in the same versions with GCC's target attribute and the game picks the
// best this processor runs itself, once.
#define LAPINOR_PATHS_PICKED_BY_HAND 1
#endif

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LAPINOR_WIDE_VECTORS 1
#include <immintrin.h>

namespace lapinor::platform {

inline bool HasWideVectors() {
    return __builtin_cpu_supports("avx512f");
}

}  // namespace lapinor::platform
#endif
