// The SDK's numbers for the controls with which a camera steers its own brightness and colour.
#pragma once

namespace acq {

/// The bits of AutoInfoRecord::capabilities.
enum AutoCapability : int {
    VX_AUTO_EXPOSURE = 0x1,
    VX_AUTO_GAIN = 0x2,
    VX_AUTO_WHITE_BALANCE = 0x4,
    VX_AUTO_SECOND_EXPOSURE = 0x80,
    VX_AUTO_SECOND_GAIN = 0x100,
    VX_AUTO_GAIN_AND_EXPOSURE = 0x200,
    VX_AUTO_SECOND_WHITE_BALANCE = 0x800,
    VX_AUTO_CONTRAST_CORRECTION = 0x10000,
    VX_AUTO_BACKLIGHT_COMPENSATION = 0x40000,
};

inline constexpr double VX_AUTO_OFF = 0.0;
inline constexpr double VX_AUTO_ON = 1.0;

/// How the measured area is weighted. Also the bits of AutoInfoRecord::referenceAreas.
enum ReferenceArea : int {
    VX_AREA_NONE = 0,
    VX_AREA_WEIGHTED = 0x1,
    VX_AREA_SPOT = 0x2,
    VX_AREA_PORTRAIT = 0x4,
    VX_AREA_LANDSCAPE = 0x8,
    VX_AREA_AVERAGE = 0x10,
};

/// Also the bits of AutoInfoRecord::antiFlickerModes.
enum AntiFlicker : int {
    VX_FLICKER_OFF = 0,
    VX_FLICKER_AUTOMATIC = 0x1,
    VX_FLICKER_50_HZ = 0x2,
    VX_FLICKER_60_HZ = 0x4,
};

inline constexpr int VX_MAXIMUM_AUTO_REFERENCE = 255;
inline constexpr int VX_DEFAULT_AUTO_REFERENCE = 128;
inline constexpr int VX_MAXIMUM_AUTO_SPEED = 100;
inline constexpr int VX_DEFAULT_AUTO_SPEED = 50;

/// How far, in either direction, red and blue gain may be set off from the green one.
inline constexpr int VX_MAXIMUM_WHITE_BALANCE_OFFSET = 50;

}  // namespace acq
