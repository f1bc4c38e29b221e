// Cameras that keep their images in a memory of their own until the host fetches them, one by one.
#pragma once

#include <optional>

#include "acquisition/camera.h"
#include "acquisition/grab_lock.h"

namespace acq {

/// Stops the camera and switches the destination. The ring has one buffer while images go to the camera's
/// memory, so the caller re-allocates it afterwards.
Status SetTransferDestination(Camera camera, ImageDestination destination);

/// How many sequences the camera holds; 0 when it does not say.
int GetStoredImageCount(Camera camera);

/// Waits for a stored image and fetches the oldest into the buffer that it answers. Fails with
/// RESULT_TIMED_OUT when none comes or its transfer fails, and with RESULT_GRAB_ABORTED. Both waits, for a
/// stored image and for its transfer, have `lock` released; the questions and orders around them have not.
/// Empty when a change on another thread came in meanwhile: the image is fetched anew.
std::optional<Reply<char*>> TakeStoredImage(Camera camera, GrabLock& lock);

/// Takes the frame event back from the SDK, if it has one of ours.
Status ExitFrameEvent(Camera camera);

}  // namespace acq
