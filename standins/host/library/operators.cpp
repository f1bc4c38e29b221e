// Operators and what they own: images and temporary memory. Also the global switch that goes with images.
#include <cstring>

#include "standins/host/library/internal.h"

namespace corvax {
namespace {

// Carries out the host's calls for images and temporary memory on the Operator that a proc_id
// points to. Within an operator, Restart frees the temporaries but keeps the image blocks, which
// NewPixels then hands out again in the same order. The counters here are shared by all operators,
// which add to them as they allocate and subtract what they free, so that CountOperatorMemory can
// report totals. The switch for new images is global too: HAccessGlVar reads and writes it, and
// HNewImage notes each creation that finds it on.
Relaxed<int> liveImages;
Relaxed<int> liveTemporaries;
Relaxed<int> createdWithSwitchOn;
Relaxed<bool> poisonImages;
Relaxed<acq::HostInteger> newImageSwitch = 1;

// The id is the operator's own address, so callers have to rule out null first.
Operator& OperatorOf(acq::ProcId proc_id) { return *static_cast<Operator*>(proc_id); }

HostCode CheckImage(Service service, acq::ProcId proc_id, const acq::AcqImage* image, ImageShape shape) {
    RETURN_IF_FAILED(Enter(service));
    if (!proc_id || !image) return Misuse(service, "null argument");
    if (shape.type != acq::IMAGE_BYTE && shape.type != acq::IMAGE_UINT2) return Misuse(service, "bad type");
    if (shape.width <= 0 || shape.height <= 0) return Misuse(service, "empty image");
    return acq::ACQ_OK;
}

/// The capture time starts as all zeros, and a wide image with all its bits significant.
void Describe(acq::AcqImage& image, ImageShape shape, void* pixels) {
    image = {.host_kind = shape.type, .host_words = {shape.width, shape.height}};
    if (shape.type == acq::IMAGE_BYTE) {
        image.pixel.b = static_cast<std::uint8_t*>(pixels);
    } else {
        image.pixel.u = {.data = static_cast<std::uint16_t*>(pixels), .bits = 16};
    }
}

}  // namespace

// Remembers where the allocation numbers stand, so that ReclaimAllocations takes back only what
// came after.
Operator::Operator() : firstAllocation_(NextAllocation()) {}

Operator::~Operator() {
    Restart();
    // The cast comes before the minus sign, because negating the unsigned size would wrap around.
    if (!images_.empty()) liveImages += -static_cast<int>(images_.size());
}

void Operator::Restart() {
    if (!temporaries_.empty()) liveTemporaries += -static_cast<int>(temporaries_.size());
    temporaries_.clear();
    imagesInUse_ = 0;
    firstAllocation_ = NextAllocation();
}

int Operator::ReclaimAllocations() { return ReleaseAllocationsOf(id(), firstAllocation_); }

void* Operator::NewTemporary(std::size_t size) {
    auto memory = NewBlock(size);
    if (!memory) return nullptr;
    temporaries_.push_back({std::move(memory), size});
    liveTemporaries += 1;
    return std::memset(temporaries_.back().memory.get(), kUnwrittenByte, size);
}

void* Operator::NewPixels(std::size_t size) {
    // With three blocks kept from before a Restart, the next three images reuse them and the
    // fourth adds a block.
    if (imagesInUse_ == images_.size()) {
        images_.emplace_back();
        liveImages += 1;
    }
    Block& block = images_[imagesInUse_++];
    // A block of the same size keeps its old pixels. A failed allocation leaves a null block
    // behind in the list, which is why the memory is tested as well as the size.
    if (!block.memory || block.size != size) block = {NewBlock(size), size};
    return block.memory.get();
}

ImageShape ShapeOf(const acq::AcqImage& image) {
    return {static_cast<acq::ImageType>(image.host_kind), static_cast<int>(image.host_words[0]),
            static_cast<int>(image.host_words[1])};
}

void SetImagePoisoning(bool on) { poisonImages = on; }
void SetNewImageSwitch(acq::HostInteger value) { newImageSwitch = value; }
acq::HostInteger NewImageSwitch() { return newImageSwitch; }
int ImagesCreatedWithSwitchOn() { return createdWithSwitchOn; }
void ClearImageRecords() { createdWithSwitchOn = 0; }

// Sets the two totals, overwriting whatever the fields held.
void CountOperatorMemory(Holdings& holdings) {
    holdings.images = liveImages;
    holdings.temporaries = liveTemporaries;
}

}  // namespace corvax

using namespace corvax;

HostCode acq::HXAllocLocal(ProcId proc_id, std::size_t size, const char* file, int, void** memory) {
    RETURN_IF_FAILED(Enter(Service::HXAllocLocal));
    if (!proc_id || !file || !memory) return Misuse(Service::HXAllocLocal, "null argument");
    *memory = OperatorOf(proc_id).NewTemporary(size);
    return *memory ? ACQ_OK : ACQ_ERR_OUT_OF_MEMORY;
}

HostCode acq::HNewImage(ProcId proc_id, AcqImage* image, ImageType type, int width, int height) {
    const ImageShape shape{type, width, height};
    RETURN_IF_FAILED(CheckImage(Service::HNewImage, proc_id, image, shape));
    // Counted before the memory is requested, so a creation that then fails for lack of memory is
    // included.
    if (newImageSwitch != 0) createdWithSwitchOn += 1;

    const std::size_t lineBytes = static_cast<std::size_t>(width) * (type == IMAGE_BYTE ? 1 : 2);
    // Keeps the product below from overflowing. CheckImage has already refused heights below 1, so
    // the division is defined. A two-byte image of 640 x 480 has lines of 1280 bytes and takes
    // 614400 in all.
    if (lineBytes > SIZE_MAX / height) return ACQ_ERR_OUT_OF_MEMORY;
    void* pixels = OperatorOf(proc_id).NewPixels(lineBytes * height);
    if (!pixels) return ACQ_ERR_OUT_OF_MEMORY;
    // A reused block may still show an earlier image, which could pass for a fresh capture. The
    // fill removes it.
    if (poisonImages) std::memset(pixels, kUnwrittenByte, lineBytes * height);
    Describe(*image, shape, pixels);
    return ACQ_OK;
}

HostCode acq::HNewImagePtr(ProcId proc_id, AcqImage* image, ImageType type, int width, int height,
                           void* pixels, HostInteger zero) {
    const ImageShape shape{type, width, height};
    RETURN_IF_FAILED(CheckImage(Service::HNewImagePtr, proc_id, image, shape));
    if (!pixels || zero != 0) return Misuse(Service::HNewImagePtr, "no pixels, or last argument not 0");
    // The image only points at the caller's pixels: no operator owns them and they do not enter
    // the image count.
    Describe(*image, shape, pixels);
    return ACQ_OK;
}

HostCode acq::HAccessGlVar(ProcId, int variable, GlobalAccess access, HostInteger* value, double real, char*,
                           Hkey, HostInteger) {
    RETURN_IF_FAILED(Enter(Service::HAccessGlVar));
    if (variable != kNewImageSwitch) return Misuse(Service::HAccessGlVar, "unknown variable");
    // A write takes the new value from `real` and ignores `value`, which may be null. A read needs
    // `value` as its destination.
    if (access == GlobalAccess::Write) {
        newImageSwitch = static_cast<HostInteger>(real);
    } else if (access == GlobalAccess::Read && value) {
        *value = newImageSwitch;
    } else {
        return Misuse(Service::HAccessGlVar, "unknown mode, or no place for the value");
    }
    return ACQ_OK;
}
