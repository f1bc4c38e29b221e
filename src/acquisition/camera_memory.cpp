// Cameras that keep their images in a memory of their own.
#include "acquisition/camera_memory.h"

#include <algorithm>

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
    camera.currInst.frameEvent = std::move(event);
    return RESULT_SUCCESS;
}

/// In short waits, like those for the SDK's queue, so that a change on another thread gets the grab out soon.
Status WaitFrameEvent(const platform::Event& event, const InstanceInfo& currInst, int timeout) {
    const auto waited = Stopwatch::Started();
    for (;;) {
        const auto left = timeout - waited.ElapsedMs();
        if (event.Wait(platform::Milliseconds(std::clamp<std::int64_t>(left, 0, kImageWaitStep)))) {
            return RESULT_SUCCESS;
        }
        if (left <= kImageWaitStep || currInst.waitingGrab.SteppingOutAsked()) return RESULT_TIMED_OUT;
    }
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
    InstanceInfo& currInst = camera.currInst;
    const auto waited = Stopwatch::Started();
    while (CountOf(ReadStoredSequences(camera)) <= 0) {
        if (currInst.abortRequest) return RESULT_GRAB_ABORTED;
        if (currInst.waitingGrab.SteppingOutAsked()) return RESULT_TIMED_OUT;  // Forgotten: a change came.
        if (waited.ElapsedMs() >= currInst.grabTimeout) return RESULT_TIMED_OUT;
    }
    return RESULT_SUCCESS;
}

/// Asks for one image of a stored sequence, and waits with the lock released until it has arrived. Empty
/// when a change came in meanwhile: it may have freed the buffer that the image was to arrive in.
std::optional<bool> TransferImage(Camera camera, GrabLock& lock, StoredImage image) {
    const InstanceInfo& currInst = camera.currInst;
    const platform::Event& event = currInst.frameEvent;
    if (!event) return false;
    // A signal left over from an earlier frame would pass the buffer's old content off as this image.
    static_cast<void>(event.Wait(platform::Milliseconds(0)));
    if (camera.Write(ImageBuffer::TransferImage, image) != RESULT_SUCCESS) return false;
    const int timeout = currInst.grabTimeout;
    const auto arrived = lock.AwaitReleased([&] { return WaitFrameEvent(event, currInst, timeout); });
    if (!arrived) return std::nullopt;
    return *arrived == RESULT_SUCCESS;
}

std::optional<Reply<char*>> FetchStoredImage(Camera camera, GrabLock& lock) {
    InstanceInfo& currInst = camera.currInst;
    const auto stored = ReadStoredSequences(camera);
    if (!stored) return Reply<char*>{.status = RESULT_TIMED_OUT};

    const auto oldest =
        camera.Read<StoredSequenceInfo>(ImageBuffer::GetSequenceInfo, {.sequence = stored->first});
    if (!oldest) return Reply<char*>{.status = RESULT_TIMED_OUT};
    const auto transferred = TransferImage(camera, lock, {stored->first, currInst.fetchCount});
    if (!transferred) return std::nullopt;
    if (!*transferred) return Reply<char*>{.status = RESULT_TIMED_OUT};

    char* buffer = nullptr;
    int memoryId = 0;
    if (const Status status = vx_GetActiveImageMem(camera.handle, &buffer, &memoryId)) {
        return Reply<char*>{.status = status};
    }

    if (currInst.fetchCount < oldest->lastImage) {
        ++currInst.fetchCount;
    } else {
        currInst.fetchCount = 0;
        if (stored->last >= stored->first) camera.Write(ImageBuffer::ReleaseSequence, stored->first);
    }
    return Reply<char*>{.value = buffer};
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

std::optional<Reply<char*>> TakeStoredImage(Camera camera, GrabLock& lock) {
    const auto stored = lock.AwaitReleased([&] { return AwaitStoredImage(camera); });
    if (!stored) return std::nullopt;
    // The request is taken once the wait's outcome stands, so that a wait started again sees it too.
    if (*stored == RESULT_GRAB_ABORTED) camera.currInst.abortRequest = false;
    if (*stored != RESULT_SUCCESS) return Reply<char*>{.status = *stored};
    return FetchStoredImage(camera, lock);
}

Status ExitFrameEvent(Camera camera) {
    if (!camera.currInst.frameEvent) return RESULT_SUCCESS;
    if (const Status status = vx_DisableEvent(camera.handle, CameraEvent::FrameReady)) return status;
    if (const Status status = vx_ExitEvent(camera.handle, CameraEvent::FrameReady)) return status;
    camera.currInst.frameEvent = {};
    return RESULT_SUCCESS;
}

}  // namespace acq
