// The image buffers in the host's memory: the sequence that frames fill in turn, and the queue in which
// filled buffers wait to be fetched.
#pragma once

#include <cstdlib>
#include <map>

#include "camera/features/imager.h"

namespace sim {

class ImageMemory : public Feature {
public:
    explicit ImageMemory(Camera& owner);

    bool HasSequence() const { return !sequence_.empty(); }
    bool HasQueuedImage() const { return !queue_.empty(); }

    /// Puts a frame into the next free buffer of the sequence, and queues that.
    std::optional<CaptureError> Receive(const Frame& frame);

    /// The same without the queue: vx_GetActiveImageMem tells where it went.
    std::optional<CaptureError> Fill(const Frame& frame);

    /// How often the sequence was cleared. An image on its way into the buffers of one is lost.
    std::uint64_t clearedSequences() const { return clearedSequences_; }

    /// Makes a wait answer RESULT_CAPTURE_ERROR, after the images that are already queued.
    void QueueError();

    Bytes LastImage() const;

    void OnExit() override;
    void Account(Resources& resources) const override;

private:
    struct FreeBlock {
        void operator()(char* block) const { std::free(block); }
    };

    struct Buffer {
        std::size_t byteCount() const { return static_cast<std::size_t>(canvas.pitch) * canvas.size.height; }

        int id;
        Canvas canvas;
        std::unique_ptr<char, FreeBlock> block;  // Null when the memory is the caller's.
        Frame frame{};
        bool queued = false;
        bool locked = false;
    };

    void DeclareBuffers();
    void DeclareSequence();

    Status Add(Size size, int bitsPerPixel, char* given, char** bytes, int* id);
    std::unique_ptr<char, FreeBlock> Allocate(const Buffer& buffer) const;
    Status Free(char* bytes, int id);
    Buffer* Find(const char* bytes, int id);
    Status ReportImageInfo(int id, ImageInfoRecord* record, int size);
    Status Append(Buffer* buffer);
    void ClearSequence();
    Status Unlock(int number, const char* bytes);
    Status RestartQueue(bool on);
    Status WaitForImage(int timeout, char** bytes, int* id);
    bool HandOut(const Buffer& buffer, char** bytes, int* id);
    Status Unknown();

    int linePadding_ = 0;
    std::int64_t budget_ = std::int64_t{1} << 30;
    int maxBuffers_ = 2048;
    bool handOutForeign_ = false;
    int waiters_ = 0;

    std::map<int, Buffer> buffers_;
    int lastId_ = 0;
    std::int64_t allocated_ = 0;
    std::vector<Buffer*> sequence_;
    std::uint64_t clearedSequences_ = 0;
    std::size_t next_ = 0;
    Buffer* active_ = nullptr;    // Filled last.
    std::vector<Buffer*> queue_;  // Null stands for a capture error.
    bool queueOn_ = false;
    int handedOutId_ = 0;
    std::vector<char> foreign_;
    Resources mistakes_;
};

}  // namespace sim
