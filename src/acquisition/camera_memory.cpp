// Cameras that keep their images in a memory of their own.
#include "acquisition/camera_memory.h"

#include "acquisition/events.h"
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
    camera.currInst.frameEvent = std::move(event);
    return RESULT_SUCCESS;
}

Status WaitFrameEvent(const InstanceInfo& currInst, int milliseconds) {
    return currInst.frameEvent.Wait(platform::Milliseconds(milliseconds)) ? RESULT_SUCCESS : RESULT_TIMED_OUT;
}

Status EnterCameraMemoryMode(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (const Status status = InitFrameEvent(camera)) return status;
    currInst.savedNumInstBuffers = std::exchange(currInst.numInstBuffers, 1);
    currInst.acquisition.EnteredCameraMemory();
    currInst.storedImages = 0;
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
    currInst.storedImages = 0;
    return RESULT_SUCCESS;
}

bool TransferImage(Camera camera, StoredImage image) {
    // A signal left over from an earlier frame would pass the buffer's old content off as this image.
    WaitFrameEvent(camera.currInst, 0);
    return camera.Write(ImageBuffer::TransferImage, image) == RESULT_SUCCESS &&
           WaitFrameEvent(camera.currInst, camera.currInst.grabTimeout) == RESULT_SUCCESS;
}

Reply<char*> FetchStoredImage(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    const auto stored = camera.Read<StoredSequences>(ImageBuffer::GetSequences);
    currInst.storedImages = Saturated(std::int64_t{stored->last} - stored->first);
    if (!stored) return {.status = RESULT_TIMED_OUT};

    const auto oldest =
        camera.Read<StoredSequenceInfo>(ImageBuffer::GetSequenceInfo, {.sequence = stored->first});
    if (!oldest || !TransferImage(camera, {stored->first, currInst.fetchCount})) {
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

int GetStoredImageCount(Camera camera) {
    const auto stored = camera.Read<StoredSequences>(ImageBuffer::GetSequences);
    const int count = stored ? Saturated(std::int64_t{stored->last} - stored->first + 1) : 0;
    camera.currInst.storedImages = count;
    return count;
}

// The camera has no event for this, and each question is a round trip to it, so the loop does not sleep.
Reply<char*> WaitForStoredImage(Camera camera) {
    const auto waited = Stopwatch::Started();
    while (GetStoredImageCount(camera) <= 0) {
        if (camera.currInst.abortRequest.exchange(false)) return {.status = RESULT_GRAB_ABORTED};
        if (waited.ElapsedMs() >= camera.currInst.grabTimeout) return {.status = RESULT_TIMED_OUT};
    }
    return FetchStoredImage(camera);
}

Status ExitFrameEvent(Camera camera) {
    if (!camera.currInst.frameEvent) return RESULT_SUCCESS;
    if (const Status status = vx_DisableEvent(camera.handle, CameraEvent::FrameReady)) return status;
    if (const Status status = vx_ExitEvent(camera.handle, CameraEvent::FrameReady)) return status;
    camera.currInst.frameEvent = {};
    return RESULT_SUCCESS;
}

}  // namespace acq
