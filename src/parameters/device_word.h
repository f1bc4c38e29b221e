// The common shape of parameters that are one word of the camera's device features.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// The failure of a query: one that the camera does not offer leaves no value at all.
inline HostCode QueryFailure(Status status, Answer& answer) {
    return status == RESULT_NOT_SUPPORTED ? answer.Empty(ACQ_ERR_NOT_SUPPORTED) : ACQ_ERR_UNSPECIFIED;
}

/// Minimum, maximum, increment and default. A camera that names no default has the default 0.
inline HostCode GiveDeviceRange(Camera camera, Answer& answer, DeviceFeature rangeQuery,
                                DeviceFeature defaultQuery) {
    answer.PresetZeros(PAR_INTEGER, 4);
    const auto range = camera.Read<Range<int>>(rangeQuery);
    if (!range) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(range->minimum, range->maximum, range->increment, *camera.Read(defaultQuery));
}

}  // namespace acq
