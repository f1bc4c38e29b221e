// The camera types of the analogue frame grabbers, which the standard edition still takes. A video norm
// becomes a window of its size in the middle of the sensor.
#pragma once

#include <string_view>

#include "acquisition/geometry.h"

namespace acq {

bool IsVideoNorm(std::string_view cameraType);

/// A video norm, or a name of one of the earlier board families.
bool IsLegacyCameraType(std::string_view cameraType);

/// Narrows the largest size to the norm of the host's camera type, and answers where the window begins.
Result<Point> ApplyVideoNorm(Camera camera, ImageGeometry& geometry, Point positionIncrement);

}  // namespace acq
