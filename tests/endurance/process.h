// What the test's own process holds, as the operating system and the heap count it.
#pragma once

#include <cstdint>

namespace acq::test {

std::int64_t HeapBytesInUse();
int ThreadCount();

/// Descriptors, or on Windows handles.
int HandleCount();

/// Lets the process have as many handles as the system allows it.
void RaiseHandleLimit();

}  // namespace acq::test
