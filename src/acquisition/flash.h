// The camera's flash output: a strobe in step with the exposure, or a level that is held.
#pragma once

#include <optional>

#include "acquisition/camera.h"

namespace acq {

struct FlashStrobe {
    FlashMode mode;
    bool inverted;
    bool constantHigh;
    int flags;  ///< The GPIOs that carry the signal, within VX_FLASH_GPIOS.
};

/// What the instance last knew of the output.
inline FlashStrobe FlashStrobeOf(const InstanceInfo& currInst) {
    return {currInst.flashMode, currInst.flashInverted, currInst.flashOutputHigh, currInst.flashFlags};
}

inline void AdoptFlashStrobe(InstanceInfo& currInst, FlashStrobe strobe) {
    currInst.flashMode = strobe.mode;
    currInst.flashInverted = strobe.inverted;
    currInst.flashOutputHigh = strobe.constantHigh;
    currInst.flashFlags = strobe.flags;
}

inline void AdoptFlashTiming(InstanceInfo& currInst, FlashTiming timing) {
    currInst.flashDelay = timing.delay;
    currInst.flashDuration = timing.duration;
}

std::optional<FlashStrobe> GetFlashStrobe(Device device);
Status SetFlashStrobe(Device device, FlashStrobe strobe);

}  // namespace acq
