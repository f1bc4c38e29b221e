// Waiting for the camera to fill the next ring buffer.
#pragma once

#include <optional>

#include "acquisition/camera.h"
#include "acquisition/grab_lock.h"
#include "acquisition/ring.h"

namespace acq {

/// A buffer that the camera must not write to while we read it. It hands itself back.
class LockedBuffer {
public:
    explicit LockedBuffer(Camera camera) : camera_(camera) {}
    LockedBuffer(const LockedBuffer&) = delete;
    ~LockedBuffer() { HandBack(); }

    /// False for a buffer that is not in the ring, which is neither read nor handed back.
    bool Hold(char* address) {
        index_ = RingIndexOf(camera_.currInst, address);
        const bool ours = index_ < camera_.currInst.numInstBuffers;
        address_ = ours ? address : nullptr;
        return ours;
    }

    void HandBack() {
        if (!address_) return;
        vx_UnlockSeqBuf(camera_.handle, index_ + 1,
                        std::exchange(address_, nullptr));  // The SDK counts from 1.
    }

    char* address() const { return address_; }
    int index() const { return index_; }

    Reply<ImageInfoRecord> ReadInfo() const {
        Reply<ImageInfoRecord> info;
        info.status = vx_GetImageInfo(camera_.handle, camera_.currInst.ring[index_].memoryId, &info.value);
        return info;
    }

private:
    Camera camera_;
    char* address_ = nullptr;
    int index_ = 0;
};

/// Arms the camera where it is not armed, and waits with `lock` released; the caller clears the abort request
/// first. An asynchronous grab drops one stale image, and arms the next capture before it returns. An abort
/// answers ACQ_ERR_GRAB_ABORTED. A change on another thread starts the wait again; it is empty when the
/// change sent the images to the camera's memory meanwhile.
std::optional<HostCode> WaitForNextBuffer(Camera camera, GrabLock& lock, LockedBuffer& readBuffer);

/// For a change, under LockInstance, before it stops the camera or frees the ring: takes a grab that waits on
/// another thread out of the camera's reach, and hands back the image that the camera gave it meanwhile.
/// True when a grab was waiting.
bool InterruptWaitingGrab(Camera camera);

}  // namespace acq
