// From the resolution and image part in the host's instance to the camera's AOI and the size of the ring.
// Both functions leave that size in the host's max_width and max_height.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// Applies what the host asked for. `legacyCameraType` says that the camera type should be a video norm.
HostCode LayOutForOpen(Camera camera, bool legacyCameraType);

/// Follows the camera, whose AOI a parameter file has just set.
HostCode LayOutAfterLoad(Camera camera);

}  // namespace acq
