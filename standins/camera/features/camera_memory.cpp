// Storing frames in the camera and sending them to the host. Their pixels are drawn only when they are sent.
#include "camera/features/camera_memory.h"

#include <utility>

#include "camera/features/capture.h"
#include "camera/features/capture_errors.h"
#include "camera/features/events.h"
#include "camera/features/image_memory.h"

namespace sim {
namespace {

// Collects frames into sequences and hands them to the host's image memory on request. Keep fills
// the growing sequence and moves it to the store when complete; Send looks up an image by sequence
// number and passes it to Arrive, or holds it back until OnChange finds the hold lifted. The front
// of the store has the number first_, so Release must remove sequences and advance that number
// together.
const Fitted<CameraMemory> fitted;

}  // namespace

// The base is initialised before the members, so the camera's model is already known when the
// destinations are chosen. Storing in the camera is left to the colour model.
CameraMemory::CameraMemory(Camera& owner)
    : Feature(owner),
      destinations_(VX_TO_HOST_MEMORY | (camera.model == Model::Color ? VX_TO_CAMERA_MEMORY : 0)) {
    Trait("destinations", destinations_);
    Trait("images_per_sequence", imagesPerSequence_);
    Trait("camera_memory_capacity", capacity_);
    Setting("destination", destination_);
    Setting("first_stored_sequence", first_);
    Trait("hold_transfers", holdTransfers_);
    Reading("stored_sequences", [this] { return stored_.size(); });

    LeavesSettingsAlone();
    Reads(Transfer::GetDestinations, destinations_);
    Reads(Transfer::GetDestination, destination_);
    Takes<int>(Transfer::SetDestination, [this](int destination) { return SetDestination(destination); });

    // Covers the calls declared from here on. Those above still answer on a camera without its own
    // memory.
    OfferedWhile([this] { return destinations_ & VX_TO_CAMERA_MEMORY; });
    Reads(ImageBuffer::GetSequences, [this] {
        // With nothing stored the last number is one below the first: 1 and 0 at the start.
        return StoredSequences{first_, first_ + static_cast<int>(stored_.size()) - 1};
    });
    Fills<StoredSequenceInfo>(ImageBuffer::GetSequenceInfo, [this](StoredSequenceInfo& info) {
        const Sequence* sequence = Find(info.sequence);
        if (sequence) info.lastImage = static_cast<int>(sequence->size()) - 1;
        return SuccessIf(sequence != nullptr);
    });
    Takes<StoredImage>(ImageBuffer::TransferImage, [this](StoredImage image) { return Send(image); });
    Takes<int>(ImageBuffer::ReleaseSequence, [this](int number) { return Release(number); });
}

// Leaves first_ as it is, so the next stored sequence takes the number of the oldest one dropped
// here.
void CameraMemory::Empty() {
    stored_.clear();
    growing_.clear();
    held_.clear();
}

void CameraMemory::OnChange() {
    if (holdTransfers_) return;
    const ImageMemory& memory = camera.Get<ImageMemory>();
    // Takes the list out first, so that nothing called from the loop can change what it runs over,
    // and no transfer is delivered twice.
    for (const HeldTransfer& transfer : std::exchange(held_, {})) {
        // The count was noted when the image was sent. If buffers have been cleared since, say 2
        // then and 3 now, the image has lost its destination.
        if (transfer.into == memory.clearedSequences()) {
            Arrive(transfer.frame);  // Its request was answered long ago, so a failure is only counted.
        } else {
            camera.Get<CaptureErrors>().Count(VX_CAP_STATUS_API_NO_DEST_MEM);
        }
    }
}

Status CameraMemory::SetDestination(int destination) {
    if (!Allows(OneOf(VX_TO_CAMERA_MEMORY, VX_TO_HOST_MEMORY), destination)) return RESULT_INVALID_PARAMETER;
    if (!(destinations_ & destination)) return RESULT_NOT_SUPPORTED;
    if (camera.Get<Capture>().armed()) return RESULT_CAPTURE_RUNNING;
    // Choosing the present destination again keeps the stored frames.
    if (std::exchange(destination_, destination) != destination) Empty();
    return RESULT_SUCCESS;
}

void CameraMemory::Keep(const Frame& frame) {
    // Counts finished sequences. With 16 stored, the next frame is lost until one is released.
    if (std::ssize(stored_) >= capacity_) {
        return camera.Get<CaptureErrors>().Count(VX_CAP_STATUS_DRV_OUT_OF_BUFFERS);
    }
    growing_.push_back(frame);
    if (std::ssize(growing_) < imagesPerSequence_) return;
    stored_.push_back(std::exchange(growing_, {}));
    camera.Get<Events>().Raise(CameraEvent::CameraMemory);
}

// With first_ at 5 and three stored, numbers 5 to 7 map to indexes 0 to 2. The pointer holds until
// that sequence is removed.
const CameraMemory::Sequence* CameraMemory::Find(int number) const {
    return number >= first_ && number < first_ + std::ssize(stored_) ? &stored_[number - first_] : nullptr;
}

Status CameraMemory::Send(StoredImage image) {
    const Sequence* sequence = Find(image.sequence);
    if (!sequence || image.image < 0 || image.image >= std::ssize(*sequence)) return RESULT_INVALID_PARAMETER;
    const Frame& frame = (*sequence)[image.image];
    if (holdTransfers_) {
        // Holds a copy of the frame, so its sequence can be released before the transfer arrives.
        held_.push_back({frame, camera.Get<ImageMemory>().clearedSequences()});
        return RESULT_SUCCESS;
    }
    return Arrive(frame) ? RESULT_SUCCESS : RESULT_CAPTURE_ERROR;
}

/// Draws the image into the next free buffer, and tells the frame event. False when it was lost.
bool CameraMemory::Arrive(const Frame& frame) {
    if (const auto error = camera.Get<ImageMemory>().Fill(frame)) {
        camera.Get<CaptureErrors>().Count(*error);
        return false;
    }
    camera.Get<Events>().Raise(CameraEvent::FrameReady);
    return true;
}

/// Also releases the sequences before it.
Status CameraMemory::Release(int number) {
    if (!Find(number)) return RESULT_INVALID_PARAMETER;
    // Releasing 3 when the first is 1 drops three sequences and makes 4 the first. The check above
    // ensures that the store does not run empty on the way.
    for (; first_ <= number; ++first_) stored_.pop_front();
    return RESULT_SUCCESS;
}

}  // namespace sim
