// The SDK's numbers for delaying, debouncing and multiplying a trigger.
#pragma once

#include <cstddef>

#include "sdk/status.h"

namespace acq {

// The queries of vx_SetTriggerDelay, which follow VX_GET_CURRENT.
inline constexpr int VX_GET_MINIMUM_TRIGGER_DELAY = 0x8001;
inline constexpr int VX_GET_MAXIMUM_TRIGGER_DELAY = 0x8002;
inline constexpr int VX_GET_TRIGGER_DELAY_INCREMENT = 0x8003;

inline constexpr int kFirstSdkWithDebouncing = SdkVersion(3, 70, 0);

/// Both a mode and, but for the first, its bit among the supported ones.
enum DebounceMode : int {
    VX_DEBOUNCE_OFF = 0,
    VX_DEBOUNCE_FALLING = 0x1,
    VX_DEBOUNCE_RISING = 0x2,
    VX_DEBOUNCE_BOTH = 0x4,
    VX_DEBOUNCE_AUTOMATIC = 0x8,
};

struct BurstSizeRange {
    int minimum;
    int maximum;
    int increment;
    int standard;
    int reserved;
};
static_assert(offsetof(BurstSizeRange, standard) == 12 && sizeof(BurstSizeRange) == 20);

}  // namespace acq
