// The SDK's numbers and records for MIM, which exposes one image in several cycles. Times are in
// milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/records.h"

namespace acq {

enum class MimSource : int { Off = 0, Software = 1, Gpio1 = 2, Gpio2 = 3 };

struct alignas(8) MimInformation {
    Range<double> integration;
    Range<double> pause;
    Range<double> cycle;
    double triggerCycle;
    double triggerDuration;
    int reservedWord;
    std::uint32_t entryCount;  ///< Of the camera's cycle table.
    std::byte reserved[32];
};
static_assert(offsetof(MimInformation, pause) == 24 && offsetof(MimInformation, triggerCycle) == 72);
static_assert(offsetof(MimInformation, entryCount) == 92 && sizeof(MimInformation) == 128);

/// One entry of the cycle table.
struct alignas(8) MimCycle {
    double first;
    double second;
};
static_assert(sizeof(MimCycle) == 16);

inline constexpr std::uint32_t kMaxMimCycles = 64;

}  // namespace acq
