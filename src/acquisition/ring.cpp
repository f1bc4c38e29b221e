// The ring of SDK buffers that the camera captures into.
#include "acquisition/ring.h"

#include <algorithm>

#include "acquisition/capture.h"
#include "acquisition/geometry.h"
#include "host/lifetime.h"
#include "host/messages.h"
#include "host/numbers.h"

namespace acq {
namespace {

constexpr int BytesFor(int bits) { return (bits + 7) / 8; }

/// The SDK has nothing between 32 and 48 bits.
int BitsPerPixel(const AcqInstance& fginst) {
    const int bits = fginst.channel_count * fginst.bits_per_channel;
    return bits > 32 ? 48 : bits;
}

int LineBytes(int width, int bitsPerPixel) { return Saturated(std::int64_t{width} * BytesFor(bitsPerPixel)); }

unsigned TraceAddress(const void* address) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(address));
}

/// Fills the board's ring, allocating the buffers that it lacks. The arrays grow with each buffer, so that
/// it is the SDK's refusal that ends an absurd count, and not the machine's memory.
bool AllocImageBuffers(Camera camera, int width, int height, int bitsPerPixel) {
    BoardInfo& board = camera.board;
    for (std::size_t i = 0; i < static_cast<std::size_t>(camera.currInst.numInstBuffers); ++i) {
        if (i == board.ringBuffers.size()) {
            board.ringMemIds.resize(i + 1);
            board.ringBuffers.resize(i + 1);
        }
        char*& buffer = board.ringBuffers[i];
        int& id = board.ringMemIds[i];
        if (!buffer &&
            vx_AllocImageMem(camera.handle, width, height, bitsPerPixel, &buffer, &id) != RESULT_SUCCESS) {
            DebugTrace("vx_AllocImageMem(%i, %i, %i, %i, 0x%x, 0x%x) FAILED!\n", camera.handle, width, height,
                       bitsPerPixel, TraceAddress(&buffer), TraceAddress(&id));
            buffer = nullptr;
            return false;
        }
        if (vx_AddToSequence(camera.handle, buffer, id) != RESULT_SUCCESS) {
            DebugTrace("vx_AddToSequence(%i, 0x%x, %i) FAILED!\n", camera.handle, TraceAddress(buffer), id);
            return false;
        }
    }
    return vx_InitImageQueue(camera.handle) == RESULT_SUCCESS;
}

/// Takes the board's buffers out of the camera's reach. A half-built ring has no queue to exit.
bool ClearSequence(Camera camera) {
    if (camera.board.ringBuffers.empty()) return true;
    vx_ExitImageQueue(camera.handle);
    return vx_ClearSequence(camera.handle) == RESULT_SUCCESS;
}

void FreeBoardBuffers(Camera camera) {
    BoardInfo& board = camera.board;
    for (std::size_t i = 0; i < board.ringBuffers.size(); ++i) {
        char* const buffer = board.ringBuffers[i];
        const int id = board.ringMemIds[i];
        if (buffer && vx_FreeImageMem(camera.handle, buffer, id) != RESULT_SUCCESS) {
            DebugTrace("vx_FreeImageMem(%i, 0x%x, %i) FAILED!\n", camera.handle, TraceAddress(buffer), id);
        }
    }
    board.ringBuffers.clear();
    board.ringMemIds.clear();
}

/// Buffers that the camera could still write to stay with the board, for a later attempt.
bool FreeImageBuffers(Camera camera) {
    if (!ClearSequence(camera)) return false;
    FreeBoardBuffers(camera);
    return true;
}

std::int64_t RingBytes(Camera camera) {
    return std::int64_t{BytesFor(camera.fginst.bits_per_channel)} * camera.fginst.channel_count *
           camera.currInst.width * camera.currInst.height;
}

void JoinRing(Camera camera, Size size, int lineBytes, int pitch) {
    InstanceInfo& currInst = camera.currInst;
    const auto count = static_cast<std::size_t>(currInst.numInstBuffers) + currInst.extraBuffers;
    for (auto* records :
         {&currInst.bufferAoiWidth, &currInst.bufferAoiHeight, &currInst.bufferAoiX, &currInst.bufferAoiY}) {
        records->resize(count);
    }
    currInst.bufferLineBytes.assign(count, lineBytes);
    currInst.bufferMemId = camera.board.ringMemIds;
    currInst.InstFrameBuffer = camera.board.ringBuffers;  // From here on the instance has a ring.

    currInst.width = size.width;
    currInst.height = size.height;
    currInst.noPadding = pitch == lineBytes;
    currInst.pitch = currInst.noPadding ? kPackedPitch : pitch;
    currInst.lastBuffer = 0;
    SetAllBufferAois(currInst);
    camera.board.ringBytes = RingBytes(camera);
    ++camera.board.ringUsers;
}

/// Afterwards every buffer belongs to the board alone.
void LeaveRing(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (currInst.ownRing) {
        camera.board.ringBuffers.swap(currInst.InstFrameBuffer);
        camera.board.ringMemIds.swap(currInst.bufferMemId);
    } else if (HasRing(currInst)) {
        --camera.board.ringUsers;
    }
    currInst.ownRing = false;
    currInst.InstFrameBuffer.clear();
    currInst.bufferMemId.clear();
    camera.board.ringBytes = 0;
}

bool RingFits(const InstanceInfo& currInst, Size size, int lineBytes) {
    return HasRing(currInst) && currInst.width == size.width && currInst.height == size.height &&
           currInst.bufferLineBytes.front() == lineBytes;
}

/// A format without scaling is listed with the factor 0.
bool MatchesScaler(const ImageFormatEntry& format, const ScalerRecord& scaler) {
    if (scaler.mode == VX_SCALER_OFF) return format.scalerFactor == 0.0;
    return format.scalerFactor == scaler.factor || (format.scalerFactor == 0.0 && scaler.factor == 1.0);
}

}  // namespace

int RingIndexOf(const InstanceInfo& currInst, const char* buffer) {
    const auto& ring = currInst.InstFrameBuffer;
    const auto found = std::find(ring.begin(), ring.end(), buffer);
    if (found == ring.end()) return currInst.numInstBuffers;
    return std::min(static_cast<int>(found - ring.begin()), currInst.numInstBuffers);
}

RingOutcome BuildRing(Camera camera, Size size) {
    InstanceInfo& currInst = camera.currInst;
    const int bitsPerPixel = BitsPerPixel(camera.fginst);
    const int lineBytes = LineBytes(size.width, bitsPerPixel);
    const bool keepBuffers = currInst.volatileMode && RingFits(currInst, size, lineBytes);

    const AcquisitionPause pause(camera);
    LeaveRing(camera);
    if (!(keepBuffers ? ClearSequence(camera) : FreeImageBuffers(camera))) return RingOutcome::NotAllocated;

    ScopeExit undo([&] { DropRing(camera); });
    if (!AllocImageBuffers(camera, size.width, size.height, bitsPerPixel)) return RingOutcome::NotAllocated;
    const auto pitch = camera.Recorded(camera.Ask(vx_GetImageMemPitch));
    if (!pitch || *pitch < lineBytes) return RingOutcome::PitchUnknown;
    JoinRing(camera, size, lineBytes, *pitch);
    undo.Dismiss();

    // A host image can only lie over packed lines of one channel.
    if (!currInst.noPadding || camera.fginst.channel_count != 1) LeaveVolatileMode(camera);
    return RingOutcome::Built;
}

HostCode ReallocImageBuffers(Camera camera) {
    const AcquisitionPause pause(camera);
    const auto size = DeliveredSize(camera);
    if (!size) {
        DropRing(camera);
        return ACQ_ERR_SDK_CALL;
    }
    return ReallocImageBuffers(camera, *size);
}

HostCode ReallocImageBuffers(Camera camera, Size size) {
    if (BuildRing(camera, size) != RingOutcome::Built) return ACQ_ERR_SDK_CALL;
    GetImageFormatName(camera, camera.currInst.imageFormatName);
    ResetTransferInfo(camera.currInst);
    return ACQ_OK;
}

void DropRing(Camera camera) {
    LeaveRing(camera);
    if (!camera.currInst.volatileMode) FreeImageBuffers(camera);
}

void ReleaseRing(Camera camera) {
    LeaveRing(camera);
    ClearSequence(camera);
    FreeBoardBuffers(camera);
}

void EnterVolatileMode(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (currInst.volatileMode) return;
    if (camera.board.ringUsers == 1) {
        camera.board.ringBuffers.clear();
        camera.board.ringMemIds.clear();
        camera.board.ringBytes = 0;
        camera.board.ringUsers = 0;
        currInst.ownRing = true;
    }
    currInst.volatileMode = true;
    camera.fginst.copy_flag = 0;
    camera.fginst.copy_arg = nullptr;
}

void LeaveVolatileMode(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    if (!currInst.volatileMode) return;
    if (currInst.ownRing) {
        camera.board.ringMemIds = currInst.bufferMemId;
        camera.board.ringBuffers = currInst.InstFrameBuffer;
        camera.board.ringBytes = RingBytes(camera);
        camera.board.ringUsers = 1;
        currInst.ownRing = false;
    }
    currInst.volatileMode = false;
    camera.fginst.copy_flag = 1;
}

void SetBufferAoi(InstanceInfo& currInst, int index) {
    if (!HasRing(currInst) || index < 0 || index >= std::ssize(currInst.bufferLineBytes)) return;
    currInst.bufferAoiWidth[index] = currInst.aoiWidth;
    currInst.bufferAoiHeight[index] = currInst.aoiHeight;
    currInst.bufferAoiX[index] = currInst.aoiX;
    currInst.bufferAoiY[index] = currInst.aoiY;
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
        const auto started = camera.Ask(vx_HasVideoStarted);
        return started && *started == 0;
    };
    if (!currInst.acquisition.IsPending() || captureNotBegun()) SetBufferAoi(currInst, active);

    // The buffers after the one last delivered, up to the active one, were filled with the old AOI.
    const int last = currInst.lastBuffer;
    for (int i = 0; i < currInst.numInstBuffers; ++i) {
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
    if (!count) return false;

    const auto formats = ReadImageFormats(camera, *count);
    for (const ImageFormatEntry& format : formats->entries()) {
        if (format.width == camera.currInst.width && format.height == camera.currInst.height &&
            format.binning == binning && format.subsampling == subsampling &&
            MatchesScaler(format, scaler ? *scaler : ScalerRecord{})) {
            StoreText(name, TextOf(format.name));
            return true;
        }
    }
    StoreText(name, kUndefinedFormat);
    return false;
}

}  // namespace acq
