// Chooses the conversion for an instance's pixel format. The work on the pixels is done in pixels/.
#include "acquisition/conversion.h"

#include <cstddef>
#include <cstdint>

#include "acquisition/instance.h"
#include "acquisition/pixels/kernels.h"
#include "host/text.h"
#include "host/traced.h"
#include "sdk/binding.h"
#include "sdk/constants.h"

namespace acq {
namespace {

using std::uint8_t;

// Describes a ring buffer to the kernels without copying it, so the frame is valid only as long as
// `source` is. In a packed ring the line length belongs to the buffer and is looked up by
// `readBuffer`; otherwise one pitch serves the whole ring. A wrong index would thus skew a packed
// image even with the right `source`.
pixels::Frame FrameOf(const AcqInstance& fginst, const char* source, int readBuffer) {
    const Ring& ring = fginst.plugin_slot->ring;
    const RingFormat& format = ring.format();
    const int pitch = format.packed ? ring[readBuffer].lineBytes : format.pitch;
    return {.data = reinterpret_cast<const uint8_t*>(source),
            .width = static_cast<std::size_t>(format.size.width),
            .height = static_cast<std::size_t>(format.size.height),
            .pitch = static_cast<std::size_t>(pitch)};
}

HostCode CopyByteImage(const AcqInstance& fginst, const char* source, uint8_t* gray, int readBuffer) {
    pixels::Copy(FrameOf(fginst, source, readBuffer), gray);
    return ACQ_OK;
}

// The host learns from `bits` how many bits of each wide pixel count, 12 for instance, so it is
// set along with the data.
HostCode CopyUINT2Image(const AcqInstance& fginst, const char* source, WidePixels* gray, int readBuffer) {
    gray->bits = static_cast<uint8_t>(fginst.bits_per_channel);
    pixels::Copy(FrameOf(fginst, source, readBuffer), gray->data);
    return ACQ_OK;
}

// Expects five bits for each colour. Its twin below differs in the kernel alone, for pixels with
// six bits of green; mixing up the two gives wrong colours, not an error.
HostCode ExtractChannelsFromRGB15(const AcqInstance& fginst, const char* source, uint8_t* red, uint8_t* green,
                                  uint8_t* blue, int readBuffer) {
    pixels::FastestKernels().bgr555(FrameOf(fginst, source, readBuffer), {red, green, blue});
    return ACQ_OK;
}

HostCode ExtractChannelsFromRGB16(const AcqInstance& fginst, const char* source, uint8_t* red, uint8_t* green,
                                  uint8_t* blue, int readBuffer) {
    pixels::FastestKernels().bgr565(FrameOf(fginst, source, readBuffer), {red, green, blue});
    return ACQ_OK;
}

/// `luma` is given exactly when the pixels have a fourth byte.
HostCode ExtractChannelsFromRGB24orRGBY(const AcqInstance& fginst, const char* source, uint8_t* red,
                                        uint8_t* green, uint8_t* blue, uint8_t* luma, int readBuffer) {
    const pixels::Frame frame = FrameOf(fginst, source, readBuffer);
    // The null pointer is what chooses between three and four bytes per pixel. A caller that
    // passes `luma` for three-byte pixels would make the kernel step through the line too fast.
    if (luma) {
        pixels::FastestKernels().bgry8(frame, {red, green, blue, luma});
    } else {
        pixels::FastestKernels().bgr8(frame, {red, green, blue});
    }
    return ACQ_OK;
}

HostCode ExtractChannelsFromRGB30(const AcqInstance& fginst, const char* source, WidePixels* red,
                                  WidePixels* green, WidePixels* blue, int readBuffer) {
    // The depth is fixed by the kernel, not read from the instance. ConvertImage comes here only
    // for three channels whose product with the depth is 30.
    red->bits = green->bits = blue->bits = 10;
    pixels::FastestKernels().bgr10(FrameOf(fginst, source, readBuffer), {red->data, green->data, blue->data});
    return ACQ_OK;
}

HostCode ExtractChannelsFromRGB36(const AcqInstance& fginst, const char* source, WidePixels* red,
                                  WidePixels* green, WidePixels* blue, int readBuffer) {
    red->bits = green->bits = blue->bits = 12;
    pixels::FastestKernels().bgr12(FrameOf(fginst, source, readBuffer), {red->data, green->data, blue->data});
    return ACQ_OK;
}

// The colours lie in separate planes here, so nothing is taken apart: each plane is copied to its
// channel.
HostCode ExtractChannelsFromPlanar(const AcqInstance& fginst, const char* source, uint8_t* red,
                                   uint8_t* green, uint8_t* blue, int readBuffer) {
    pixels::CopyPlanes(FrameOf(fginst, source, readBuffer), {red, green, blue});
    return ACQ_OK;
}

/// One frame on its way to the host. The texts are what the host's traces show of each conversion.
struct Conversion {
    // Held by reference, as the object lives no longer than one call of ConvertImage.
    const AcqInstance& fginst;
    const char* source;
    AcqImage* image;
    int readBuffer;

    // Bytes hands out the channel's pixel pointer itself. Words hands out the address of the
    // record, because the wide conversions also write its `bits`. Neither checks the channel:
    // `image` must have as many entries as the conversion chosen has channels.
    uint8_t* Bytes(int channel) const { return image[channel].pixel.b; }
    WidePixels* Words(int channel) const { return &image[channel].pixel.u; }

    // The text is a fixed string and not made from the call, so it names a buffer variable where
    // the code passes `source`. A change to the arguments does not show up in the trace.
    HostCode Gray8() const {
        return Traced("CopyByteImage (fginst, currHByteBuffer, image[0].pixel.b, readBuffer)",
                      [&] { return CopyByteImage(fginst, source, Bytes(0), readBuffer); });
    }

    HostCode Gray16() const {
        return Traced("CopyUINT2Image (fginst, currUShortBuffer, &image[0].pixel.u, readBuffer)",
                      [&] { return CopyUINT2Image(fginst, source, Words(0), readBuffer); });
    }

    HostCode Rgb15() const {
        return Traced(
            "ExtractChannelsFromRGB15 (fginst, currUShortBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, readBuffer)",
            [&] {
                return ExtractChannelsFromRGB15(fginst, source, Bytes(0), Bytes(1), Bytes(2), readBuffer);
            });
    }

    HostCode Rgb16() const {
        return Traced(
            "ExtractChannelsFromRGB16 (fginst, currUShortBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, readBuffer)",
            [&] {
                return ExtractChannelsFromRGB16(fginst, source, Bytes(0), Bytes(1), Bytes(2), readBuffer);
            });
    }

    // The null `luma` selects the three-byte kernel, which is why this and Rgby can share one
    // function.
    HostCode Rgb24() const {
        return Traced(
            "ExtractChannelsFromRGB24orRGBY (fginst, currHByteBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, 0, readBuffer)",
            [&] {
                return ExtractChannelsFromRGB24orRGBY(fginst, source, Bytes(0), Bytes(1), Bytes(2), nullptr,
                                                      readBuffer);
            });
    }

    HostCode Rgby() const {
        return Traced(
            "ExtractChannelsFromRGB24orRGBY (fginst, currHByteBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, image[3].pixel.b, readBuffer)",
            [&] {
                return ExtractChannelsFromRGB24orRGBY(fginst, source, Bytes(0), Bytes(1), Bytes(2), Bytes(3),
                                                      readBuffer);
            });
    }

    HostCode Rgb30() const {
        return Traced(
            "ExtractChannelsFromRGB30 (fginst, currUIntBuffer, &image[0].pixel.u, &image[1].pixel.u, &image[2].pixel.u, readBuffer)",
            [&] {
                return ExtractChannelsFromRGB30(fginst, source, Words(0), Words(1), Words(2), readBuffer);
            });
    }

    HostCode Rgb36() const {
        return Traced(
            "ExtractChannelsFromRGB36 (fginst, currUShortBuffer, &image[0].pixel.u, &image[1].pixel.u, &image[2].pixel.u, readBuffer)",
            [&] {
                return ExtractChannelsFromRGB36(fginst, source, Words(0), Words(1), Words(2), readBuffer);
            });
    }

    HostCode Planar() const {
        return Traced(
            "ExtractChannelsFromPlanar(fginst, currHByteBuffer, image[0].pixel.b, image[1].pixel.b, image[2].pixel.b, readBuffer)",
            [&] {
                return ExtractChannelsFromPlanar(fginst, source, Bytes(0), Bytes(1), Bytes(2), readBuffer);
            });
    }
};

// Asks the camera, because planar and interleaved images both have three channels of 8 bits and
// the instance's fields cannot tell them apart. ConvertImage asks for each image that reaches its
// default case.
bool DeliversPlanes(const InstanceInfo& currInst) {
    return vx_SetColorMode(currInst.board->camera, VX_GET_CURRENT) == VX_COLOR_RGB8_PLANAR;
}

}  // namespace

HostCode ConvertImage(AcqInstance& fginst, const char* source, AcqImage* image, int readBuffer) {
    const Conversion from{fginst, source, image, readBuffer};
    // One channel needs no taking apart, so gray and raw are treated alike: 8 bits are copied as
    // bytes, while 10, 12 and 16 go to wide pixels.
    if (fginst.channel_count == 1) return fginst.bits_per_channel <= 8 ? from.Gray8() : from.Gray16();

    // The product stands for the whole pixel: 3 channels of 10 bits give 30, and 4 of 8 give 32.
    // Three channels of 8 bits give 24 and go to the default.
    switch (fginst.channel_count * fginst.bits_per_channel) {
        case 3 * 5:
            // Both layouts have the product 15, so the colour space decides, in agreement with the
            // modes that ChooseColorMode picks: "rgb" for BGR565 and "rgb555" for BGR555.
            if (EqualsAnyCase(TextOf(fginst.color_space), "rgb")) return from.Rgb16();
            if (EqualsAnyCase(TextOf(fginst.color_space), "rgb555")) return from.Rgb15();
            return ACQ_OK;
        case 3 * 10: return from.Rgb30();
        case 3 * 12: return from.Rgb36();
        case 4 * 8: return from.Rgby();
        default: return DeliversPlanes(*fginst.plugin_slot) ? from.Planar() : from.Rgb24();
    }
}

}  // namespace acq
