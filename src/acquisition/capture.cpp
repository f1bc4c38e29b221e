// Starting and stopping the camera.
#include "acquisition/capture.h"

#include <optional>

#include "acquisition/grab_lock.h"
#include "acquisition/ring.h"
#include "acquisition/wait.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// The SDK's answer is dropped and the state is told Stopped() in any case, so the instance counts
// as idle even when the camera refused to stop.
void Stop(Camera camera, int wait) {
    vx_StopLiveVideo(camera.handle, wait);
    camera.currInst.acquisition.Stopped();
}

// A camera that gives no answer counts as started, so AbortGrab would rather stop once too often
// than leave a capture running.
bool HasVideoStartedOrUnknown(Camera camera) {
    const auto started = camera.Ask(vx_HasVideoStarted);
    return !started || *started != 0;
}

HostCode StartContinuousGrabbing(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    // A single image still under way is stopped and its queue emptied first, so that it cannot
    // turn up among the live images.
    if (currInst.acquisition.IsPending()) {
        Stop(camera, VX_STOP_BY_FORCE);
        ResetImageQueue(camera);
    }
    SetAllBufferAois(currInst);
    // Without a ring the camera is not started at all. Either failure is told to the state before
    // the error goes back.
    if (!HasRing(currInst) || camera.Recorded(StartLiveCapture(camera)) != RESULT_SUCCESS) {
        currInst.acquisition.ContinuousRefused();
        return ACQ_ERR_GRAB_FAILED;
    }
    currInst.acquisition.CaptureArmed();
    return ACQ_OK;
}

// Undoes the live setup: after the stop and the empty queue, buffer 0 is the last buffer again and
// the only one whose area is set here.
HostCode StopContinuousGrabbing(Camera camera) {
    Stop(camera, VX_STOP_BY_FORCE);
    ResetImageQueue(camera);
    camera.currInst.lastBuffer = 0;
    SetBufferAoi(camera.currInst, 0);
    return ACQ_OK;
}

}  // namespace

Status CaptureSingleImage(Camera camera, int wait) {
    // This overrules the caller: even the VX_DONT_WAIT of RequestImages becomes a wait, so arming
    // can block with this sensor.
    if (IsSensor541(camera.board.sensorInfo)) wait = VX_WAIT;
    if (camera.board.memoryBoard) return camera.Recorded(vx_MemoryFreezeVideo(camera.handle, wait));

    const Status status = camera.Recorded(vx_FreezeVideo(camera.handle, wait));
    // Only a capture that still runs is worth a second attempt. It is stopped by force, the state
    // hears that live capture has ended, and the image is asked for again.
    if (status != RESULT_CAPTURE_RUNNING) return status;
    vx_StopLiveVideo(camera.handle, VX_STOP_BY_FORCE);
    camera.currInst.acquisition.LiveStopped();
    return vx_FreezeVideo(camera.handle, wait);
}

Status StartLiveCapture(Camera camera) {
    if (camera.currInst.acquisition.IsLive()) return RESULT_SUCCESS;
    const Status status = vx_CaptureVideo(camera.handle);
    if (status == RESULT_SUCCESS) camera.currInst.acquisition.LiveStarted();
    return status;
}

void StopAcquisition(Camera camera) {
    constexpr int kMillisecondsPerWaitUnit = 10;
    // A memory board gets time to finish, counted in units of ten milliseconds: a grabTimeout of
    // 5000 gives 500. The division rounds down, so less than 10 gives 0.
    Stop(camera, camera.board.memoryBoard ? camera.currInst.grabTimeout / kMillisecondsPerWaitUnit
                                          : VX_STOP_BY_FORCE);
}

bool StopIfActive(Camera camera) {
    const bool active = camera.currInst.acquisition.IsActive();
    if (active) StopAcquisition(camera);
    return active;
}

void ResetImageQueue(Camera camera) {
    vx_ExitImageQueue(camera.handle);
    vx_InitImageQueue(camera.handle);
}

Status RequestImages(Camera camera) {
    ResetImageQueue(camera);
    return camera.currInst.acquisition.ArmsLive() ? StartLiveCapture(camera)
                                                  : CaptureSingleImage(camera, VX_DONT_WAIT);
}

Status ArmAcquisition(Camera camera) {
    if (!HasRing(camera.currInst)) return RESULT_CAPTURE_ERROR;
    const Status status = RequestImages(camera);
    // Told whatever the status is. The clock starts after the request, so time that a blocking
    // CaptureSingleImage takes is not counted.
    camera.currInst.acquisition.CaptureArmed();
    camera.currInst.grabStart.Start();
    return status;
}

DeferredArming::DeferredArming(Camera camera) : camera_(camera) { camera.currInst.acquisition.DeferArming(); }

DeferredArming::~DeferredArming() {
    if (camera_.currInst.acquisition.EndDeferral()) ArmAcquisition(camera_);
}

AcquisitionPause::AcquisitionPause(Camera camera) : DeferredArming(camera) {
    AcquisitionState& state = camera.currInst.acquisition;
    if (state.IsPaused()) return;
    // Also with nothing active: a grab may wait for the transfer of an image that a stopped camera stored.
    InterruptWaitingGrab(camera);
    // The base class has deferred arming already, so the stopped camera stays idle until the
    // destructor of DeferredArming runs.
    if (StopIfActive(camera)) state.Paused();
}

DestinationPause::DestinationPause(Camera camera) : DeferredArming(camera) {
    AcquisitionState& state = camera.currInst.acquisition;
    // The interruption comes first in the condition because it must happen even when nothing is
    // active.
    if (InterruptWaitingGrab(camera) && state.IsActive()) state.Paused();
}

HostCode AbortGrab(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    GrabLock lock(currInst, InstanceLocked{});
    RETURN_IF_FAILED(lock.LockCancelMutex());
    // Set under the cancel mutex and before the stop, so the request is already in place when the
    // camera halts.
    currInst.abortRequest = true;
    if (HasVideoStartedOrUnknown(camera) || currInst.acquisition.IsActive()) {
        StopAcquisition(camera);
        ResetImageQueue(camera);
    }
    return lock.UnlockCancelMutex();
}

HostCode SetInstParam(Camera camera) {
    const std::optional<bool> continuous = camera.currInst.acquisition.TellContinuous();
    if (!continuous) return ACQ_OK;
    return *continuous ? StartContinuousGrabbing(camera) : StopContinuousGrabbing(camera);
}

}  // namespace acq
