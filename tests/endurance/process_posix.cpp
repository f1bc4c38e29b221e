// What the process holds, on Linux.
#include <malloc.h>
#include <sys/resource.h>

#include <filesystem>

#include "tests/endurance/process.h"

/// There only under a sanitizer, whose heap the C library knows nothing of.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace acq::test {
namespace {

int CountEntries(const char* folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

std::int64_t HeapBytesInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

int ThreadCount() { return CountEntries("/proc/self/task"); }
int HandleCount() { return CountEntries("/proc/self/fd"); }

void RaiseHandleLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace acq::test
