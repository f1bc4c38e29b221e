// The watchers of every open camera, and the host's callbacks that are bound to them by event name.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// Creates the camera's watchers and starts the four that run without a host callback.
void CreateEventWatchers(Camera camera);

/// Waits at most five seconds for each host callback that is still running.
void DeleteEventWatchers(CameraHandle camera);

/// For a host that unloads the plug-in with cameras still open: no thread may be left in our code.
void DeleteAllEventWatchers();

/// The camera's memory lends the frame event to the grab while it is the destination, so a callback that the
/// host bound meanwhile could not watch it. Called once the event is free again.
void ResumeFrameReadyCallback(Camera camera);

/// A null callback unbinds.
HostCode FGSetCallback(ProcId proc_id, AcqInstance& fginst, const char* type, AcqCallback callback,
                       void* context);
HostCode FGGetCallback(ProcId proc_id, AcqInstance& fginst, const char* type, AcqCallback* callback,
                       void** context);

}  // namespace acq
