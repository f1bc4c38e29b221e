// Closing a camera, and undoing an open that failed.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// Releases everything, even past a step that fails, and answers the first failure of a host service.
HostCode FGClose(ProcId proc_id, AcqInstance& fginst);

/// Frees the slot after a failed open. Until the camera is `initialised` the board holds no handle but a
/// selection, which may well be the handle of somebody else's camera.
void CleanupInstance(ProcId proc_id, AcqInstance& fginst, bool initialised);

/// Stops the camera and gives back what the instance holds in the SDK: watchers, frame event and ring.
void ReleaseInstance(Camera camera);

HostCode DestroyCancelMutex(InstanceInfo& currInst);

}  // namespace acq
