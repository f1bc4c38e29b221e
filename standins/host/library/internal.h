// What the files of the host library share. A successful grab takes no lock but its instance's own mutex,
// and the counters are relaxed, so that the host neither slows cameras down nor hides their races.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "standins/host/control.h"

namespace corvax {

/// A value that threads share without ordering anything else by it.
template <class T>
class Relaxed {
public:
    constexpr Relaxed(T value = {}) : value_(value) {}

    operator T() const { return value_.load(std::memory_order_relaxed); }
    void operator=(T value) { value_.store(value, std::memory_order_relaxed); }
    T operator+=(T step) { return value_.fetch_add(step, std::memory_order_relaxed) + step; }

private:
    std::atomic<T> value_;
};

// calls.cpp

void Count(Service service);

/// Counts a call of a service that can fail, and answers the failure planned for it or ACQ_OK.
HostCode Enter(Service service);
void ClearCallCounts();

// journal.cpp

/// Notes the misuse and answers kServiceMisused.
HostCode Misuse(Service service, std::string_view what);
void ResetJournal();

// memory.cpp

/// Uninitialised; null when memory is short or the size absurd.
std::unique_ptr<std::byte[]> NewBlock(std::size_t size);

/// Allocations are numbered, because the address of an operator that has ended comes round again.
std::uint64_t NextAllocation();
int ReleaseAllocationsOf(acq::ProcId owner, std::uint64_t first);
void CountMemory(Holdings& holdings);
void ResetMemory();

// mutexes.cpp

void CountMutexes(Holdings& holdings);
void ResetMutexes();

// operators.cpp

void CountOperatorMemory(Holdings& holdings);
void ClearImageRecords();

}  // namespace corvax
