// The colour mode that an open chooses, and the images that each one becomes.
#include <algorithm>

#include "tests/acquisition/open_fixture.h"

namespace acq::test {
namespace {

/// Where a channel lies in a pixel's bytes, read as one number, and how far the host gets it shifted up.
struct Field {
    // Counted from the lowest bit of the pixel's first byte, as Decode reads them. {16, 8} is thus
    // the third byte of a pixel: the 24-bit formats hold blue first and red last.
    int lowestBit;
    int bits;
    // Brings a channel of five or six bits up to a byte's range: with a shift of 3, the largest
    // five-bit value, 31, becomes 248.
    int shift = 0;
};

struct Format {
    // The depth asked for at the open. 24 counts the three channels together, and ExpectConversion
    // wants the instance to record it as 8.
    int bits;
    const char* colorSpace;
    int mode;
    int bytesPerPixel;
    std::vector<Field> channels;
    const char* trace;
};

constexpr const char* kBytes = "CopyByteImage (fginst, currHByteBuffer, image[0].pixel.b, readBuffer)";
constexpr const char* kWords = "CopyUINT2Image (fginst, currUShortBuffer, &image[0].pixel.u, readBuffer)";
constexpr const char* kRgb24 =
    "ExtractChannelsFromRGB24orRGBY (fginst, currHByteBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, 0, readBuffer)";

// clang-format off
const Format kFormats[] = {
    {8, "gray", 6, 1, {{0, 8}}, kBytes},
    {8, "raw", 11, 1, {{0, 8}}, kBytes},
    {8, "Bayer", 11, 1, {{0, 8}}, kBytes},
    {10, "gray", 34, 2, {{0, 16}}, kWords},
    {10, "raw", 33, 2, {{0, 16}}, kWords},
    {12, "gray", 26, 2, {{0, 16}}, kWords},
    {12, "raw", 27, 2, {{0, 16}}, kWords},
    {16, "gray", 28, 2, {{0, 16}}, kWords},
    {16, "raw", 29, 2, {{0, 16}}, kWords},
    {8, "rgb", 1, 3, {{16, 8}, {8, 8}, {0, 8}}, kRgb24},
    {8, "rgb555", 1, 3, {{16, 8}, {8, 8}, {0, 8}}, kRgb24},
    {24, "rgb", 1, 3, {{16, 8}, {8, 8}, {0, 8}}, kRgb24},
    {8, "rgby", 24, 4, {{16, 8}, {8, 8}, {0, 8}, {24, 8}},
     "ExtractChannelsFromRGB24orRGBY (fginst, currHByteBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, image[3].pixel.b, readBuffer)"},
    {5, "RGB", 2, 2, {{11, 5, 3}, {5, 6, 2}, {0, 5, 3}},
     "ExtractChannelsFromRGB16 (fginst, currUShortBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, readBuffer)"},
    {5, "RGB555", 3, 2, {{10, 5, 3}, {5, 5, 3}, {0, 5, 3}},
     "ExtractChannelsFromRGB15 (fginst, currUShortBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, readBuffer)"},
    {10, "rgb", 25, 4, {{20, 10}, {10, 10}, {0, 10}},
     "ExtractChannelsFromRGB30 (fginst, currUIntBuffer, &image[0].pixel.u, &image[1].pixel.u, &image[2].pixel.u, readBuffer)"},
    {12, "rgb", 30, 6, {{32, 16}, {16, 16}, {0, 16}},
     "ExtractChannelsFromRGB36 (fginst, currUShortBuffer, &image[0].pixel.u, &image[1].pixel.u, &image[2].pixel.u, readBuffer)"},
};
// clang-format on

/// A strip across the scene's red, green and blue parts.
constexpr int kWidth = 104;
constexpr int kHeight = 4;

// Works out the expected pixels from the camera's raw buffer, independently of the plugin's
// conversion. The step from line to line comes from the buffer's size and so takes in any padding.
// That size has to be a multiple of kHeight, as a remainder would start an extra line.
std::vector<int> Decode(const sim::Bytes& buffer, int bytesPerPixel, Field field) {
    std::vector<int> pixels;
    for (std::size_t line = 0; line < buffer.size(); line += buffer.size() / kHeight) {
        for (int x = 0; x < kWidth; ++x) {
            // memcpy fills between one and six of the eight bytes, so the rest must be zero
            // beforehand. The first byte ends up lowest, which holds on a little-endian machine.
            std::uint64_t word = 0;
            std::memcpy(&word, &buffer[line + x * bytesPerPixel], bytesPerPixel);
            // The shift binds tighter than the mask, so the field is moved down first and then cut
            // out. In the mode 2 word 0xFFE0, red is 0xFFE0 >> 11 = 31, shifted up to 248, green
            // is 63, shifted up to 252, and blue is 0.
            pixels.push_back(static_cast<int>(word >> field.lowestBit & ((1 << field.bits) - 1))
                             << field.shift);
        }
    }
    return pixels;
}

class ColorTest : public OpenTest {
protected:
    void OpenStrip(int bits, const char* colorSpace) {
        sdk().Set(kColorCamera, "sensor.width", kWidth);
        sdk().Set(kColorCamera, "sensor.height", 96);
        OpenColor({.imageHeight = kHeight, .startRow = 46, .bitsPerChannel = bits, .colorSpace = colorSpace});
        corvax::SetTracing(true);
        ForgetHistory();
    }

    void ExpectConversion(const Format& format) {
        SCOPED_TRACE(std::to_string(format.bits) + " bits " + format.colorSpace);
        OpenStrip(format.bits, format.colorSpace);
        EXPECT_EQ(Property("color_mode"), format.mode);
        const int bits = format.bits == 24 ? 8 : format.bits;
        EXPECT_EQ(camera().record().bits_per_channel, bits);

        const Frame frame = Grab();
        ASSERT_EQ(frame.images.size(), format.channels.size());
        EXPECT_EQ(corvax::Traces().back().text, format.trace);
        for (std::size_t k = 0; k < frame.images.size(); ++k) {
            // Five-bit channels arrive shifted up into bytes and so report 8 bits. Depths of 10,
            // 12 and 16 keep their number and come in two-byte pixels.
            EXPECT_EQ(frame[k].type(), bits > 8 ? IMAGE_UINT2 : IMAGE_BYTE);
            EXPECT_EQ(frame[k].bits(), std::max(bits, 8));
            EXPECT_EQ(frame[k].Pixels(),
                      Decode(sdk().LastImage(device()), format.bytesPerPixel, format.channels[k]))
                << "channel " << k;
        }
    }
};

BOTH_EDITIONS_SUITE(Color, ColorTest);

TEST_P(Color, EveryFormatReachesTheHostPixelForPixel) {
    for (const Format& format : kFormats) ExpectConversion(format);
}

TEST_P(Color, PaddedLinesDoNotShearTheImage) {
    // A 24-bit RGB line of 104 pixels then takes 312 + 7 = 319 bytes, which three does not divide.
    // A conversion that stepped by the width would read each further line seven bytes more out of
    // place.
    sdk().Set(kColorCamera, "line_padding", 7);
    for (const Format& format : kFormats) ExpectConversion(format);
}

TEST_P(Color, PlanesGiveTheSameImagesAsInterleavedPixels) {
    sdk().Set(kColorCamera, "line_padding", 12);
    OpenStrip(8, "rgb");
    const Frame interleaved = Grab();
    // Shows that red and blue differ at this point. In a grey scene, swapped channels would pass
    // the comparisons below.
    EXPECT_GT(interleaved[0].At(kWidth / 4, 0), 2 * interleaved[2].At(kWidth / 4, 0)) << "the red disc";

    // The mode changes in the camera while the instance stays open. The next grab has to follow
    // it, or it would take three planes for interleaved pixels.
    SetProperty("color_mode", VX_COLOR_RGB8_PLANAR);
    const Frame planar = Grab();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(planar[k].Pixels(), interleaved[k].Pixels());
    EXPECT_EQ(
        corvax::Traces().back().text,
        "ExtractChannelsFromPlanar(fginst, currHByteBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, readBuffer)");
}

TEST_P(Color, TheDefaultFollowsDepthSensorAndBoard) {
    const struct {
        int bits;
        int sensor;
        const char* colorSpace;
        int board = 0x64;
    } cases[] = {
        {5, 1, "rgb"},   {8, 1, "gray"},       {8, 2, "rgb"},         {8, 0, "raw"},
        {10, 1, "gray"}, {10, 2, "rgb"},       {10, 12, "raw"},       {12, 2, "gray"},
        {16, 1, "raw"},  {16, 1, "raw", 0x81}, {16, 2, "gray", 0x80}, {16, 2, "gray", 0},
    };
    for (const auto& row : cases) {
        SetPair("sensor_color", row.sensor, "board_type", row.board);
        EXPECT_STREQ(OpenMono({.bitsPerChannel = row.bits, .colorSpace = "Default"}).record().color_space,
                     row.colorSpace)
            << row.bits << " bits, sensor " << row.sensor << ", board " << row.board;
    }

    // Unlike the 0 and 9 that the next test sees refused, a depth of 99 falls back to 8 bits, and
    // sensor 4 then yields rgb.
    SetMono("sensor_color", 4);
    EXPECT_EQ(OpenMono({.bitsPerChannel = 99}).record().bits_per_channel, 8);
    EXPECT_STREQ(camera().record().color_space, "rgb");
}

TEST_P(Color, RefusesWhatHasNoColourMode) {
    // An unknown depth outweighs an unknown colour space, as the row with 9 shows. A known depth
    // with an unfit colour space is reported as a colour mode error at 5, 8 and 16 bits, but as
    // wrong bits at 10 and 12.
    const std::tuple<int, const char*, HostCode> cases[] = {
        {0, "gray", ACQ_ERR_WRONG_BITS},    {9, "unknown", ACQ_ERR_WRONG_BITS},
        {8, "unknown", ACQ_ERR_COLOR_MODE}, {8, "yuv", ACQ_ERR_COLOR_MODE},
        {5, "gray", ACQ_ERR_COLOR_MODE},    {5, "rgby", ACQ_ERR_COLOR_MODE},
        {10, "rgby", ACQ_ERR_WRONG_BITS},   {12, "yuv", ACQ_ERR_WRONG_BITS},
        {16, "rgb", ACQ_ERR_COLOR_MODE},
    };
    for (const auto& [bits, colorSpace, code] : cases) {
        SCOPED_TRACE(std::to_string(bits) + " bits " + colorSpace);
        ExpectOpenFails({.bitsPerChannel = bits, .colorSpace = colorSpace}, code);
    }
    SetMono("sensor_color", 12);
    ExpectOpenFails({}, ACQ_ERR_COLOR_MODE);
}

TEST_P(Color, APitchShorterThanALineIsNotBelieved) {
    sdk().Answer("vx_GetImageMemPitch", 639);
    ExpectOpenFails({}, ACQ_ERR_OPEN_FAILED, "Error in FGOpen: Could not get image memory pitch.\n");
}

}  // namespace
}  // namespace acq::test
