// The pixel kernels on their own. Every buffer is a heap block of its exact size, so that the sanitizers see
// a single byte too many.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "acquisition/pixels/kernels.h"

namespace acq::pixels {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Channels = std::vector<std::vector<int>>;

template <class Sample, std::size_t Count, class Convert>
Channels Converted(Convert convert, const Frame& frame) {
    // Every sample starts as 0xa5, so one that the kernel leaves out shows up in the comparison.
    // The blocks are not resized afterwards, because the planes point into them.
    std::vector storage(Count, std::vector<Sample>(frame.width * frame.height, 0xa5));
    Planes<Sample, Count> planes;
    for (std::size_t channel = 0; channel < Count; ++channel) planes[channel] = storage[channel].data();
    convert(frame, planes);

    Channels channels;
    // Samples are widened to int, so that 8-bit and 16-bit kernels can be compared with the same
    // kind of table.
    for (const auto& plane : storage) channels.emplace_back(plane.begin(), plane.end());
    return channels;
}

template <class Sample, std::size_t Count>
Channels Converted(Kernel<Sample, Count> kernel, const Frame& frame) {
    // The third template argument picks the function above, which takes any callable. Without it
    // the call could resolve to this overload again and recurse.
    return Converted<Sample, Count, Kernel<Sample, Count>>(kernel, frame);
}

template <auto Member>
Channels SplitWith(const Kernels& kernels, const Frame& frame) {
    // The member is a template argument, which gives kernels of different sample types and channel
    // counts one common signature. That is what lets Format hold them in a plain function pointer.
    return Converted(kernels.*Member, frame);
}

template <class Sample>
Channels Copied(const Frame& frame) {
    // Copy takes a single plane, so the lambda unpacks the array of one that Converted hands over.
    return Converted<Sample, 1>([](const Frame& from, auto planes) { Copy(from, planes[0]); }, frame);
}

struct Format {
    const char* name;
    Channels (*split)(const Kernels&, const Frame&);
    std::size_t pixelBytes;
    // The bytes stand as they lie in memory, with the low byte first and no padding between lines.
    Bytes fourPixels;
    // Red, green and blue, then a fourth channel if there is one. Channels of 5 or 6 bits are
    // moved up to fill a byte from the top: the last Bgr555 pixel is 0x0443, whose parts 1, 2 and
    // 3 become 8, 16 and 24.
    Channels theirChannels;
};

// The bits that belong to no channel are set in some of the pixels.
const Format kFormats[] = {
    {"Gray8", SplitWith<&Kernels::gray8>, 1, {1, 2, 3, 255}, {{1, 2, 3, 255}}},
    {"Gray16", SplitWith<&Kernels::gray16>, 2, {1, 0, 0, 2, 3, 4, 0xff, 0xff}, {{1, 0x200, 0x403, 0xffff}}},
    {"Bgr555",
     SplitWith<&Kernels::bgr555>,
     2,
     {0xff, 0x7f, 0x00, 0xfc, 0x1f, 0x00, 0x43, 0x04},
     {{248, 248, 0, 8}, {248, 0, 0, 16}, {248, 0, 248, 24}}},
    {"Bgr565",
     SplitWith<&Kernels::bgr565>,
     2,
     {0xff, 0xff, 0xe0, 0x07, 0x00, 0xf8, 0x43, 0x08},
     {{248, 0, 248, 8}, {252, 252, 0, 8}, {248, 0, 0, 24}}},
    {"Bgr8",
     SplitWith<&Kernels::bgr8>,
     3,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 253, 254, 255},
     {{3, 6, 9, 255}, {2, 5, 8, 254}, {1, 4, 7, 253}}},
    {"Bgry8",
     SplitWith<&Kernels::bgry8>,
     4,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 252, 253, 254, 255},
     {{3, 7, 11, 254}, {2, 6, 10, 253}, {1, 5, 9, 252}, {4, 8, 12, 255}}},
    {"Bgr10",
     SplitWith<&Kernels::bgr10>,
     4,
     {0x00, 0x00, 0xf0, 0x3f, 0x00, 0xfc, 0x0f, 0xc0, 0xff, 0x03, 0x00, 0x00, 0x03, 0x08, 0x10, 0x00},
     {{1023, 0, 0, 1}, {0, 1023, 0, 2}, {0, 0, 1023, 3}}},
    {"Bgr12",
     SplitWith<&Kernels::bgr12>,
     6,
     {1, 0, 2, 0, 3, 0, 0, 1, 0, 2, 0, 3, 0xff, 0x0f, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff},
     {{3, 0x300, 0, 0xffff}, {2, 0x200, 0, 0}, {1, 0x100, 0xfff, 0}}},
};

// The name of each test is made from this text, so format names have to be unique and consist of
// letters and digits.
void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

class PixelKernels : public testing::TestWithParam<Format> {};

INSTANTIATE_TEST_SUITE_P(, PixelKernels, testing::ValuesIn(kFormats), testing::PrintToStringParamName());

TEST_P(PixelKernels, SplitKnownPixelsWithAndWithoutPadding) {
    const Format& format = GetParam();
    // The four pixels are laid out as two lines of two, the smallest image in which padding can
    // matter.
    const std::size_t lineBytes = 2 * format.pixelBytes;
    for (const std::size_t padding : {0, 3}) {
        // Padding lies between the lines but not behind the last one. At 3 bytes a pixel and a
        // padding of 3 that makes 15 bytes, with the second line at 9. The filler 0x5a would show
        // in the channels if padding were read as pixels.
        Bytes source(2 * lineBytes + padding, 0x5a);
        std::copy_n(format.fourPixels.data(), lineBytes, source.data());
        std::copy_n(format.fourPixels.data() + lineBytes, lineBytes, source.data() + lineBytes + padding);
        const Frame frame{.data = source.data(), .width = 2, .height = 2, .pitch = lineBytes + padding};

        EXPECT_EQ(format.split(kPortableKernels, frame), format.theirChannels) << "padding " << padding;
        EXPECT_EQ(format.split(FastestKernels(), frame), format.theirChannels) << "padding " << padding;
    }
}

TEST_P(PixelKernels, FastestAgreeWithPortableAtEveryWidthAndPitch) {
    const Format& format = GetParam();
    // The generator keeps its default seed, so a failure comes back with the same bytes on the
    // next run.
    std::mt19937 random;
    // Running through every width covers each remainder that a kernel working on blocks of pixels
    // leaves at the end of a line.
    for (std::size_t width = 1; width <= 100; ++width) {
        for (const std::size_t height : {1, 3}) {
            for (const std::size_t padding : {0, 1, 38}) {
                const std::size_t pitch = width * format.pixelBytes + padding;
                // The last line ends with its last pixel. A kernel that loads a whole block there
                // reads beyond the allocation.
                Bytes source(height * pitch - padding);
                for (auto& byte : source) byte = static_cast<std::uint8_t>(random());
                const Frame frame{source.data(), width, height, pitch};

                ASSERT_EQ(format.split(FastestKernels(), frame), format.split(kPortableKernels, frame))
                    << width << " x " << height << ", padding " << padding;
            }
        }
    }
}

TEST(PixelKernelChoice, IsVectorisedExactlyWhereTheProcessorAllows) {
#if defined(__x86_64__) || defined(__i386__)
    const bool vectorised = __builtin_cpu_supports("avx2");
#else
    const bool vectorised = false;
#endif
    // Without AVX2 the very same table is handed out, so comparing addresses is enough to tell
    // which one was chosen.
    EXPECT_EQ(&FastestKernels() != &kPortableKernels, vectorised);
}

TEST(PixelCopies, DropThePaddingOfGrayLines) {
    const Bytes source{1, 2, 3, 4, 5, 6, 7, 8, 9};

    // The first call has no padding. In the second, lines of 3 bytes lie 6 apart, so 4, 5 and 6
    // are skipped.
    EXPECT_EQ(Copied<std::uint8_t>({source.data(), 3, 3, 3}), (Channels{{1, 2, 3, 4, 5, 6, 7, 8, 9}}));
    EXPECT_EQ(Copied<std::uint8_t>({source.data(), 3, 2, 6}), (Channels{{1, 2, 3, 7, 8, 9}}));
    EXPECT_EQ(Copied<std::uint16_t>({source.data(), 2, 2, 4}), (Channels{{0x201, 0x403, 0x605, 0x807}}));
    // With a pitch of 5 the second line starts at an odd address, so 16-bit samples have to be
    // copied without relying on alignment. Bytes 6 and 7 give 0x706.
    EXPECT_EQ(Copied<std::uint16_t>({source.data(), 2, 2, 5}), (Channels{{0x201, 0x403, 0x706, 0x908}}));
}

TEST(PixelCopies, TakePlanesInOrderWhateverThePitch) {
    const Bytes source{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    // The planes lie packed, 2 * 2 = 4 bytes each, and the pitch of 8 must not be applied to them.
    EXPECT_EQ((Converted<std::uint8_t, 3>(CopyPlanes, {source.data(), 2, 2, 8})),
              (Channels{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
}

}  // namespace
}  // namespace acq::pixels
