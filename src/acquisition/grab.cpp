// The way of a frame: from a filled ring buffer to the host's images. Nothing on it allocates, and nothing
// on it locks what another instance locks.
#include "acquisition/grab.h"

#include <optional>
#include <span>

#include "acquisition/camera_memory.h"
#include "acquisition/capture.h"
#include "acquisition/capture_time.h"
#include "acquisition/conversion.h"
#include "acquisition/wait.h"
#include "host/numbers.h"

namespace acq {
namespace {

constexpr int kFirstSdkWithCaptureTime = SdkVersion(3, 40, 15);

int WholeMilliseconds(double delay) { return TruncatedOrNearest(delay + 0.5); }

ImageType ImageTypeOf(const AcqInstance& fginst) {
    return fginst.bits_per_channel <= 8 ? IMAGE_BYTE : IMAGE_UINT2;
}

// Each of these is empty when a change on another thread took the grab out of its wait and left the images
// going elsewhere; the grab then starts again from what the change left.

std::optional<HostCode> TakeFromCameraMemory(Camera camera, GrabLock& lock, LockedBuffer& buffer) {
    if (!HasRing(camera.currInst)) return ACQ_ERR_GRAB_FAILED;
    const auto fetched = TakeStoredImage(camera, lock);
    if (!fetched) return std::nullopt;
    if (fetched->status == RESULT_TIMED_OUT) return ACQ_ERR_TIMEOUT;
    return *fetched && buffer.Hold(**fetched) ? ACQ_OK : ACQ_ERR_GRAB_FAILED;
}

std::optional<HostCode> TakeFromQueue(Camera camera, GrabLock& lock, LockedBuffer& buffer) {
    RETURN_IF_FAILED(lock.LockCancelMutex());
    const auto result = WaitForNextBuffer(camera, lock, buffer);
    RETURN_IF_FAILED(lock.UnlockCancelMutex());
    if (!result || *result == ACQ_OK || *result == ACQ_ERR_GRAB_ABORTED) return result;
    return Traced("hRet", [&] { return *result; });
}

std::optional<HostCode> TakeFrom(Camera camera, GrabLock& lock, LockedBuffer& buffer) {
    if (camera.currInst.acquisition.InCameraMemory()) {
        if (camera.fginst.async_flag) return TakeFromCameraMemory(camera, lock, buffer);
        RETURN_IF_FAILED(ConvertSdkError(SetTransferDestination(camera, VX_TO_HOST_MEMORY)));
        static_cast<void>(ReallocImageBuffers(camera));  // The wait reports a missing ring.
    }
    return TakeFromQueue(camera, lock, buffer);
}

HostCode TakeFilledBuffer(Camera camera, GrabLock& lock, LockedBuffer& buffer) {
    // An abort made while no grab waited ends the next wait for a stored image, and no other. Once the grab
    // waits, a change that sends it elsewhere leaves standing a request that its wait has seen.
    if (!camera.currInst.acquisition.InCameraMemory() || !camera.fginst.async_flag) {
        camera.currInst.abortRequest = false;
    }
    for (;;) {
        if (const auto taken = TakeFrom(camera, lock, buffer)) return *taken;
    }
}

/// The buffer goes back to the camera right away, so the image lasts only until its turn comes again.
HostCode LayImageOver(Camera camera, const LockedBuffer& buffer, AcqImage* image) {
    const ImageType type = ImageTypeOf(camera.fginst);
    RETURN_IF_FAILED(Traced(
        "HNewImagePtr (proc_id, &image[0], imagetype, width, height, (void*)currInst->InstFrameBuffer[readBuffer], 0)",
        [&] {
            return HNewImagePtr(camera.proc_id, image, type, GetWidth(camera.currInst),
                                GetHeight(camera.currInst), buffer.address(), 0);
        }));
    // The host takes words as 16 significant bits; the copying path tells it the depth, and so must this one.
    if (type == IMAGE_UINT2) image->pixel.u.bits = static_cast<std::uint8_t>(camera.fginst.bits_per_channel);
    return ACQ_OK;
}

/// Every pixel is about to be written, so the host is kept from preparing them.
HostCode CreateImages(Camera camera, std::span<AcqImage> images) {
    const auto access = [&](GlobalAccess mode, HostInteger* value, HostInteger setting) {
        return HAccessGlVar(camera.proc_id, kNewImageSwitch, mode, value, static_cast<double>(setting),
                            nullptr, 0, 0);
    };
    HostInteger save = 0;
    RETURN_IF_FAILED(Traced("HAccessGlVar(proc_id,64,1,&save,(double)0,(char *)0,(Hkey)0,0)",
                            [&] { return access(GlobalAccess::Read, &save, 0); }));
    RETURN_IF_FAILED(Traced("HAccessGlVar(proc_id,64,0,0,(double)0,(char *)0,(Hkey)0,0)",
                            [&] { return access(GlobalAccess::Write, nullptr, 0); }));

    HostCode created = ACQ_OK;
    for (AcqImage& image : images) {
        created = HNewImage(camera.proc_id, &image, ImageTypeOf(camera.fginst), GetWidth(camera.currInst),
                            GetHeight(camera.currInst));
        if (created != ACQ_OK) break;
    }

    RETURN_IF_FAILED(Traced("HAccessGlVar(proc_id,64,0,0,(double)save,(char *)0,(Hkey)0,0)",
                            [&] { return access(GlobalAccess::Write, nullptr, save); }));
    return created == ACQ_OK ? ACQ_OK : Traced("err", [&] { return created; });
}

void StampImages(InstanceInfo& currInst, const LockedBuffer& buffer, std::span<AcqImage> images) {
    if (vx_GetDLLVersion() < kFirstSdkWithCaptureTime) return;
    const auto info = buffer.ReadInfo();
    if (!info) return;

    const CaptureTime& time = info->time;
    const auto dayOfYear = static_cast<std::uint16_t>(DayOfYear(time));
    for (AcqImage& image : images) {
        image.millisecond = time.millisecond;
        image.second = static_cast<std::uint8_t>(time.second);
        image.minute = static_cast<std::uint8_t>(time.minute);
        image.hour = static_cast<std::uint8_t>(time.hour);
        image.day = static_cast<std::uint8_t>(time.day);
        image.day_of_year = dayOfYear;
        image.month = static_cast<std::uint8_t>(time.month);
        image.year = time.year;
    }
    currInst.deviceTimestamp.store(info->deviceTimestamp, std::memory_order_relaxed);
    currInst.frameNumber.store(info->frameNumber, std::memory_order_relaxed);
    currInst.transferBuffers.store(info->buffers, std::memory_order_relaxed);
    currInst.transferBuffersInUse.store(info->buffersInUse, std::memory_order_relaxed);
}

HostCode Deliver(Camera camera, const LockedBuffer& buffer, AcqImage* image, int* num_image) {
    InstanceInfo& currInst = camera.currInst;
    *num_image = currInst.volatileMode ? 1 : camera.fginst.channel_count;
    const std::span images(image, static_cast<std::size_t>(*num_image));
    if (currInst.volatileMode) {
        RETURN_IF_FAILED(LayImageOver(camera, buffer, image));
    } else {
        RETURN_IF_FAILED(CreateImages(camera, images));
        RETURN_IF_FAILED(ConvertImage(camera.fginst, buffer.address(), image, buffer.index()));
    }
    StampImages(currInst, buffer, images);
    currInst.lastBuffer = buffer.index();
    SetBufferAoi(currInst, buffer.index());
    return ACQ_OK;
}

}  // namespace

HostCode FGGrabStart(ProcId proc_id, AcqInstance& fginst, double max_delay) {
    const Camera camera(proc_id, fginst);
    InstanceInfo& currInst = camera.currInst;
    GrabLock lock(currInst);
    RETURN_IF_FAILED(lock.LockCancelMutex());
    currInst.maxDelay = WholeMilliseconds(max_delay);
    if (!HasRing(currInst)) return ACQ_ERR_GRAB_FAILED;

    StopIfActive(camera);
    ResetTransferInfo(currInst);
    const Status status = RequestImages(camera);
    if (status != RESULT_SUCCESS) return status == RESULT_FAILURE ? ACQ_ERR_DEVICE_LOST : ACQ_ERR_GRAB_FAILED;
    currInst.grabStart.Start();
    currInst.acquisition.CaptureArmed();
    return lock.UnlockCancelMutex();
}

HostCode FGGrab(ProcId proc_id, AcqInstance& fginst, AcqImage* image, int* num_image) {
    const ScopeExit backToSynchronous([&] { fginst.async_flag = 0; });
    if (!image || !num_image) return ACQ_ERR_WRONG_TYPE;

    const Camera camera(proc_id, fginst);
    GrabLock lock(camera.currInst);
    LockedBuffer buffer(camera);
    const HostCode taken = TakeFilledBuffer(camera, lock, buffer);
    if (!edition::kSequencer && taken == ACQ_ERR_GRAB_ABORTED) {
        *num_image = -1;  // How this edition's host knows an abort.
        return ACQ_OK;
    }
    RETURN_IF_FAILED(taken);
    return Deliver(camera, buffer, image, num_image);
}

HostCode FGGrabAsync(ProcId proc_id, AcqInstance& fginst, double max_delay, AcqImage* image, int* num_image) {
    fginst.plugin_slot->maxDelay = WholeMilliseconds(max_delay);
    fginst.async_flag = 1;
    return Traced("FGGrab (proc_id, fginst, image, num_image)",
                  [&] { return FGGrab(proc_id, fginst, image, num_image); });
}

}  // namespace acq
