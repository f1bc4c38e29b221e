// What the process holds, on Windows.
#include <malloc.h>
#include <windows.h>

// This one needs windows.h before it.
#include <tlhelp32.h>

#include "tests/endurance/process.h"

namespace acq::test {

// The program and every library share the heap of the system's C runtime.
std::int64_t HeapBytesInUse() {
    const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    std::int64_t bytes = 0;
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heap);
    return bytes;
}

int ThreadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread{.dwSize = sizeof(THREADENTRY32)};
    int count = 0;
    for (BOOL found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread)) {
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return count;
}

// Wine's GetProcessHandleCount always answers 0. Handles are small multiples of 4, so they can be tried.
int HandleCount() {
    constexpr std::uintptr_t kStep = 4;
    constexpr std::uintptr_t kTried = 4096;
    int count = 0;
    for (std::uintptr_t handle = kStep; handle <= kTried * kStep; handle += kStep) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) != 0;
    }
    return count;
}

void RaiseHandleLimit() {}  // It is in the millions already.

}  // namespace acq::test
