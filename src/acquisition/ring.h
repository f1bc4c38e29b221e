// The ring of SDK buffers that the camera captures into. An instance either has a whole ring that matches
// its size, channels and depth, or none at all.
#pragma once

#include <span>

#include "acquisition/camera.h"

namespace acq {

enum class [[nodiscard]] RingOutcome{Built, NotAllocated, PitchUnknown};

/// Replaces the ring by one of this size in the instance's current format, pausing the camera meanwhile.
/// In volatile mode buffers that already fit are kept, because host images lie over them.
RingOutcome BuildRing(Camera camera, Size size);

/// BuildRing at the size of the images that the camera now delivers. Fails with ACQ_ERR_SDK_CALL.
HostCode ReallocImageBuffers(Camera camera);

/// BuildRing at a size that the caller has read from the camera. Fails with ACQ_ERR_SDK_CALL.
HostCode ReallocImageBuffers(Camera camera, Size size);

/// Leaves the stopped instance without a ring, so that grabs fail until another is built.
void DropRing(Camera camera);

/// Releases every buffer of a camera that is about to be exited.
void ReleaseRing(Camera camera);

/// In volatile mode a grab hands the ring's buffers to the host uncopied.
void EnterVolatileMode(Camera camera);
void LeaveVolatileMode(Camera camera);

/// Where a buffer stands in the instance's ring; numInstBuffers for one that is not ours.
int RingIndexOf(const InstanceInfo& currInst, const char* buffer);

/// Records the current AOI as that of a buffer. An index outside the ring is ignored.
void SetBufferAoi(InstanceInfo& currInst, int index);
void SetAllBufferAois(InstanceInfo& currInst);

/// Records the current AOI for the buffers that hold no image of the previous one.
Status UpdateBufferAois(Camera camera);

/// Forgets the buffer counts that came with the last image.
void ResetTransferInfo(InstanceInfo& currInst);

/// The camera's `count` predefined formats; `count` is what ImageFormat::GetCount answered.
Reply<ImageFormatList> ReadImageFormats(Device device, int count);

/// Names the predefined format that the ring matches. Without one, `name` becomes "undefined", or stays
/// as it is when the camera has no formats to ask for.
bool GetImageFormatName(Camera camera, std::span<char> name);

}  // namespace acq
