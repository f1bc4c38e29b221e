// A camera parameter file changes the camera behind the instance's back. These bring the instance up to date.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// The areas that the automatic controls measure in.
struct ControlAreas {
    Rectangle autoBrightnessAoi{};
    Rectangle autoWhiteBalanceAoi{};
};

/// Takes the sensor's name as the camera type, and leaves compatibility mode.
void AdoptSensorName(Camera camera);

/// For an open whose camera type was a file: the file's settings replace the host's open parameters. The
/// areas are answered because laying out the geometry resets them.
Result<ControlAreas> ReadBackForOpen(Camera camera);

/// Loads a file into an open camera. After a failure past the loading itself the instance has no ring.
HostCode LoadParameters(Camera camera, const char* file);

}  // namespace acq
