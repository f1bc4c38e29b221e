// Starting and stopping the camera, and telling the instance's acquisition state what it did.
#pragma once

#include "acquisition/camera.h"

namespace acq {

/// Asks for one image. RESULT_FAILURE means that the device is lost.
Status CaptureSingleImage(Camera camera, int wait);

/// Starts live capture unless it runs already.
Status StartLiveCapture(Camera camera);

/// Cannot fail as far as the instance is concerned: afterwards it counts as idle.
void StopAcquisition(Camera camera);

/// True when there was something to stop.
bool StopIfActive(Camera camera);

/// Forgets the images that wait in the SDK's queue.
void ResetImageQueue(Camera camera);

/// Empties the queue and asks for what the instance's mode needs next: one image, or live capture.
Status RequestImages(Camera camera);

/// RequestImages, after which a grab counts as pending even if the camera refused.
Status ArmAcquisition(Camera camera);

/// Makes one pause of all those that begin in its lifetime: a camera that they stop is armed again only
/// when it ends. It stops nothing itself, so a request that is refused early does not disturb a capture.
class [[nodiscard]] DeferredArming {
public:
    explicit DeferredArming(Camera camera);
    DeferredArming(const DeferredArming&) = delete;
    ~DeferredArming();

    /// Leaves the arming to the next grab.
    void StayStopped() { camera_.currInst.acquisition.StayStopped(); }

private:
    Camera camera_;
};

/// Stops the camera for a change of geometry, format or ring, and arms it again if it was active. A grab that
/// waits on another thread is first taken out of the camera's reach, and waits again once the pause ends.
class [[nodiscard]] AcquisitionPause : public DeferredArming {
public:
    explicit AcquisitionPause(Camera camera);
};

/// For a change of the images' destination, which stops the camera itself and leaves the arming to the next
/// grab. A grab that waits on another thread meanwhile is that next grab: it is taken out of its wait first,
/// and what was active is armed again for it when the pause ends.
class [[nodiscard]] DestinationPause : public DeferredArming {
public:
    explicit DestinationPause(Camera camera);
};

/// Ends a grab that waits on another thread, and whatever the camera is capturing. Under LockInstance.
HostCode AbortGrab(Camera camera);

/// Starts or stops live capture when "continuous_grabbing" differs from what the camera was last told.
/// Under LockInstance.
HostCode SetInstParam(Camera camera);

}  // namespace acq
