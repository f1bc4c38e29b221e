// The exposure time in milliseconds, through the SDK's command or, where it lacks that, its older calls.
#pragma once

#include "sdk/device.h"

namespace acq {

inline Status SetExposureTime(Device device, double time) {
    const Status status = device.Write(Exposure::SetTime, time);
    if (status != RESULT_NOT_SUPPORTED) return status;
    if (time == VX_GET_CURRENT) return RESULT_INVALID_PARAMETER;  // The older call would take it as a query.
    return vx_SetExposureTime(device.handle, time, nullptr);
}

inline Reply<double> ReadExposureTime(Device device) {
    auto time = device.Read<double>(Exposure::GetTime);
    if (time.missing()) time.status = vx_SetExposureTime(device.handle, VX_GET_CURRENT, &time.value);
    return time;
}

inline Reply<Range<double>> ReadExposureRange(Device device) {
    auto range = device.Read<Range<double>>(Exposure::GetRange);
    auto& [minimum, maximum, increment] = range.value;
    if (range.missing()) range.status = vx_GetExposureRange(device.handle, &minimum, &maximum, &increment);
    return range;
}

}  // namespace acq
