// The SDK's own time-out, which is apart from the plug-in's time-out for a grab.
#pragma once

namespace acq {

inline constexpr int VX_TIMEOUT_DEFAULT = 0;  ///< The SDK works one out from the camera's timing.
inline constexpr int VX_TIMEOUT_SHORTEST = 4;
inline constexpr int VX_TIMEOUT_INFINITE = 429'496'729;

constexpr bool IsSdkTimeout(int timeout) {
    return timeout == VX_TIMEOUT_DEFAULT ||
           (timeout >= VX_TIMEOUT_SHORTEST && timeout <= VX_TIMEOUT_INFINITE);
}

}  // namespace acq
