// The SDK's numbers for the sensor's black level, in both generations.
#pragma once

namespace acq {

enum BlackLevelMode : int { VX_BLACK_LEVEL_MANUAL = 0, VX_BLACK_LEVEL_AUTOMATIC = 1 };

// The bits of BlackLevel::GetCapabilities. The older call has the same first one, and its own second.
inline constexpr int VX_CAN_SWITCH_BLACK_LEVEL_MODE = 0x1;
inline constexpr int VX_CAN_SET_BLACK_LEVEL_OFFSET = 0x2;
inline constexpr int VX_LEGACY_CAN_SET_BLACK_LEVEL_OFFSET = 0x20;

/// In place of vx_SetBlCompensation's mode or offset: leaves that one as it is.
inline constexpr int VX_KEEP_BLACK_LEVEL = -1;

/// The queries of vx_SetBlCompensation, given in place of the mode.
enum BlackLevelQuery : int {
    VX_GET_BLACK_LEVEL_MODE = 0x8000,
    VX_GET_BLACK_LEVEL_OFFSET = 0x8001,
    VX_GET_DEFAULT_BLACK_LEVEL_OFFSET = 0x8003,
    VX_GET_BLACK_LEVEL_CAPABILITIES = 0x8004,
};

/// The covered pixels that the sensor measures black on.
enum class BlackReference : int { Off = 0, ColumnsLeft = 1, RowsTop = 2 };

}  // namespace acq
