// Copies a camera's frame into one plane per channel. Nothing here allocates, needs aligned memory or touches
// a byte outside the pixels: not even the padding behind the last line has to exist.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace acq::pixels {

struct Frame {
    const std::uint8_t* data;
    std::size_t width;
    std::size_t height;
    std::size_t pitch;  ///< Bytes from one line to the next.
};

/// Red, green, blue and perhaps luma: width x height samples each, without gaps. None overlaps the frame.
template <class Sample, std::size_t Channels>
using Planes = std::array<Sample*, Channels>;

/// A frame of one channel.
void Copy(const Frame& frame, std::uint8_t* plane);
void Copy(const Frame& frame, std::uint16_t* plane);

/// A frame that is three planes in a row already. These have no gaps, whatever the pitch.
void CopyPlanes(const Frame& frame, Planes<std::uint8_t, 3> planes);

template <class Sample, std::size_t Channels>
using Kernel = void (*)(Frame frame, Planes<Sample, Channels> planes);

/// One kernel for each format but the planar one. formats.h describes them.
struct Kernels {
    Kernel<std::uint8_t, 1> gray8;
    Kernel<std::uint16_t, 1> gray16;
    Kernel<std::uint8_t, 3> bgr555;
    Kernel<std::uint8_t, 3> bgr565;
    Kernel<std::uint8_t, 3> bgr8;
    Kernel<std::uint8_t, 4> bgry8;
    Kernel<std::uint16_t, 3> bgr10;
    Kernel<std::uint16_t, 3> bgr12;
};

extern const Kernels kPortableKernels;

/// The best that this processor runs. All give the same pixels.
const Kernels& FastestKernels();

}  // namespace acq::pixels
