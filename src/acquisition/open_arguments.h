// What an open reads from the host's arguments before any camera is touched.
#pragma once

#include "host/records.h"
#include "host/values.h"
#include "sdk/status.h"

namespace acq {

/// The camera that the device and the camera type name, in a form that InitCameraCounted takes.
Result<CameraHandle> SelectCamera(const AcqInstance& fginst);

/// The number of ring buffers, from the generic argument.
Result<int> ReadBufferCount(const AcqInstance& fginst);

}  // namespace acq
