// The interleaved pixel formats, and the walk over a frame that all their kernels share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "acquisition/pixels/kernels.h"

namespace acq::pixels {

template <class Word>
Word ReadUnaligned(const std::uint8_t* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Every channel is a whole sample. In memory the order is blue, green, red and, where there is one, luma.
template <class SampleType, std::size_t Channels>
struct Interleaved {
    using Sample = SampleType;
    static constexpr std::size_t kChannels = Channels;
    static constexpr std::size_t kPixelBytes = Channels * sizeof(Sample);

    static constexpr std::size_t PlaceOf(std::size_t channel) {
        return Channels >= 3 && channel < 3 ? 2 - channel : channel;
    }

    static Sample Read(const std::uint8_t* pixel, std::size_t channel) {
        return ReadUnaligned<Sample>(pixel + PlaceOf(channel) * sizeof(Sample));
    }
};

/// A channel's bits within a word, and how far they move up to fill their sample.
struct BitField {
    int first;
    int count;
    int gain = 0;

    constexpr unsigned Mask() const { return (1u << count) - 1; }
};

/// The channels are bit fields of one word.
template <class Word, class SampleType, BitField Red, BitField Green, BitField Blue>
struct Packed {
    using Sample = SampleType;
    static constexpr std::size_t kChannels = 3;
    static constexpr std::size_t kPixelBytes = sizeof(Word);
    static constexpr std::array kFields{Red, Green, Blue};

    static Sample Read(const std::uint8_t* pixel, std::size_t channel) {
        const BitField field = kFields[channel];
        return static_cast<Sample>((ReadUnaligned<Word>(pixel) >> field.first & field.Mask()) << field.gain);
    }
};

using Gray8 = Interleaved<std::uint8_t, 1>;
using Gray16 = Interleaved<std::uint16_t, 1>;
using Bgr555 = Packed<std::uint16_t, std::uint8_t, BitField{10, 5, 3}, BitField{5, 5, 3}, BitField{0, 5, 3}>;
using Bgr565 = Packed<std::uint16_t, std::uint8_t, BitField{11, 5, 3}, BitField{5, 6, 2}, BitField{0, 5, 3}>;
using Bgr10 = Packed<std::uint32_t, std::uint16_t, BitField{20, 10}, BitField{10, 10}, BitField{0, 10}>;
using Bgr8 = Interleaved<std::uint8_t, 3>;
using Bgry8 = Interleaved<std::uint8_t, 4>;
using Bgr12 = Interleaved<std::uint16_t, 3>;

template <class Format>
using PlanesOf = Planes<typename Format::Sample, Format::kChannels>;

/// Splits one run of pixels on any processor. `at` is its first index in a plane.
template <class Format>
struct ByPixel {
    static void Split(const std::uint8_t* source, PlanesOf<Format> planes, std::size_t at,
                      std::size_t count) {
        for (std::size_t x = 0; x < count; ++x) {
#pragma GCC unroll 4
            for (std::size_t channel = 0; channel < Format::kChannels; ++channel) {
                planes[channel][at + x] = Format::Read(source + x * Format::kPixelBytes, channel);
            }
        }
    }
};

/// A run of pixels has no gap: it is one line, or the whole frame if the lines are not padded.
template <template <class> class Method, class Format>
void SplitFrame(Frame frame, PlanesOf<Format> planes) {
    const bool padded = frame.pitch != frame.width * Format::kPixelBytes;
    const std::size_t runs = padded ? frame.height : 1;
    const std::size_t count = padded ? frame.width : frame.width * frame.height;
    for (std::size_t run = 0; run < runs; ++run) {
        Method<Format>::Split(frame.data + run * frame.pitch, planes, run * count, count);
    }
}

/// The kernels that come of one method to split a run.
template <template <class> class Method>
constexpr Kernels KernelsFrom() {
    return {.gray8 = SplitFrame<Method, Gray8>,
            .gray16 = SplitFrame<Method, Gray16>,
            .bgr555 = SplitFrame<Method, Bgr555>,
            .bgr565 = SplitFrame<Method, Bgr565>,
            .bgr8 = SplitFrame<Method, Bgr8>,
            .bgry8 = SplitFrame<Method, Bgry8>,
            .bgr10 = SplitFrame<Method, Bgr10>,
            .bgr12 = SplitFrame<Method, Bgr12>};
}

}  // namespace acq::pixels
