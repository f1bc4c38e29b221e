// Starting and stopping the camera.
#include "acquisition/capture.h"

#include <utility>

#include "acquisition/grab_lock.h"
#include "acquisition/ring.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

void Stop(Camera camera, int wait) {
    vx_StopLiveVideo(camera.handle, wait);
    camera.currInst.liveRunning = false;
    camera.currInst.grabPending = false;
}

bool HasVideoStartedOrUnknown(Camera camera) {
    const auto started = camera.Ask(vx_HasVideoStarted);
    return !started || *started != 0;
}

HostCode StartContinuousGrabbing(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (currInst.grabPending) {
        Stop(camera, VX_STOP_BY_FORCE);
        ResetImageQueue(camera);
    }
    SetAllBufferAois(currInst);
    if (!HasRing(currInst) || camera.Recorded(StartLiveCapture(camera)) != RESULT_SUCCESS) {
        currInst.continuousGrabbing = false;
        return ACQ_ERR_GRAB_FAILED;
    }
    currInst.grabPending = true;
    return ACQ_OK;
}

HostCode StopContinuousGrabbing(Camera camera) {
    Stop(camera, VX_STOP_BY_FORCE);
    ResetImageQueue(camera);
    camera.currInst.lastBuffer = 0;
    SetBufferAoi(camera.currInst, 0);
    return ACQ_OK;
}

}  // namespace

Status CaptureSingleImage(Camera camera, int wait) {
    if (IsSensor541(camera.board.sensorInfo)) wait = VX_WAIT;
    if (camera.board.memoryBoard) return camera.Recorded(vx_MemoryFreezeVideo(camera.handle, wait));

    const Status status = camera.Recorded(vx_FreezeVideo(camera.handle, wait));
    if (status != RESULT_CAPTURE_RUNNING) return status;
    vx_StopLiveVideo(camera.handle, VX_STOP_BY_FORCE);
    camera.currInst.liveRunning = false;
    return vx_FreezeVideo(camera.handle, wait);
}

Status StartLiveCapture(Camera camera) {
    if (camera.currInst.liveRunning) return RESULT_SUCCESS;
    const Status status = vx_CaptureVideo(camera.handle);
    camera.currInst.liveRunning = status == RESULT_SUCCESS;
    return status;
}

void StopAcquisition(Camera camera) {
    constexpr int kMillisecondsPerWaitUnit = 10;
    Stop(camera, camera.board.memoryBoard ? camera.currInst.grabTimeout / kMillisecondsPerWaitUnit
                                          : VX_STOP_BY_FORCE);
}

bool StopIfActive(Camera camera) {
    const bool active = camera.currInst.grabPending || camera.currInst.continuousGrabbing;
    if (active) StopAcquisition(camera);
    return active;
}

void ResetImageQueue(Camera camera) {
    vx_ExitImageQueue(camera.handle);
    vx_InitImageQueue(camera.handle);
}

Status RequestImages(Camera camera) {
    ResetImageQueue(camera);
    const bool live = camera.currInst.continuousGrabbing || camera.currInst.cameraMemoryMode;
    return live ? StartLiveCapture(camera) : CaptureSingleImage(camera, VX_DONT_WAIT);
}

Status ArmAcquisition(Camera camera) {
    if (!HasRing(camera.currInst)) return RESULT_CAPTURE_ERROR;
    const Status status = RequestImages(camera);
    camera.currInst.grabPending = true;
    camera.currInst.grabStart.Start();
    return status;
}

DeferredArming::DeferredArming(Camera camera) : camera_(camera) { ++camera.currInst.pauseDepth; }

DeferredArming::~DeferredArming() {
    InstanceInfo& currInst = camera_.currInst;
    if (--currInst.pauseDepth == 0 && std::exchange(currInst.paused, false)) ArmAcquisition(camera_);
}

AcquisitionPause::AcquisitionPause(Camera camera) : DeferredArming(camera) {
    if (!camera.currInst.paused) camera.currInst.paused = StopIfActive(camera);
}

HostCode AbortGrab(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    GrabLock lock(currInst, InstanceLocked{});
    RETURN_IF_FAILED(lock.LockCancelMutex());
    currInst.abortRequest = true;
    if (HasVideoStartedOrUnknown(camera) || currInst.grabPending || currInst.continuousGrabbing) {
        StopAcquisition(camera);
        ResetImageQueue(camera);
    }
    return lock.UnlockCancelMutex();
}

HostCode SetInstParam(Camera camera) {
    if (camera.board.continuousApplied == camera.currInst.continuousGrabbing) return ACQ_OK;
    const bool continuous = camera.currInst.continuousGrabbing;
    camera.board.continuousApplied = continuous;
    return continuous ? StartContinuousGrabbing(camera) : StopContinuousGrabbing(camera);
}

}  // namespace acq
