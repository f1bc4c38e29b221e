// The plain copies, the kernels for any processor, and the choice among the kernels.
#include "acquisition/pixels/kernels.h"

#include <cstring>

#include "acquisition/pixels/formats.h"

namespace acq::pixels {
namespace {

template <class Sample>
void CopyRuns(const Frame& frame, Sample* plane) {
    ForEachRun(frame, sizeof(Sample), [=](const std::uint8_t* source, std::size_t at, std::size_t count) {
        std::memcpy(plane + at, source, count * sizeof(Sample));
    });
}

template <class Format>
void Split(Frame frame, PlanesOf<Format> planes) {
    ForEachRun(frame, Format::kPixelBytes,
               [=](const std::uint8_t* source, std::size_t at, std::size_t count) {
                   SplitByPixel<Format>(source, planes, at, count);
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

constinit const Kernels kPortableKernels{Split<Bgr555>, Split<Bgr565>, Split<Bgr8>,
                                         Split<Bgry8>,  Split<Bgr10>,  Split<Bgr12>};

const Kernels& FastestKernels() { return kPortableKernels; }

}  // namespace acq::pixels
