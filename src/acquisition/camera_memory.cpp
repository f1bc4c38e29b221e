// Cameras that keep their images in a memory of their own.
#include "acquisition/camera_memory.h"

#include <memory>

#include "acquisition/events.h"
#include "acquisition/grab_lock.h"
#include "host/numbers.h"

namespace acq {
namespace {

Status InitFrameEvent(Camera camera) {
    auto event = platform::Event::Create();
    if (!event) return RESULT_FAILURE;
    if (const Status status = vx_InitEvent(camera.handle, event.get(), CameraEvent::FrameReady)) {
        return status;
    }
    if (const Status status = vx_EnableEvent(camera.handle, CameraEvent::FrameReady)) {
        vx_ExitEvent(camera.handle, CameraEvent::FrameReady);
        return status;
    }
    camera.currInst.frameEvent = std::make_shared<const platform::Event>(std::move(event));
    return RESULT_SUCCESS;
}

Status WaitFrameEvent(const platform::Event& event, int milliseconds) {
    return event.Wait(platform::Milliseconds(milliseconds)) ? RESULT_SUCCESS : RESULT_TIMED_OUT;
}

Status EnterCameraMemoryMode(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (const Status status = InitFrameEvent(camera)) return status;
    currInst.savedNumInstBuffers = std::exchange(currInst.numInstBuffers, 1);
    currInst.acquisition.EnteredCameraMemory();
    // The camera starts its memory afresh with a new destination, so a sequence that was left half fetched
    // is gone, and the next one would lose its first images.
    currInst.fetchCount = 0;
    return RESULT_SUCCESS;
}

Status LeaveCameraMemoryMode(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (const Status status = ExitFrameEvent(camera)) return status;
    ResumeFrameReadyCallback(camera);
    currInst.numInstBuffers = currInst.savedNumInstBuffers;
    currInst.acquisition.LeftCameraMemory();
    return RESULT_SUCCESS;
}

Reply<StoredSequences> ReadStoredSequences(Camera camera) {
    return camera.Read<StoredSequences>(ImageBuffer::GetSequences);
}

int CountOf(const Reply<StoredSequences>& stored) {
    return stored ? Saturated(std::int64_t{stored->last} - stored->first + 1) : 0;
}

// The camera has no event for this, and each question is a round trip to it, so the loop does not sleep.
Status AwaitStoredImage(Camera camera) {
    const auto waited = Stopwatch::Started();
    while (CountOf(ReadStoredSequences(camera)) <= 0) {
        if (camera.currInst.abortRequest.exchange(false)) return RESULT_GRAB_ABORTED;
        if (waited.ElapsedMs() >= camera.currInst.grabTimeout) return RESULT_TIMED_OUT;
    }
    return RESULT_SUCCESS;
}

/// Asks for one image of a stored sequence, and waits with the lock released until it has arrived. A set
/// of the destination may take the frame event away meanwhile, so the wait holds a share of it.
bool TransferImage(Camera camera, GrabLock& lock, StoredImage image) {
    const std::shared_ptr<const platform::Event> event = camera.currInst.frameEvent;
    if (!event) return false;  // The destination changed while the grab waited for a stored image.
    // A signal left over from an earlier frame would pass the buffer's old content off as this image.
    WaitFrameEvent(*event, 0);
    if (camera.Write(ImageBuffer::TransferImage, image) != RESULT_SUCCESS) return false;
    const int timeout = camera.currInst.grabTimeout;
    return lock.WhileReleased([&] { return WaitFrameEvent(*event, timeout); }) == RESULT_SUCCESS;
}

Reply<char*> FetchStoredImage(Camera camera, GrabLock& lock) {
    InstanceInfo& currInst = camera.currInst;
    const auto stored = ReadStoredSequences(camera);
    if (!stored) return {.status = RESULT_TIMED_OUT};

    const auto oldest =
        camera.Read<StoredSequenceInfo>(ImageBuffer::GetSequenceInfo, {.sequence = stored->first});
    if (!oldest || !TransferImage(camera, lock, {stored->first, currInst.fetchCount})) {
        return {.status = RESULT_TIMED_OUT};
    }

    char* buffer = nullptr;
    int memoryId = 0;
    if (const Status status = vx_GetActiveImageMem(camera.handle, &buffer, &memoryId)) {
        return {.status = status};
    }

    if (currInst.fetchCount < oldest->lastImage) {
        ++currInst.fetchCount;
    } else {
        currInst.fetchCount = 0;
        if (stored->last >= stored->first) camera.Write(ImageBuffer::ReleaseSequence, stored->first);
    }
    return {.value = buffer};
}

}  // namespace

Status SetTransferDestination(Camera camera, ImageDestination destination) {
    if (const Status status = vx_StopLiveVideo(camera.handle, VX_WAIT)) return status;
    camera.currInst.acquisition.Stopped();
    if (const Status status = camera.Write(Transfer::SetDestination, destination)) return status;

    const bool toCamera = destination == VX_TO_CAMERA_MEMORY;
    if (toCamera == camera.currInst.acquisition.InCameraMemory()) return RESULT_SUCCESS;
    const Status status = toCamera ? EnterCameraMemoryMode(camera) : LeaveCameraMemoryMode(camera);
    // The instance stays as it was, so the camera must send its images where the instance looks for them.
    if (status) camera.Write(Transfer::SetDestination, toCamera ? VX_TO_HOST_MEMORY : VX_TO_CAMERA_MEMORY);
    return status;
}

int GetStoredImageCount(Camera camera) { return CountOf(ReadStoredSequences(camera)); }

Reply<char*> TakeStoredImage(Camera camera, GrabLock& lock) {
    if (const Status status = lock.WhileReleased([&] { return AwaitStoredImage(camera); })) {
        return {.status = status};
    }
    return FetchStoredImage(camera, lock);
}

Status ExitFrameEvent(Camera camera) {
    if (!camera.currInst.frameEvent) return RESULT_SUCCESS;
    if (const Status status = vx_DisableEvent(camera.handle, CameraEvent::FrameReady)) return status;
    if (const Status status = vx_ExitEvent(camera.handle, CameraEvent::FrameReady)) return status;
    camera.currInst.frameEvent.reset();
    return RESULT_SUCCESS;
}

}  // namespace acq
