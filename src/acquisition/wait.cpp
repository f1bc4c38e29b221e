// Waiting for the camera to fill the next ring buffer.
#include "acquisition/wait.h"

#include "acquisition/capture.h"
#include "acquisition/capture_time.h"
#include "host/messages.h"

namespace acq {
namespace {

struct Arrival {
    Status status = RESULT_SUCCESS;
    char* buffer = nullptr;
    bool reported = false;  ///< A time-out that the capture-status report has already told of.
};

bool IsAsynchronous(Camera camera) { return camera.fginst.async_flag != 0; }

long LastCaptureError(Camera camera) {
    return vx_CameraStatus(camera.handle, CameraStatus::LastCaptureError, VX_GET_CURRENT);
}

/// Prints the SDK's error counters. True when it is the device's own time-out that has struck.
bool ReportCaptureError(Camera camera) {
    const auto status = camera.Read<CaptureStatusRecord>(CaptureStatus::Get);
    const auto count = [&](std::size_t place) {
        return static_cast<int>(status->counters[kReportedCaptureErrors[place]]);
    };
    PrintError(
        "Acquisition aborted: \t%d!\n"
        "VX_CAP_STATUS_API_CONVERSION_FAILED: \t%d\n"
        "VX_CAP_STATUS_API_IMAGE_LOCKED:    \t\t%d\n"
        "VX_CAP_STATUS_API_NO_DEST_MEM:     \t\t%d\n"
        "VX_CAP_STATUS_DEV_TIMEOUT:         \t\t%d\n"
        "VX_CAP_STATUS_DRV_DEVICE_NOT_READY:  \t%d\n"
        "VX_CAP_STATUS_DRV_OUT_OF_BUFFERS:    \t%d\n"
        "VX_CAP_STATUS_ETH_BUFFER_OVERRUN:    \t%d\n"
        "VX_CAP_STATUS_ETH_MISSED_IMAGES:   \t\t%d\n"
        "VX_CAP_STATUS_USB_TRANSFER_FAILED:   \t%d\n",
        RESULT_CAPTURE_ERROR, count(0), count(1), count(2), count(3), count(4), count(5), count(6), count(7),
        count(8));

    const std::uint32_t timeouts = status->counters[VX_CAP_STATUS_DEV_TIMEOUT];
    if (timeouts <= camera.currInst.lastDevTimeoutCount) return false;
    camera.currInst.lastDevTimeoutCount = timeouts;
    return true;
}

/// Runs without any lock, in short waits, so that an abort, a change or the time-out is noticed soon.
Arrival AwaitImage(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    const auto waited = Stopwatch::Started();
    for (;;) {
        char* buffer = nullptr;
        int imageId = 0;
        const Status status = vx_WaitForNextImage(camera.handle, &buffer, &imageId);
        if (status == RESULT_SUCCESS) {
            currInst.waitingGrab.Hold(buffer);
            return {.buffer = buffer};
        }

        // An abort pulls the queue away under the wait, so it may end with any failure.
        if (currInst.abortRequest) return {.status = RESULT_GRAB_ABORTED};
        if (status == RESULT_CAPTURE_ERROR && ReportCaptureError(camera)) {
            return {.status = RESULT_TIMED_OUT, .reported = true};
        }
        if (status != RESULT_TIMED_OUT) return {.status = status};
        if (currInst.waitingGrab.SteppingOutAsked()) return {};  // Forgotten, for the change came in.
        if (waited.ElapsedMs() >= currInst.grabTimeout) return {.status = status};
    }
}

void StopUnlessContinuous(Camera camera) {
    if (!camera.currInst.acquisition.WantsContinuous()) StopAcquisition(camera);
}

HostCode EndWithTimeout(Camera camera, int dropCount, bool reported) {
    camera.Recorded(RESULT_TIMED_OUT);
    StopUnlessContinuous(camera);
    if (!reported) {
        PrintError("Grab Timeout while waiting for next buffer (%d, error: %ld, live: %d)!", dropCount,
                   LastCaptureError(camera), static_cast<int>(camera.currInst.acquisition.IsLive()));
    }
    if (!IsAsynchronous(camera)) ResetImageQueue(camera);
    return ACQ_ERR_TIMEOUT;
}

HostCode EndWithAbort(Camera camera) {
    // Taken only now: a change that came in after the wait saw the request starts the wait again, and that
    // wait must see it too.
    camera.currInst.abortRequest = false;
    StopUnlessContinuous(camera);
    if (!IsAsynchronous(camera)) {
        ResetImageQueue(camera);
        static_cast<void>(ReallocImageBuffers(camera));  // Without a ring it is the next grab that fails.
    }
    return ACQ_ERR_GRAB_ABORTED;
}

HostCode EndWithoutImage(Camera camera, const Arrival& arrival, int dropCount) {
    if (arrival.status == RESULT_TIMED_OUT) return EndWithTimeout(camera, dropCount, arrival.reported);
    if (arrival.status == RESULT_GRAB_ABORTED) return EndWithAbort(camera);
    if (arrival.status == RESULT_CAPTURE_ERROR) {
        const long error = LastCaptureError(camera);
        PrintError("Acquisition aborted due to capture error %ld!", error);
        camera.Recorded(static_cast<Status>(error));
        // The lost image was the one this capture was for: the next grab has to ask for another, or it would
        // wait out its time-out for nothing. A live stream goes on by itself.
        camera.currInst.acquisition.ImageTaken();
        return ACQ_ERR_GRAB_FAILED;
    }
    if (arrival.status == RESULT_FAILURE) camera.Recorded(arrival.status);
    PrintError("Error while waiting for next image!");
    if (!camera.currInst.acquisition.IsPending()) {
        // Nobody else knows of this capture. Its image would leave every later grab one frame behind.
        StopAcquisition(camera);
        ResetImageQueue(camera);
    }
    return ACQ_ERR_GRAB_FAILED;
}

HostCode RequestCapture(Camera camera, const char* complaint) {
    const Status status = CaptureSingleImage(camera, VX_DONT_WAIT);
    if (status == RESULT_SUCCESS) return ACQ_OK;
    PrintError("%s", status == RESULT_FAILURE ? "Error device lost!" : complaint);
    return status == RESULT_FAILURE ? ACQ_ERR_DEVICE_LOST : ACQ_ERR_GRAB_FAILED;
}

/// A synchronous grab wants an image that is taken after the call, so whatever runs ends here.
HostCode PrepareCamera(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (currInst.acquisition.WantsContinuous() &&
        camera.Recorded(StartLiveCapture(camera)) != RESULT_SUCCESS) {
        PrintError("Error reenabling coninuous grabbing!");
        return ACQ_ERR_GRAB_FAILED;
    }
    if (!IsAsynchronous(camera) && StopIfActive(camera)) {
        // Both, or a set on another thread (a forced trigger, say) would stop this very grab.
        currInst.acquisition.ContinuousEnded();
        ResetImageQueue(camera);
    }
    return ACQ_OK;
}

bool IsStale(Camera camera, const LockedBuffer& buffer) {
    const auto info = buffer.ReadInfo();
    return (info ? AgeInMilliseconds(info->time) : 0) > camera.currInst.maxDelay;
}

/// The camera captures the next image while the host works on this one.
HostCode ArmNextGrab(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    currInst.grabStart.Start();
    if (!currInst.acquisition.WantsContinuous()) {
        RETURN_IF_FAILED(RequestCapture(camera, "Error requesting new asynchronous grab!"));
    }
    currInst.acquisition.CaptureArmed();
    return ACQ_OK;
}

}  // namespace

std::optional<HostCode> WaitForNextBuffer(Camera camera, GrabLock& lock, LockedBuffer& readBuffer) {
    InstanceInfo& currInst = camera.currInst;
    if (!HasRing(currInst)) return ACQ_ERR_GRAB_FAILED;
    RETURN_IF_FAILED(PrepareCamera(camera));

    for (int dropCount = 0;;) {
        const bool ownCapture = !currInst.acquisition.IsPending();
        if (ownCapture) {
            RETURN_IF_FAILED(RequestCapture(camera, "Error requesting new synchronous grab!"));
            currInst.grabStart.Start();
        }
        currInst.acquisition.OwnCaptureAwaited(ownCapture);
        const auto arrival = lock.AwaitReleased([&] { return AwaitImage(camera); });
        currInst.acquisition.OwnCaptureAwaited(false);
        if (!arrival) {
            // The change handed back what the camera had given this grab, and armed the camera again or
            // left that to the next pass, whose image belongs to the ring that the change left.
            if (!HasRing(currInst)) return ACQ_ERR_GRAB_FAILED;
            if (currInst.acquisition.InCameraMemory()) return std::nullopt;
            continue;
        }
        if (arrival->status != RESULT_SUCCESS) return EndWithoutImage(camera, *arrival, dropCount);

        currInst.acquisition.ImageTaken();
        if (!readBuffer.Hold(arrival->buffer)) return ACQ_ERR_GRAB_FAILED;
        if (!IsAsynchronous(camera)) return ACQ_OK;
        if (dropCount > 0 || !IsStale(camera, readBuffer)) break;
        readBuffer.HandBack();
        ++dropCount;
    }
    return currInst.startAsyncAfterGrabAsync ? ArmNextGrab(camera) : ACQ_OK;
}

bool InterruptWaitingGrab(Camera camera) {
    const auto image = camera.currInst.waitingGrab.Interrupt();
    if (!image) return false;
    LockedBuffer taken(camera);
    static_cast<void>(taken.Hold(*image));  // It hands itself back, if the ring gave it.
    return true;
}

}  // namespace acq
