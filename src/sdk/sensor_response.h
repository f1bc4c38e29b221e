// The SDK's numbers for how the sensor turns light into pixel values.
#pragma once

namespace acq {

/// What vx_GetHdrMode answers.
enum HdrMode : int { VX_HDR_NONE = 0, VX_HDR_KNEEPOINTS = 1 };

enum class LogMode : int { Automatic = 0, Off = 1, Manual = 2 };

enum class FpnCorrection : int { Off = 0, Hardware = 1 };

/// Both a mode and, but for the first, its bit among the supported ones.
enum SensorBitDepth : int { VX_DEPTH_AUTOMATIC = 0, VX_DEPTH_8 = 0x1, VX_DEPTH_10 = 0x2, VX_DEPTH_12 = 0x4 };

// vx_SetGamma counts in hundredths.
inline constexpr int VX_GAMMA_ONE = 100;
inline constexpr int VX_MINIMUM_GAMMA = 1;
inline constexpr int VX_MAXIMUM_GAMMA = 1000;

}  // namespace acq
