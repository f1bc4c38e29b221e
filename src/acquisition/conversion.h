// Fills the host's channel images from a buffer that the camera has filled.
#pragma once

#include "host/records.h"

namespace acq {

/// `source` is buffer `readBuffer` of the instance's ring. `image` holds one image per channel, of the ring's
/// size and depth.
HostCode ConvertImage(AcqInstance& fginst, const char* source, AcqImage* image, int readBuffer);

}  // namespace acq
