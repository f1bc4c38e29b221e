// The SDK's numbers for the camera's amplifiers.
#pragma once

namespace acq {

// vx_SetHardwareGain counts in percent of what an amplifier can do.
inline constexpr int VX_MAXIMUM_GAIN = 100;
inline constexpr int VX_KEEP_GAIN = -1;  ///< In place of a gain: that channel stays as it is.

/// The queries of vx_SetHardwareGain, given in place of the master gain.
enum GainQuery : int {
    VX_GET_MASTER_GAIN = 0x8000,
    VX_GET_RED_GAIN = 0x8001,
    VX_GET_GREEN_GAIN = 0x8002,
    VX_GET_BLUE_GAIN = 0x8003,
    VX_GET_DEFAULT_BLUE_GAIN = 0x8005,
    VX_GET_DEFAULT_GREEN_GAIN = 0x8006,
    VX_GET_DEFAULT_RED_GAIN = 0x8007,
};

/// A query has no status. One that fails answers a gain just outside the scale.
constexpr bool IsFailedGainQuery(int gain) { return gain == -1 || gain == VX_MAXIMUM_GAIN + 1; }

// vx_SetHWGainFactor counts in hundredths, and answers a set with the factor that it applied.
inline constexpr int VX_GAIN_FACTOR_ONE = 100;
inline constexpr int VX_GAIN_FACTOR_REFUSED = -1;

/// A command of vx_SetHWGainFactor is one of these plus the number of an amplifier.
enum GainFactorOperation : int {
    VX_GET_FACTOR = 0x8000,
    VX_SET_FACTOR = 0x8004,
    VX_GET_DEFAULT_FACTOR = 0x8008,
    VX_GET_MAXIMUM_FACTOR = 0x800c,
};

/// In the order of the arguments of vx_SetHardwareGain.
enum GainAmplifier : int { VX_MASTER = 0, VX_RED = 1, VX_GREEN = 2, VX_BLUE = 3 };

constexpr int GainFactorCommand(GainFactorOperation operation, GainAmplifier amplifier) {
    return int{operation} + int{amplifier};
}

enum GainBoost : int {
    VX_BOOST_OFF = 0,
    VX_BOOST_ON = 1,
    VX_GET_BOOST_SUPPORTED = 2,  ///< Answers VX_BOOST_ON as a bit.
    VX_GET_BOOST = 0x8008,
};

// vx_SetContrast, which the master gain has replaced.
inline constexpr int VX_MAXIMUM_CONTRAST = 511;
inline constexpr int VX_DEFAULT_CONTRAST = 256;

}  // namespace acq
