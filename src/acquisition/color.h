// Between the host's colour space and depth, and the SDK's colour mode.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// Writes the depth and colour space of the camera's current mode into the host's instance. False for a
/// mode that the plug-in cannot deliver. A mode with an empty fourth byte is switched to plain colour; the
/// camera's refusal counts only without `modeFollows`, with which the caller sets a mode of its own anyway.
bool ReadBackColor(Camera camera, bool modeFollows);

/// Settles what the host left open or what the sensor overrules: the depth, and the colour space "default".
HostCode CompleteColorRequest(Camera camera);

/// Derives the channel count and the instance's colour mode from the host's depth and colour space.
HostCode ChooseColorMode(Camera camera);

}  // namespace acq
