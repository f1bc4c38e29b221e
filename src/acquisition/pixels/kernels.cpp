// The plain copies, the kernels for any processor, and the choice among the kernels.
#include "acquisition/pixels/kernels.h"

#include <cstring>

#include "acquisition/pixels/avx2.h"
#include "acquisition/pixels/formats.h"

namespace acq::pixels {
namespace {

template <class Sample>
void CopyRuns(const Frame& frame, Sample* plane) {
    ForEachRun(frame, sizeof(Sample), [=](const std::uint8_t* source, std::size_t at, std::size_t count) {
        std::memcpy(plane + at, source, count * sizeof(Sample));
    });
}

}  // namespace

void Copy(const Frame& frame, std::uint8_t* plane) { CopyRuns(frame, plane); }
void Copy(const Frame& frame, std::uint16_t* plane) { CopyRuns(frame, plane); }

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
