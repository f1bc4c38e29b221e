// The SDK's counters of lost frames: extension parameters in one edition and built-in ones in the other.
#pragma once

#include "acquisition/camera.h"

namespace acq {

inline HostCode GetCaptureStatus(Camera camera, Answer& answer) {
    const auto record = camera.Read<CaptureStatusRecord>(CaptureStatus::Get);
    if (!record) return ConvertSdkError(record.status);
    for (const CaptureError error : kReportedCaptureErrors) answer.Add(record->counters[error]);
    return ACQ_OK;
}

/// A grab recognises a new time-out by comparing with the count that it saw last, so that starts over too.
inline HostCode SetCaptureStatusDoReset(Camera camera, Arguments) {
    RETURN_IF_FAILED(ConvertSdkError(camera.Execute(CaptureStatus::Reset)));
    camera.currInst.lastDevTimeoutCount = 0;
    return ACQ_OK;
}

}  // namespace acq
