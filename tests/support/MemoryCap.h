#pragma once

#include <cstdint>
#include <functional>

namespace lapinor::testing {

// AddressSanitizer keeps its own accounts of memory and ends the process when an allocation
// fails, so work that is meant to run out of memory cannot be watched under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What became of work done in a child process whose address space could grow by only so much.
struct CappedRun {
    // The work came back: no uncaught exception, no abort, no signal.
    bool finished = false;
    // What the work said.
    bool result = false;
    // How far the child's resident memory rose above where it stood when the work began, in bytes.
    std::int64_t peakGrowth = 0;
};

// Runs `work` in a forked child whose address space may grow by at most `growth` bytes, so that
// a load that would take gigabytes fails there instead of taking the machine's memory.
CappedRun RunWithMemoryCap(std::int64_t growth, const std::function<bool()>& work);

}  // namespace lapinor::testing
