// The camera's own image memory. It keeps frames in numbered sequences until they are fetched and released.
#pragma once

#include <deque>

#include "camera/feature.h"

namespace sim {

class CameraMemory : public Feature {
public:
    explicit CameraMemory(Camera& owner);

    bool IsDestination() const { return destination_ == VX_TO_CAMERA_MEMORY; }

    /// The frame is lost when the memory is full.
    void Keep(const Frame& frame);

    void OnInitialise() override { Empty(); }
    void OnExit() override { held_.clear(); }
    void OnChange() override;

private:
    using Sequence = std::vector<Frame>;

    /// An image sent while transfers are held, and the sequence of buffers that it is to arrive in.
    struct HeldTransfer {
        Frame frame;
        std::uint64_t into;
    };

    void Empty();
    Status SetDestination(int destination);
    const Sequence* Find(int number) const;
    Status Send(StoredImage image);
    bool Arrive(const Frame& frame);
    Status Release(int number);

    int destinations_;
    int destination_ = VX_TO_HOST_MEMORY;
    int imagesPerSequence_ = 1;
    int capacity_ = 16;  // In sequences.
    int first_ = 1;
    std::deque<Sequence> stored_;
    Sequence growing_;
    bool holdTransfers_ = false;
    std::vector<HeldTransfer> held_;
};

}  // namespace sim
