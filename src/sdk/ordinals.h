// The two SDK entries that have no name. The sequencer edition imports them through the system's loader
// (by ordinal on Windows), and so does not load at all without the SDK.
#pragma once

#include "platform/platform.h"
#include "sdk/records.h"
#include "sdk/status.h"

namespace acq {

/// Both bits are set in the word of vx_Ordinal245 when the status LED can blink.
inline constexpr int VX_HAS_BLINKING_LED = 0x60;

extern "C" {
PLATFORM_IMPORT Status vx_Ordinal241(CameraHandle camera, BoardRecord* record);
PLATFORM_IMPORT int vx_Ordinal245(CameraHandle camera);
}

}  // namespace acq
