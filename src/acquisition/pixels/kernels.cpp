// The plain copies, the kernels for any processor, and the choice among the kernels.
#include "acquisition/pixels/kernels.h"

#include <cstring>

#include "acquisition/pixels/avx2.h"
#include "acquisition/pixels/formats.h"

namespace acq::pixels {
namespace {

/// Nothing beats one memcpy. One for each line would not read ahead across the padding, as a kernel does.
template <class Sample>
void CopyGray(const Frame& frame, Sample* plane, Kernel<Sample, 1> kernel) {
    if (frame.pitch == frame.width * sizeof(Sample)) {
        std::memcpy(plane, frame.data, frame.pitch * frame.height);
    } else {
        kernel(frame, {plane});
    }
}

}  // namespace

void Copy(const Frame& frame, std::uint8_t* plane) { CopyGray(frame, plane, FastestKernels().gray8); }
void Copy(const Frame& frame, std::uint16_t* plane) { CopyGray(frame, plane, FastestKernels().gray16); }

void CopyPlanes(const Frame& frame, Planes<std::uint8_t, 3> planes) {
    const std::size_t size = frame.width * frame.height;
    for (std::size_t channel = 0; channel < planes.size(); ++channel) {
        std::memcpy(planes[channel], frame.data + channel * size, size);
    }
}

constinit const Kernels kPortableKernels = KernelsFrom<ByPixel>();

const Kernels& FastestKernels() {
    static const Kernels* const vectorised = Avx2Kernels();
    return vectorised ? *vectorised : kPortableKernels;
}

}  // namespace acq::pixels
