#include "support/MemoryCap.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace lapinor::testing {
namespace {

// A line of /proc/self/status ("VmHWM:  1234 kB"), in bytes; -1 when it is not there.
std::int64_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return -1;
}

CappedRun InChild(std::int64_t growth, const std::function<bool()>& work) {
    CappedRun run;
    // Memory the tests before this one freed goes back first, so that it is not there to take.
    ::malloc_trim(0);
    const auto capAt = [](std::int64_t bytes) {
        return rlimit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    };
    // The address space alone is not enough: the heaps of threads the tests before this one ran
    // hold address space the allocator may still make writable without asking for more. The
    // writable private memory is capped too.
    const rlimit space = capAt(StatusBytes("VmSize") + growth);
    const rlimit data = capAt(StatusBytes("VmData") + growth);
    // Writing 5 starts the peak of resident memory again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::int64_t before = StatusBytes("VmRSS");
    if (setrlimit(RLIMIT_AS, &space) != 0 || setrlimit(RLIMIT_DATA, &data) != 0) return run;
    run.result = work();
    run.peakGrowth = StatusBytes("VmHWM") - before;
    run.finished = true;
    return run;
}

}  // namespace

CappedRun RunWithMemoryCap(std::int64_t growth, const std::function<bool()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Whatever the work throws ends the child here, never in the test that forked it.
        try {
            const CappedRun run = InChild(growth, work);
            const bool written = ::write(channel[1], &run, sizeof run) == sizeof run;
            ::_exit(written ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(channel[1]);
    CappedRun run;
    const bool read = child > 0 && ::read(channel[0], &run, sizeof run) == sizeof run;
    ::close(channel[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return run;
}

}  // namespace lapinor::testing
