// Which GPIOs a camera has. The digital IO and the strobe both ask.
#pragma once

#include "sdk/device.h"
#include "sdk/digital_io.h"

namespace acq {

struct Gpios {
    Reply<int> mask;
    bool legacy;  ///< The IO commands are missing, so the older calls have answered and must do the rest.

    bool none() const { return mask && *mask == 0; }
};

inline Gpios ReadGpios(Device device) {
    const auto mask = device.Read(Io::GetGpios);
    if (!mask.missing()) return {mask, false};
    return {{.value = OfferedBits(vx_SetIO(device.handle, VX_GET_GPIOS))}, true};
}

}  // namespace acq
