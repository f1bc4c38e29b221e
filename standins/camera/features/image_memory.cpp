// Allocating, filling, queueing and locking image buffers.
#include "camera/features/image_memory.h"

#include <utility>

#include "camera/features/capture.h"

namespace sim {
namespace {

constexpr Range<int> kSides{1, 1 << 16, 1};
constexpr Range<int> kBitsPerPixel{1, 64, 1};
constexpr int kShortImageInfoSize = 80;

/// Stands out in an image that was read with the wrong pitch.
constexpr char kPaddingByte = '\xee';

const Fitted<ImageMemory> fitted;

}  // namespace

ImageMemory::ImageMemory(Camera& owner) : Feature(owner) {
    Trait("line_padding", linePadding_);
    Trait("memory_budget", budget_);
    Trait("max_buffers", maxBuffers_);
    Setting("foreign_buffer", handOutForeign_);
    Reading("waiters", [this] { return waiters_; });
    Reading("sequence_length", [this] { return sequence_.size(); });
    Reading("queued_images", [this] { return queue_.size(); });

    LeavesSettingsAlone();
    DeclareBuffers();
    DeclareSequence();
}

void ImageMemory::DeclareBuffers() {
    On(entry::vx_AllocImageMem, [this](int width, int height, int bitsPerPixel, char** bytes, int* id) {
        return Add({width, height}, bitsPerPixel, nullptr, bytes, id);
    });
    On(entry::vx_SetAllocatedImageMem, [this](int width, int height, int bitsPerPixel, char* bytes, int* id) {
        // This call has no output for the address, so Add writes it back into the lambda's own
        // copy of the pointer.
        return bytes ? Add({width, height}, bitsPerPixel, bytes, &bytes, id) : RESULT_INVALID_PARAMETER;
    });
    On(entry::vx_FreeImageMem, [this](char* bytes, int id) { return Free(bytes, id); });
    On(entry::vx_GetImageInfo,
       [this](int id, ImageInfoRecord* record, int size) { return ReportImageInfo(id, record, size); });
    On(entry::vx_GetImageMemPitch, [this](int* pitch) {
        // Without a sequence the newest buffer counts: IDs only grow, so it is the last one in the
        // map.
        if (buffers_.empty()) return RESULT_INVALID_PARAMETER;
        *pitch = (HasSequence() ? *sequence_.front() : buffers_.rbegin()->second).canvas.pitch;
        return RESULT_SUCCESS;
    });
    On(entry::vx_GetActiveImageMem, [this](char** bytes, int* id) {
        if (!HasSequence()) return RESULT_INVALID_PARAMETER;
        // Before the first frame there is no active buffer, and the first of the sequence stands
        // in for it.
        HandOut(active_ ? *active_ : *sequence_.front(), bytes, id);
        return RESULT_SUCCESS;
    });
}

void ImageMemory::DeclareSequence() {
    // Find gives null for an unknown buffer, which Append counts as a mistake and refuses.
    On(entry::vx_AddToSequence, [this](char* bytes, int id) { return Append(Find(bytes, id)); });
    On(entry::vx_ClearSequence, [this] {
        ClearSequence();
        return RESULT_SUCCESS;
    });
    On(entry::vx_GetActSeqBuf, [this](int* number, char** bytes, char** previous) {
        if (!HasSequence()) return RESULT_INVALID_PARAMETER;
        // next_ can equal the length of the sequence. After the last of three buffers was filled
        // it is 3, which gives index 0 and thus number 1.
        const std::size_t index = next_ % sequence_.size();
        *number = static_cast<int>(index) + 1;
        if (bytes) *bytes = sequence_[index]->canvas.bytes;
        if (previous) *previous = active_ ? active_->canvas.bytes : nullptr;
        return RESULT_SUCCESS;
    });
    On(entry::vx_UnlockSeqBuf, [this](int number, char* bytes) { return Unlock(number, bytes); });
    On(entry::vx_InitImageQueue,
       [this](int mode) { return mode == 0 ? RestartQueue(true) : RESULT_INVALID_PARAMETER; });
    On(entry::vx_ExitImageQueue, [this] { return RestartQueue(false); });
    On(entry::vx_WaitForNextImage,
       [this](int timeout, char** bytes, int* id) { return WaitForImage(timeout, bytes, id); });
}

// Takes the caller's memory when given is set and allocates otherwise. The outputs are written
// only on success.
Status ImageMemory::Add(Size size, int bitsPerPixel, char* given, char** bytes, int* id) {
    if (!Allows(kSides, size.width) || !Allows(kSides, size.height) || !Allows(kBitsPerPixel, bitsPerPixel)) {
        return RESULT_INVALID_PARAMETER;
    }
    if (std::ssize(buffers_) >= maxBuffers_) return RESULT_FAILURE;

    // Rounds up to whole bytes: 8 bits take 1 byte, 10 or 12 bits take 2, and 24 bits take 3.
    const int bytesPerPixel = (bitsPerPixel + 7) / 8;
    // The caller's memory has no room for padding that the caller does not know of. A negative
    // setting counts as none.
    const int padding = given ? 0 : std::max(linePadding_, 0);
    // lastId_ itself advances only on success, so a failed allocation uses up no ID.
    Buffer buffer{lastId_ + 1, {given, size, bytesPerPixel, size.width * bytesPerPixel + padding}};
    if (!given) {
        buffer.block = Allocate(buffer);
        if (!buffer.block) return RESULT_FAILURE;
        buffer.canvas.bytes = buffer.block.get();
        // Only the camera's own blocks count against the budget. Free must subtract under the same
        // condition.
        allocated_ += buffer.byteCount();
    }
    *bytes = buffer.canvas.bytes;
    *id = ++lastId_;
    // Map entries keep their address while others come and go. That is why sequence_, queue_ and
    // active_ can hold plain pointers to them.
    buffers_.emplace(lastId_, std::move(buffer));
    return RESULT_SUCCESS;
}

std::unique_ptr<char, ImageMemory::FreeBlock> ImageMemory::Allocate(const Buffer& buffer) const {
    const Canvas& canvas = buffer.canvas;
    // Needs 64 bits: 65536 lines of 65536 pixels at 8 bytes each come to 2^35 bytes, more than an
    // int holds.
    if (std::int64_t{canvas.pitch} * canvas.size.height > budget_ - allocated_) return nullptr;
    // calloc makes the pixels start at zero, and the block must be released with free, as
    // FreeBlock does.
    std::unique_ptr<char, FreeBlock> block(static_cast<char*>(std::calloc(buffer.byteCount(), 1)));
    if (!block) return nullptr;

    // Pages that were never written all share one page of zeros, which would flatter a benchmark.
    const int kept = camera.instant ? 0 : canvas.size.width * canvas.bytesPerPixel;
    // Fills each line from kept up to the pitch. With 300 bytes of pixels and a pitch of 304, that
    // is bytes 300 to 303. In instant mode kept is 0 and the whole line is filled.
    for (std::size_t line = 0; line < buffer.byteCount(); line += canvas.pitch) {
        std::fill_n(block.get() + line + kept, canvas.pitch - kept, kPaddingByte);
    }
    return block;
}

// ID and address must belong together; either alone is not enough.
ImageMemory::Buffer* ImageMemory::Find(const char* bytes, int id) {
    const auto found = buffers_.find(id);
    return found != buffers_.end() && found->second.canvas.bytes == bytes ? &found->second : nullptr;
}

Status ImageMemory::Free(char* bytes, int id) {
    Buffer* buffer = Find(bytes, id);
    if (!buffer) return Unknown();
    // Freeing during a capture is counted but still carried out.
    if (camera.Get<Capture>().armed()) ++mistakes_.freesUnderCapture;
    // Every pointer to the buffer has to go before the map entry is erased. next_ may then lie
    // past the end of the sequence, which is why its readers take it modulo the length.
    std::erase(sequence_, buffer);
    std::erase(queue_, buffer);
    if (active_ == buffer) active_ = nullptr;
    if (buffer->block) allocated_ -= buffer->byteCount();
    buffers_.erase(id);
    return RESULT_SUCCESS;
}

Status ImageMemory::ReportImageInfo(int id, ImageInfoRecord* record, int size) {
    const auto found = buffers_.find(id);
    if (found == buffers_.end()) return Unknown();
    if (size != sizeof(ImageInfoRecord) && size != kShortImageInfoSize) return RESULT_INVALID_PARAMETER;
    const Frame& frame = found->second.frame;
    const auto inUse = std::count_if(sequence_.begin(), sequence_.end(),
                                     [](const Buffer* buffer) { return buffer->locked || buffer->queued; });
    const ImageInfoRecord info{.deviceTimestamp = frame.deviceTimestamp,
                               .time = frame.time,
                               .frameNumber = frame.number,
                               .buffers = static_cast<int>(sequence_.size()),
                               .buffersInUse = static_cast<int>(inUse)};
    // With the short size only the first 80 bytes are copied, so nothing is written past the end
    // of the caller's smaller record.
    std::memcpy(record, &info, size);
    return RESULT_SUCCESS;
}

Status ImageMemory::Append(Buffer* buffer) {
    if (!buffer) return Unknown();
    const bool listed = std::find(sequence_.begin(), sequence_.end(), buffer) != sequence_.end();
    if (listed) return RESULT_INVALID_PARAMETER;
    sequence_.push_back(buffer);
    // Room for each buffer once, so that queueing a frame does not normally have to allocate.
    queue_.reserve(sequence_.size());
    return RESULT_SUCCESS;
}

void ImageMemory::ClearSequence() {
    ++clearedSequences_;
    // Must come before the sequence is emptied, because RestartQueue finds the queued flags
    // through it. Passing queueOn_ keeps the queue on or off as it was.
    RestartQueue(queueOn_);
    // The buffers outlive the sequence and can be added to a new one, where an old lock would keep
    // frames out.
    for (Buffer* buffer : sequence_) buffer->locked = false;
    sequence_.clear();
    next_ = 0;
    active_ = nullptr;
}

/// The buffers of the sequence are numbered from 1.
Status ImageMemory::Unlock(int number, const char* bytes) {
    if (number < 1 || number > std::ssize(sequence_) || sequence_[number - 1]->canvas.bytes != bytes) {
        return Unknown();
    }
    sequence_[number - 1]->locked = false;
    return RESULT_SUCCESS;
}

/// Drops the images that nobody has fetched. A buffer that a wait has locked stays locked.
Status ImageMemory::RestartQueue(bool on) {
    for (Buffer* buffer : sequence_) buffer->queued = false;
    queue_.clear();
    queueOn_ = on;
    return RESULT_SUCCESS;
}

// Tries each buffer once, starting after the one filled last, and passes over those that are
// locked or queued. With three buffers, next_ at 3 and the first one locked, the second is filled
// and next_ becomes 2. On an error next_ and active_ stay as they were.
std::optional<CaptureError> ImageMemory::Fill(const Frame& frame) {
    if (!HasSequence()) return VX_CAP_STATUS_API_NO_DEST_MEM;
    for (std::size_t step = 0; step < sequence_.size(); ++step) {
        const std::size_t index = (next_ + step) % sequence_.size();
        Buffer& buffer = *sequence_[index];
        if (buffer.locked || buffer.queued) continue;
        // Instant mode draws no pixels; the buffer still gets its frame data and its turn.
        if (!camera.instant && !camera.Get<Imager>().Draw(buffer.canvas)) {
            return VX_CAP_STATUS_API_CONVERSION_FAILED;
        }
        buffer.frame = frame;
        active_ = &buffer;
        next_ = index + 1;
        return std::nullopt;
    }
    return VX_CAP_STATUS_API_IMAGE_LOCKED;
}

std::optional<CaptureError> ImageMemory::Receive(const Frame& frame) {
    const auto error = Fill(frame);
    // After a successful Fill, active_ is the buffer that has just been filled. The queued flag
    // keeps later frames out of it until it is fetched and unlocked.
    if (!error && queueOn_) {
        queue_.push_back(active_);
        active_->queued = true;
    }
    return error;
}

void ImageMemory::QueueError() {
    // Errors in a row make one entry, so they fail a single wait. With the queue off, no wait is
    // told of them.
    if (queueOn_ && (queue_.empty() || queue_.back())) queue_.push_back(nullptr);
}

Status ImageMemory::WaitForImage(int timeout, char** bytes, int* id) {
    // In instant mode the wait itself asks for the frame that it is going to fetch.
    if (camera.instant && queue_.empty()) camera.Get<Capture>().Complete(1);

    ++waiters_;
    camera.Wait(std::chrono::milliseconds(timeout), [this] { return !queue_.empty() || !camera.handle(); });
    --waiters_;
    // The wait also ends when the handle goes away. This is checked before the queue, since OnExit
    // empties it and the wait would otherwise look timed out.
    if (!camera.handle()) return RESULT_INVALID_HANDLE;
    if (queue_.empty()) return RESULT_TIMED_OUT;

    Buffer* buffer = queue_.front();
    // The entry is removed before it is looked at, so an error is reported once and the next wait
    // goes on to the images behind it.
    queue_.erase(queue_.begin());
    if (!buffer) return RESULT_CAPTURE_ERROR;
    buffer->queued = false;
    // The lock takes over from the queued flag and holds until the caller unlocks the buffer. When
    // a foreign buffer went out, the real one stays unlocked, as the caller never learned its
    // address.
    buffer->locked = HandOut(*buffer, bytes, id);
    return RESULT_SUCCESS;
}

/// False when a foreign buffer went out in its place.
bool ImageMemory::HandOut(const Buffer& buffer, char** bytes, int* id) {
    // The setting works for one call and then resets itself. The foreign buffer gets a fresh ID
    // that is not in buffers_, so Find and LastImage do not know it.
    const bool foreign = std::exchange(handOutForeign_, false);
    if (foreign) foreign_.resize(buffer.byteCount());
    *bytes = foreign ? foreign_.data() : buffer.canvas.bytes;
    *id = handedOutId_ = foreign ? ++lastId_ : buffer.id;
    return !foreign;
}

/// The call named a buffer that the SDK freed or never gave out. A real SDK may have given that memory to
/// somebody else by now.
Status ImageMemory::Unknown() {
    ++mistakes_.unknownBuffers;
    return RESULT_INVALID_PARAMETER;
}

// Empty when nothing was handed out yet, when the buffer was freed since, or when it was a foreign
// one. IDs start at 1, so the initial 0 matches none.
Bytes ImageMemory::LastImage() const {
    const auto found = buffers_.find(handedOutId_);
    if (found == buffers_.end()) return {};
    const Buffer& buffer = found->second;
    return Bytes(buffer.canvas.bytes, buffer.canvas.bytes + buffer.byteCount());
}

// The buffers are counted before they go, and the sequence is cleared while its pointers are still
// valid. lastId_ carries on, so an ID from before the exit does not match a later buffer.
void ImageMemory::OnExit() {
    mistakes_.buffersLeftAtExit += static_cast<int>(buffers_.size());
    queueOn_ = false;
    ClearSequence();
    buffers_.clear();
    allocated_ = 0;
}

// Adds to the totals instead of setting them, so that several contributions can be summed.
void ImageMemory::Account(Resources& resources) const {
    resources.buffers += static_cast<int>(buffers_.size());
    for (const Buffer* buffer : sequence_) resources.lockedBuffers += buffer->locked;
    resources.buffersLeftAtExit += mistakes_.buffersLeftAtExit;
    resources.unknownBuffers += mistakes_.unknownBuffers;
    resources.freesUnderCapture += mistakes_.freesUnderCapture;
}

}  // namespace sim
