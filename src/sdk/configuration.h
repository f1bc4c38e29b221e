// The SDK's numbers for its own settings, and for how a camera appears on its bus.
#pragma once

namespace acq {

/// A bit of Configuration::GetCapabilities.
inline constexpr int VX_CAN_SWITCH_OPENMP = 0x2;

/// Who makes the camera leave the bus and come back, in vx_Renumerate.
enum Renumeration : int { VX_RENUMERATE_BY_CAMERA = 0, VX_RENUMERATE_BY_HOST = 1 };

}  // namespace acq
