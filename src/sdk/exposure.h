// The SDK's numbers for the sensor's timing.
#pragma once

namespace acq {

/// A bit of Exposure::GetCapabilities.
inline constexpr int VX_CAN_LONG_EXPOSURE = 0x4;

/// The one query of vx_SetPixelClock besides VX_GET_CURRENT.
inline constexpr int VX_GET_DEFAULT_PIXEL_CLOCK = 0x8001;

}  // namespace acq
