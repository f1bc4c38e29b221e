// Whether the AOI's position is absolute: an extension parameter in one edition and a built-in one in the
// other.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// 1 only when it is on both axes.
inline HostCode GetAoiAbsolutePosUsed(Camera camera, Answer& answer) {
    const AbsolutePosition absolute = camera.ReadAbsolutePosition();
    if (!absolute.x || !absolute.y) return answer.Empty(ACQ_ERR_UNSPECIFIED);
    return answer.Give(*absolute.x != 0 && *absolute.y != 0 ? 1 : 0);
}

}  // namespace acq
