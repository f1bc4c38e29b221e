// What a grab delivers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "standins/host/client/value.h"

namespace corvax {

/// One channel. Its pixels belong to its frame or, after a "volatile" grab, to the camera.
class Image {
public:
    explicit Image(const acq::AcqImage& record) : record_(record), shape_(ShapeOf(record)) {}

    int width() const { return shape_.width; }
    int height() const { return shape_.height; }
    acq::ImageType type() const { return shape_.type; }

    /// Significant bits per pixel.
    int bits() const { return IsWide() ? record_.pixel.u.bits : 8; }

    const void* data() const { return IsWide() ? static_cast<void*>(record_.pixel.u.data) : record_.pixel.b; }
    int At(int column, int row) const;

    /// A copy, row by row.
    std::vector<int> Pixels() const;

    /// Holds the capture time, which is all zeros when the plug-in gave none.
    const acq::AcqImage& record() const { return record_; }

private:
    bool IsWide() const { return shape_.type == acq::IMAGE_UINT2; }

    acq::AcqImage record_;
    ImageShape shape_;
};

class Frame {
public:
    HostCode code = acq::ACQ_OK;
    int count = kUnwrittenCount;  ///< As the plug-in gave it; -1 after an abort in the standard edition.
    std::vector<Image> images;

    bool ok() const { return code == acq::ACQ_OK; }

    /// Throws, naming the code, when there is no such image.
    const Image& operator[](std::size_t channel) const;

    /// Whether the plug-in left the array of image records as it got it.
    bool IsUntouched() const;

private:
    friend class Instance;

    /// Room for as many images as a frame can have: the instance's channel count is the plug-in's to change
    /// under its own lock, by a set on another thread, so the client does not read it.
    void Prepare();
    void Collect(HostCode result);

    std::unique_ptr<Operator> operator_ = std::make_unique<Operator>();
    std::vector<acq::AcqImage> records_;
};

}  // namespace corvax
