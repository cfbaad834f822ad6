#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace lapinor {

// kB of a "Name:  value kB" line of /proc/self/status.
inline std::int64_t StatusKb(const char* name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name, 0) == 0) return std::stoll(line.substr(std::string(name).size()));
    }
    return -1;
}

// Starts the peak resident memory (VmHWM) again from the memory in use now, which it returns.
inline std::int64_t RestartPeakKb() {
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    return StatusKb("VmRSS:");
}

}  // namespace lapinor
