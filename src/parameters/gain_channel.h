// The camera's four amplifiers, which gain and white balance both steer.
#pragma once

#include <array>

#include "sdk/device.h"
#include "sdk/gain.h"

namespace acq {

// Describes one hardware amplifier in constants, so that code can take a channel as an argument.
// WriteGain uses the amplifier as an index into four gains that all start as "keep", so one call
// changes one gain. ReadGain sends a query through the same SDK function, in the place of the
// first gain.
struct GainChannel {
    GainAmplifier amplifier;
    int SensorRecord::*present;
    GainQuery current;
    GainQuery standard;  ///< What a range reports as the default.
};

// The standard query repeats the current one, so a range reports the present master gain as its
// default.
inline constexpr GainChannel kMasterGain{VX_MASTER, &SensorRecord::hasMasterGain, VX_GET_MASTER_GAIN,
                                         VX_GET_MASTER_GAIN};
inline constexpr GainChannel kRedGain{VX_RED, &SensorRecord::hasRedGain, VX_GET_RED_GAIN,
                                      VX_GET_DEFAULT_RED_GAIN};
inline constexpr GainChannel kGreenGain{VX_GREEN, &SensorRecord::hasGreenGain, VX_GET_GREEN_GAIN,
                                        VX_GET_DEFAULT_GREEN_GAIN};
inline constexpr GainChannel kBlueGain{VX_BLUE, &SensorRecord::hasBlueGain, VX_GET_BLUE_GAIN,
                                       VX_GET_DEFAULT_BLUE_GAIN};

inline Status WriteGain(Device device, const GainChannel& channel, int percent) {
    std::array gains{VX_KEEP_GAIN, VX_KEEP_GAIN, VX_KEEP_GAIN, VX_KEEP_GAIN};
    gains[channel.amplifier] = percent;
    return vx_SetHardwareGain(device.handle, gains[VX_MASTER], gains[VX_RED], gains[VX_GREEN],
                              gains[VX_BLUE]);
}

inline int ReadGain(Device device, GainQuery query) {
    return vx_SetHardwareGain(device.handle, query, VX_KEEP_GAIN, VX_KEEP_GAIN, VX_KEEP_GAIN);
}

}  // namespace acq
