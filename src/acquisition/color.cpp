// Between the host's colour space and depth, and the SDK's colour mode.
#include "acquisition/color.h"

#include <optional>

#include "sdk/quirks.h"

namespace acq {
namespace {

enum class Pixels { Gray, Raw, Yuv, Rgb, Rgb555, Rgby };

constexpr auto kColorSpaces = KeywordsFor<Pixels>({
    {"gray", Pixels::Gray},
    {"raw", Pixels::Raw},
    {"bayer", Pixels::Raw},
    {"yuv", Pixels::Yuv},
    {"rgb", Pixels::Rgb},
    {"rgb555", Pixels::Rgb555},
    {"rgby", Pixels::Rgby},
});

// One row ties an SDK mode to the host's terms. `bits` counts per channel, so BGR565 is listed
// with 5 although its green has six.
struct ColorFormat {
    ColorMode mode;
    int bits;
    Pixels pixels;
};

/// Of two modes for one format, the first is the one that the plug-in chooses.
constexpr ColorFormat kColorFormats[] = {
    {VX_COLOR_BGR565, 5, Pixels::Rgb},
    {VX_COLOR_BGR555, 5, Pixels::Rgb555},
    {VX_COLOR_GRAY8, 8, Pixels::Gray},
    {VX_COLOR_RAW8, 8, Pixels::Raw},
    {VX_COLOR_BGR8, 8, Pixels::Rgb},
    {VX_COLOR_BGRA8, 8, Pixels::Rgb},
    {VX_COLOR_BGRY8, 8, Pixels::Rgby},
    {VX_COLOR_GRAY10, 10, Pixels::Gray},
    {VX_COLOR_RAW10, 10, Pixels::Raw},
    {VX_COLOR_BGR10, 10, Pixels::Rgb},
    {VX_COLOR_BGR10_ALTERNATIVE, 10, Pixels::Rgb},
    {VX_COLOR_GRAY12, 12, Pixels::Gray},
    {VX_COLOR_RAW12, 12, Pixels::Raw},
    {VX_COLOR_BGR12, 12, Pixels::Rgb},
    {VX_COLOR_GRAY16, 16, Pixels::Gray},
    {VX_COLOR_RAW16, 16, Pixels::Raw},
};

constexpr int ChannelsOf(Pixels pixels) {
    switch (pixels) {
        case Pixels::Gray:
        case Pixels::Raw: return 1;
        case Pixels::Yuv: return 2;
        case Pixels::Rgb:
        case Pixels::Rgb555: return 3;
        case Pixels::Rgby: break;
    }
    return 4;
}

// Depths 5, 12 and 16 are settled without looking at the sensor's colour type. After
// CompleteColorRequest has checked the depth, only 8 and 10 reach the switch: a Yuv sensor then
// gives Yuv at 8 and Raw at 10.
Pixels DefaultPixels(int bits, const BoardInfo& board) {
    if (bits == 5) return Pixels::Rgb;
    if (bits == 12) return Pixels::Gray;
    if (bits == 16) return board.boardInfo.type == VX_BOARD_GIGE_A ? Pixels::Gray : Pixels::Raw;
    switch (board.sensorInfo.color) {
        case SensorColor::Bayer:
        case SensorColor::Processed: return Pixels::Rgb;
        case SensorColor::Monochrome: return Pixels::Gray;
        case SensorColor::Yuv: return bits == 10 ? Pixels::Raw : Pixels::Yuv;
        default: return Pixels::Raw;
    }
}

}  // namespace

bool ReadBackColor(Camera camera, bool modeFollows) {
    // The mask strips what is not part of the format, since the table holds bare modes. A mode
    // without a row falls through to false and leaves the host's instance as it was.
    const int mode = vx_SetColorMode(camera.handle, VX_GET_CURRENT) & VX_COLOR_FORMAT_MASK;
    for (const ColorFormat& format : kColorFormats) {
        if (format.mode != mode) continue;
        // The host has no use for the empty fourth byte, and the ring no room for it.
        if (mode == VX_COLOR_BGRA8 && vx_SetColorMode(camera.handle, VX_COLOR_BGR8) != RESULT_SUCCESS &&
            !modeFollows) {
            return false;
        }
        camera.fginst.bits_per_channel = format.bits;
        StoreText(camera.fginst.color_space, kColorSpaces.TextOf(format.pixels));
        return true;
    }
    return false;
}

HostCode CompleteColorRequest(Camera camera) {
    constexpr int kThreeTimesEight = 24;
    int& bits = camera.fginst.bits_per_channel;
    // `bits` refers to the host's own field, so the correction is seen there. 24 is taken as a
    // total over three channels; a Processed sensor gets 8 whatever was asked, even a depth that
    // the next check would refuse.
    if (camera.board.sensorInfo.color == SensorColor::Processed || bits == kThreeTimesEight) bits = 8;
    if (!IsOneOf(bits, {5, 8, 10, 12, 16})) return ACQ_ERR_WRONG_BITS;

    // Comes after the depth is settled, because DefaultPixels chooses by it.
    if (EqualsAnyCase(TextOf(camera.fginst.color_space), "default")) {
        StoreText(camera.fginst.color_space, kColorSpaces.TextOf(DefaultPixels(bits, camera.board)));
    }
    return ACQ_OK;
}

HostCode ChooseColorMode(Camera camera) {
    const int bits = camera.fginst.bits_per_channel;
    auto pixels = kColorSpaces.CodeOf(TextOf(camera.fginst.color_space), Case::Any);
    if (!pixels) return ACQ_ERR_COLOR_MODE;
    // Only 5 bits have a 555 layout. "rgb555" with 8 bits is therefore treated as "rgb" and ends
    // at VX_COLOR_BGR8.
    if (pixels == Pixels::Rgb555 && bits != 5) pixels = Pixels::Rgb;
    camera.fginst.channel_count = ChannelsOf(*pixels);

    // The first matching row wins, so the table's order matters: "rgb" with 10 bits gives
    // VX_COLOR_BGR10, not the alternative.
    for (const ColorFormat& format : kColorFormats) {
        if (format.bits != bits || format.pixels != pixels) continue;
        camera.currInst.colorMode = format.mode;
        return ACQ_OK;
    }
    // 10 and 12 bits blame the depth, so "rgby" with 12 answers ACQ_ERR_WRONG_BITS. Other depths
    // blame the colour space, as for "gray" with 5.
    return IsOneOf(bits, {10, 12}) ? ACQ_ERR_WRONG_BITS : ACQ_ERR_COLOR_MODE;
}

}  // namespace acq
