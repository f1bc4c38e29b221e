// Between the host's colour space and depth, and the SDK's colour mode.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// Writes the depth and colour space of the camera's current mode into the host's instance. False for a
/// mode that the plug-in cannot deliver.
bool ReadBackColor(Camera camera);

/// Settles what the host left open or what the sensor overrules: the depth, and the colour space "default".
HostCode CompleteColorRequest(Camera camera);

/// Derives the channel count and the instance's colour mode from the host's depth and colour space.
HostCode ChooseColorMode(Camera camera);

}  // namespace acq
