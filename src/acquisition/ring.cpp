// The ring of SDK buffers that the camera captures into.
#include "acquisition/ring.h"

#include <algorithm>

#include "acquisition/camera.h"
#include "acquisition/capture.h"
#include "acquisition/geometry.h"
#include "host/lifetime.h"
#include "host/messages.h"
#include "host/numbers.h"

namespace acq {
namespace {

// Rounds up to whole bytes: 8 bits take 1, 10 bits take 2 and 30 bits take 4.
constexpr int BytesFor(int bits) { return (bits + 7) / 8; }

/// The SDK has nothing between 32 and 48 bits.
int BitsPerPixel(const AcqInstance& fginst) {
    const int bits = fginst.channel_count * fginst.bits_per_channel;
    // Three channels of 10 bits make 30, which stays as it is and takes 4 bytes a pixel; three of
    // 12 make 36, which becomes 48 and takes 6.
    return bits > 32 ? 48 : bits;
}

// The length of a line without padding. The product is formed in 64 bits, so that it cannot
// overflow before it is narrowed to int.
int LineBytes(int width, int bitsPerPixel) { return Saturated(std::int64_t{width} * BytesFor(bitsPerPixel)); }

// The traces print with %x, which takes an unsigned int, so a 64-bit address shows only its low
// half.
unsigned TraceAddress(const void* address) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(address));
}

/// A format without scaling is listed with the factor 0.
bool MatchesScaler(const ImageFormatEntry& format, const ScalerRecord& scaler) {
    if (scaler.mode == VX_SCALER_OFF) return format.scalerFactor == 0.0;
    // With the scaler on at factor 1.0 the image is unscaled as well, so an entry listed with 0
    // also matches.
    return format.scalerFactor == scaler.factor || (format.scalerFactor == 0.0 && scaler.factor == 1.0);
}

}  // namespace

int Ring::IndexOf(const char* address, int count) const {
    if (!whole_) return count;
    const auto found = std::find_if(buffers_.begin(), buffers_.end(),
                                    [&](const RingBuffer& buffer) { return buffer.address == address; });
    if (found == buffers_.end()) return count;
    // The ring can hold more records than `count`, because Allocate never removes any. With 5
    // records and a count of 3, a buffer at index 4 answers 3, the same as one that is not there.
    return std::min(static_cast<int>(found - buffers_.begin()), count);
}

bool Ring::Fits(Size size, int lineBytes) const {
    // format_ outlives Detach, so its size means something only while whole_ holds. The line
    // length is the computed one, not the pitch, and so tells apart pixel formats of different
    // byte sizes.
    return whole_ && format_.size.width == size.width && format_.size.height == size.height &&
           buffers_.front().lineBytes == lineBytes;
}

// Serves both a new ring and one whose buffers were kept: a record that already has an address
// skips the allocation and is only put back into the sequence. On failure the records made so far
// remain, for Free or Release to deal with.
bool Ring::Allocate(CameraHandle camera, int count, Size size, int bitsPerPixel) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        if (i == buffers_.size()) buffers_.emplace_back();
        // Taken only after the vector has grown, since growing may move the records.
        RingBuffer& buffer = buffers_[i];
        if (!buffer.address) {
            if (vx_AllocImageMem(camera, size.width, size.height, bitsPerPixel, &buffer.address,
                                 &buffer.memoryId) != RESULT_SUCCESS) {
                DebugTrace("vx_AllocImageMem(%i, %i, %i, %i, 0x%x, 0x%x) FAILED!\n", camera, size.width,
                           size.height, bitsPerPixel, TraceAddress(&buffer.address),
                           TraceAddress(&buffer.memoryId));
                buffer.address = nullptr;  // It keeps its place, so that the sequence is still cleared.
                return false;
            }
            buffer.lineBytes = LineBytes(size.width, bitsPerPixel);
        }
        if (vx_AddToSequence(camera, buffer.address, buffer.memoryId) != RESULT_SUCCESS) {
            DebugTrace("vx_AddToSequence(%i, 0x%x, %i) FAILED!\n", camera, TraceAddress(buffer.address),
                       buffer.memoryId);
            return false;
        }
    }
    // The queue starts once the whole sequence stands; ClearSequence undoes the two in the
    // opposite order.
    return vx_InitImageQueue(camera) == RESULT_SUCCESS;
}

void Ring::Complete(const RingFormat& format) {
    format_ = format;
    whole_ = true;
}

bool Ring::ClearSequence(CameraHandle camera) const {
    if (buffers_.empty()) return true;
    // The result is ignored: only whether the sequence was cleared decides if the buffers may be
    // freed.
    vx_ExitImageQueue(camera);
    return vx_ClearSequence(camera) == RESULT_SUCCESS;
}

bool Ring::Free(CameraHandle camera) {
    if (!ClearSequence(camera)) return false;
    FreeBuffers(camera);
    return true;
}

void Ring::Release(CameraHandle camera) {
    whole_ = false;
    // Unlike in Free, a refusal does not keep the buffers. A second call finds no records and so
    // makes no SDK call.
    static_cast<void>(ClearSequence(camera));
    FreeBuffers(camera);
}

void Ring::FreeBuffers(CameraHandle camera) {
    for (const RingBuffer& buffer : buffers_) {
        if (buffer.address && vx_FreeImageMem(camera, buffer.address, buffer.memoryId) != RESULT_SUCCESS) {
            DebugTrace("vx_FreeImageMem(%i, 0x%x, %i) FAILED!\n", camera, TraceAddress(buffer.address),
                       buffer.memoryId);
        }
    }
    buffers_.clear();
}

RingOutcome BuildRing(Camera camera, Size size) {
    InstanceInfo& currInst = camera.currInst;
    Ring& ring = currInst.ring;
    const int bitsPerPixel = BitsPerPixel(camera.fginst);
    const int lineBytes = LineBytes(size.width, bitsPerPixel);
    // Has to be decided before Detach, because Fits answers false for a ring that is not whole,
    // and buffers under host images would then be freed.
    const bool keepBuffers = currInst.volatileMode && ring.Fits(size, lineBytes);

    // Declared before `undo`, so that on a failure the ring is dropped first and the pause ends
    // afterwards.
    const AcquisitionPause pause(camera);
    ring.Detach();
    // Kept buffers only leave the sequence, and Allocate adds them again. If this step fails the
    // ring is already detached, and its buffers stay on record for a later attempt.
    if (!(keepBuffers ? ring.ClearSequence(camera.handle) : ring.Free(camera.handle)))
        return RingOutcome::NotAllocated;

    // From here on every early return drops the half-built ring, until Dismiss.
    ScopeExit undo([&] { DropRing(camera); });
    if (!ring.Allocate(camera.handle, currInst.numInstBuffers, size, bitsPerPixel))
        return RingOutcome::NotAllocated;
    const auto pitch = camera.Recorded(camera.Ask(vx_GetImageMemPitch));
    // A pitch shorter than a line cannot be right. For lines of 1280 bytes, a pitch of 1280 is
    // packed, 1344 is padded and 1024 is refused.
    if (!pitch || *pitch < lineBytes) return RingOutcome::PitchUnknown;
    ring.Complete({.size = size,
                   .channels = camera.fginst.channel_count,
                   .depth = camera.fginst.bits_per_channel,
                   .pitch = *pitch,
                   .packed = *pitch == lineBytes});
    currInst.lastBuffer = 0;
    // Has to follow Complete, as SetBufferAoi ignores a ring that is not whole.
    SetAllBufferAois(currInst);
    undo.Dismiss();

    // A host image can only lie over packed lines of one channel.
    if (!ring.format().packed || ring.format().channels != 1) LeaveVolatileMode(camera);
    return RingOutcome::Built;
}

HostCode ReallocImageBuffers(Camera camera) {
    // Begins before the size is read, so that one pause spans both the reading and the rebuilding.
    const AcquisitionPause pause(camera);
    const auto size = DeliveredSize(camera);
    if (!size) {
        // Without a known size the old ring can no longer be trusted to match the images.
        DropRing(camera);
        return ACQ_ERR_SDK_CALL;
    }
    return ReallocImageBuffers(camera, *size);
}

HostCode ReallocImageBuffers(Camera camera, Size size) {
    if (BuildRing(camera, size) != RingOutcome::Built) return ACQ_ERR_SDK_CALL;
    // The answer is ignored: a size that matches no predefined format is no failure.
    GetImageFormatName(camera, camera.currInst.imageFormatName);
    ResetTransferInfo(camera.currInst);
    return ACQ_OK;
}

/// In volatile mode the buffers stay: host images may still lie over them. The next build or the release
/// frees them.
void DropRing(Camera camera) {
    Ring& ring = camera.currInst.ring;
    ring.Detach();
    // If the SDK keeps the sequence, the buffers stay on record, and the next BuildRing or
    // ReleaseRing tries again.
    if (!camera.currInst.volatileMode) ring.Free(camera.handle);
}

void ReleaseRing(Camera camera) { camera.currInst.ring.Release(camera.handle); }

void EnterVolatileMode(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (currInst.volatileMode) return;
    currInst.volatileMode = true;
    camera.fginst.copy_flag = 0;
    camera.fginst.copy_arg = nullptr;
}

void LeaveVolatileMode(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (!currInst.volatileMode) return;
    currInst.volatileMode = false;
    camera.fginst.copy_flag = 1;
}

int RingIndexOf(const InstanceInfo& currInst, const char* buffer) {
    return currInst.ring.IndexOf(buffer, currInst.numInstBuffers);
}

void SetBufferAoi(InstanceInfo& currInst, int index) {
    Ring& ring = currInst.ring;
    // Callers rely on this check: UpdateBufferAois passes -1 when the SDK reports no active
    // buffer.
    if (!ring.whole() || index < 0 || index >= ring.size()) return;
    ring[index].aoi = {currInst.aoiX, currInst.aoiY, currInst.aoiWidth, currInst.aoiHeight};
}

void SetAllBufferAois(InstanceInfo& currInst) {
    for (int index = 0; index < currInst.numInstBuffers; ++index) SetBufferAoi(currInst, index);
}

Status UpdateBufferAois(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    int number = 0;
    char* address = nullptr;
    if (const Status status = vx_GetActSeqBuf(camera.handle, &number, &address)) return status;
    const int active = std::max(number, 0) - 1;  // The SDK counts from 1.

    const auto captureNotBegun = [&] {
        // A question that fails counts as begun, so the active buffer then keeps its old AOI.
        const auto started = camera.Ask(vx_HasVideoStarted);
        return started && *started == 0;
    };
    // The active buffer takes the new AOI if nothing is being captured into it yet. The SDK is
    // asked only while an acquisition is pending.
    if (!currInst.acquisition.IsPending() || captureNotBegun()) SetBufferAoi(currInst, active);

    // The buffers after the one last delivered, up to the active one, were filled with the old AOI.
    const int last = currInst.lastBuffer;
    for (int i = 0; i < currInst.numInstBuffers; ++i) {
        // The second case is the wrap past the end. Of 5 buffers, last 1 and active 3 leave 2 and
        // 3 as filled; last 3 and active 0 leave 4 and 0. If both are equal, none counts as filled
        // and all take the new AOI.
        const bool filled = last <= active ? last < i && i <= active : last < i || i <= active;
        if (!filled) SetBufferAoi(currInst, i);
    }
    return RESULT_SUCCESS;
}

void ResetTransferInfo(InstanceInfo& currInst) {
    currInst.transferBuffers = 0;
    currInst.transferBuffersInUse = 0;
}

Reply<ImageFormatList> ReadImageFormats(Device device, int count) {
    // Checked before the count sizes the list.
    if (!Fits(count)) return {.status = RESULT_FAILURE};
    ImageFormatList list(count);
    list.head()->entrySize = kSizeOf<ImageFormatEntry>;
    list.head()->count = count;
    const Status status = device.Send(ImageFormat::GetList, list.head(), list.byteSize());
    if (status != RESULT_SUCCESS) return {.status = status};
    return {.value = std::move(list)};
}

bool GetImageFormatName(Camera camera, std::span<char> name) {
    const int binning = vx_SetBinning(camera.handle, VX_GET_CURRENT);
    const int subsampling = vx_SetSubSampling(camera.handle, VX_GET_CURRENT);
    const auto scaler = camera.Ask(vx_GetSensorScalerInfo);
    const auto count = camera.Read(ImageFormat::GetCount);
    // Returns before `name` is touched, so the caller's text survives.
    if (!count) return false;

    const auto formats = ReadImageFormats(camera, *count);
    for (const ImageFormatEntry& format : formats->entries()) {
        // The size alone is not enough, since binning, subsampling or scaling can each lead to the
        // same width and height. The first entry that agrees in everything wins.
        if (format.width == GetWidth(camera.currInst) && format.height == GetHeight(camera.currInst) &&
            format.binning == binning && format.subsampling == subsampling &&
            MatchesScaler(format, scaler ? *scaler : ScalerRecord{})) {
            StoreText(name, TextOf(format.name));
            return true;
        }
    }
    // Overwrites the name of an earlier format, which would otherwise seem to be still in force.
    StoreText(name, kUndefinedFormat);
    return false;
}

}  // namespace acq
