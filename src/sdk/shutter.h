// The SDK's numbers for the sensor's shutter.
#pragma once

namespace acq {

/// Each equals the DeviceCapability bit that offers it.
enum ShutterMode : int {
    VX_SHUTTER_ROLLING = 0x1,
    VX_SHUTTER_GLOBAL = 0x2,
    VX_SHUTTER_ROLLING_GLOBAL_START = 0x40,
    VX_SHUTTER_GLOBAL_ALTERNATIVE_TIMING = 0x80,
};

inline constexpr int VX_SHUTTER_MODES = VX_SHUTTER_ROLLING | VX_SHUTTER_GLOBAL |
                                        VX_SHUTTER_ROLLING_GLOBAL_START |
                                        VX_SHUTTER_GLOBAL_ALTERNATIVE_TIMING;

/// The one mode equals its DeviceCapability bit too.
enum LinescanMode : int { VX_LINESCAN_OFF = 0, VX_LINESCAN_ON = 0x4 };

/// What vx_SetGlobalShutter takes. It is about the global start of a rolling shutter.
enum GlobalStart : int {
    VX_GLOBAL_START_OFF = 0,
    VX_GLOBAL_START_ON = 0x1,  ///< Also the bit in the answer to VX_GET_GLOBAL_START_SUPPORTED.
    VX_GET_GLOBAL_START = 0x10,
    VX_GET_GLOBAL_START_SUPPORTED = 0x20,
};

}  // namespace acq
