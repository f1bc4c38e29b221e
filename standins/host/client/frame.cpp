// Reading the images of a grab.
#include "standins/host/client/frame.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace corvax {
namespace {

bool IsCreated(const acq::AcqImage& record) {
    const acq::ImageType type = ShapeOf(record).type;
    return type == acq::IMAGE_BYTE || type == acq::IMAGE_UINT2;
}

}  // namespace

int Image::At(int column, int row) const {
    if (column < 0 || column >= width() || row < 0 || row >= height()) {
        throw std::out_of_range("pixel outside the image");
    }
    const std::size_t index = static_cast<std::size_t>(row) * width() + column;
    return IsWide() ? record_.pixel.u.data[index] : record_.pixel.b[index];
}

std::vector<int> Image::Pixels() const {
    const std::size_t size = static_cast<std::size_t>(width()) * height();
    if (IsWide()) return {record_.pixel.u.data, record_.pixel.u.data + size};
    return {record_.pixel.b, record_.pixel.b + size};
}

const Image& Frame::operator[](std::size_t channel) const {
    if (channel < images.size()) return images[channel];
    throw std::out_of_range("no image " + std::to_string(channel) + " from a grab that answered " +
                            Describe(code));
}

bool Frame::IsUntouched() const {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(records_.data());
    return std::all_of(bytes, bytes + records_.size() * sizeof(acq::AcqImage),
                       [](std::uint8_t byte) { return byte == kUnwrittenByte; });
}

void Frame::Prepare() {
    constexpr std::size_t kMostChannels = 4;
    operator_->Restart();
    images.clear();
    count = kUnwrittenCount;
    records_.resize(kMostChannels);
    std::memset(records_.data(), kUnwrittenByte, records_.size() * sizeof(acq::AcqImage));
}

void Frame::Collect(HostCode result) {
    code = result;
    if (!ok()) return;
    for (const acq::AcqImage& record : records_) {
        if (std::ssize(images) >= count || !IsCreated(record)) break;
        images.emplace_back(record);
    }
    if (count == kUnwrittenCount || std::ssize(images) < count) code = kIncompleteAnswer;
}

}  // namespace corvax
