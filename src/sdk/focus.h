// The SDK's numbers for a lens whose focus can be adjusted.
#pragma once

namespace acq {

/// The bits of Focus::GetCapabilities.
enum FocusCapability : int {
    VX_FOCUS_CAN_SWITCH = 0x1,  ///< Between automatic and manual focus.
    VX_FOCUS_HAS_MANUAL_VALUE = 0x2,
    VX_FOCUS_HAS_ZONE_PRESETS = 0x20,
};

enum class FocusState : int { Manual = 0, Automatic = 1 };

/// The part of the image that the automatic focus makes sharp.
enum class FocusZone : int {
    Center = 0,
    UpperLeft = 0x1,
    BottomLeft = 0x2,
    UpperRight = 0x4,
    BottomRight = 0x8,
    UpperCenter = 0x10,
    BottomCenter = 0x20,
    CenterLeft = 0x40,
    CenterRight = 0x80,
};

}  // namespace acq
