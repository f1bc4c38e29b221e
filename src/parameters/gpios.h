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

/// A mask that an older IO call answers. An SDK that lacks the call answers 155, which would read as GPIOs
/// 1, 2, 4, 5 and 8: it has none for us.
inline int OlderMask(int answer) { return answer == RESULT_NOT_SUPPORTED ? 0 : answer; }

inline Gpios ReadGpios(Device device) {
    const auto mask = device.Read(Io::GetGpios);
    if (!mask.missing()) return {mask, false};
    return {{.value = OlderMask(vx_SetIO(device.handle, VX_GET_GPIOS))}, true};
}

}  // namespace acq
