// The SDK buffers of a ring, each with what is known of it, and what the ring was built for. ring.cpp
// implements it, and holds what the instance does with it.
#pragma once

#include <vector>

#include "sdk/list.h"
#include "sdk/records.h"
#include "sdk/status.h"

namespace acq {

using ImageFormatList = SdkList<ImageFormatListHead, ImageFormatEntry>;

/// One buffer of the ring, as the SDK gave it.
struct RingBuffer {
    char* address = nullptr;  ///< Null where the SDK refused to allocate it.
    int memoryId = 0;
    int lineBytes = 0;
    Rectangle aoi{};  ///< The AOI in force when the buffer was last filled or recorded.
};

/// What a ring was built for. It outlasts the ring: the image that the host was last given keeps its size.
struct RingFormat {
    Size size{};  ///< Of every buffer, and so of every image that a grab delivers.
    int channels = 0;
    int depth = 0;        ///< Bits per channel.
    int pitch = 0;        ///< Bytes from the start of one line to the next.
    bool packed = false;  ///< No gap between the lines.
};

/// The SDK buffers of an open camera. It holds them from their allocation to their release, also while
/// the instance has no whole ring: the SDK may have refused to let them go, or a host image lies over them.
/// The camera must still be open when they are released, so that is done by name and not on destruction.
class Ring {
public:
    /// Whether the buffers are all there and queued for the camera.
    bool whole() const { return whole_; }
    const RingFormat& format() const { return format_; }
    int size() const { return static_cast<int>(buffers_.size()); }

    RingBuffer& operator[](int index) { return buffers_[static_cast<std::size_t>(index)]; }
    const RingBuffer& operator[](int index) const { return buffers_[static_cast<std::size_t>(index)]; }

    /// Where a buffer of the whole ring stands, among the first `count`; `count` for one that is not there.
    int IndexOf(const char* address, int count) const;

    /// Whether a whole ring already has buffers of this size and line.
    bool Fits(Size size, int lineBytes) const;

    /// Allocates what the ring lacks of `count` buffers, adds each to the camera's sequence and starts the
    /// image queue. The records grow with each buffer, so that it is the SDK's refusal that ends an absurd
    /// count, and not the machine's memory.
    bool Allocate(CameraHandle camera, int count, Size size, int bitsPerPixel);

    /// After Allocate, makes the ring whole for images of this format.
    void Complete(const RingFormat& format);

    /// The ring stops being whole; its buffers stay where they are.
    void Detach() { whole_ = false; }

    /// Takes the buffers out of the camera's reach. Without buffers there is no queue to exit.
    bool ClearSequence(CameraHandle camera) const;

    /// ClearSequence, then frees every buffer. Buffers that the camera could still write to stay, for a later
    /// attempt.
    bool Free(CameraHandle camera);

    /// Frees every buffer, whether or not the camera lets go of its sequence. A buffer that the SDK refuses
    /// to free is forgotten, not reused. Doing it again does nothing.
    void Release(CameraHandle camera);

private:
    void FreeBuffers(CameraHandle camera);

    std::vector<RingBuffer> buffers_;
    RingFormat format_;
    bool whole_ = false;
};

}  // namespace acq
