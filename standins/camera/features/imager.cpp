// The stages of a picture, and the layout of every colour mode.
#include "camera/features/imager.h"

#include "camera/features/area_of_interest.h"
#include "camera/features/identity.h"

namespace sim {
namespace {

/// A pixel's bytes, the first in the lowest bits.
using Word = std::uint64_t;

template <int Depth>
constexpr Word Top(std::uint16_t level) {
    // Keeps the highest bits of a 16-bit level: 0x1234 becomes 0x12 at a depth of 8 and 0x123 at
    // 12.
    return level >> (16 - Depth);
}

template <int Depth>
Word PackGray(Pixel pixel, Point) {
    return Top<Depth>(Luma(pixel));
}

/// The Bayer pattern starts with red and green, over green and blue.
template <int Depth>
Word PackRaw(Pixel pixel, Point at) {
    // Green sits where the parities differ, as at 1,0 and 0,1. Otherwise even rows are red, as at
    // 0,0, and odd rows blue, as at 1,1. The position is that within the picture, so the pattern
    // starts afresh at its corner.
    if (at.x % 2 != at.y % 2) return Top<Depth>(pixel.green);
    return Top<Depth>(at.y % 2 == 0 ? pixel.red : pixel.blue);
}

// Spacing is the distance in bits between channels. By default they touch: at a depth of 10 they
// start at bits 0, 10 and 20. A spacing of 16 gives each channel two bytes of its own, with red at
// bit 32, which is why Word needs 64 bits.
template <int Depth, int Spacing = Depth>
Word PackBgr(Pixel pixel, Point) {
    return Top<Depth>(pixel.blue) | Top<Depth>(pixel.green) << Spacing | Top<Depth>(pixel.red) << 2 * Spacing;
}

Word PackBgr565(Pixel pixel, Point) {
    // Green has six bits, so red starts at bit 11 and the pixel fills 16 bits.
    return Top<5>(pixel.blue) | Top<6>(pixel.green) << 5 | Top<5>(pixel.red) << 11;
}

// The grey level goes into the fourth byte, which PackBgr<8> alone leaves at zero.
Word PackBgry(Pixel pixel, Point at) { return PackBgr<8>(pixel, at) | PackGray<8>(pixel, at) << 24; }
// Swaps red and blue on the way in, so that red ends up in the first byte and thus in the first
// plane.
Word PackRgb(Pixel pixel, Point at) { return PackBgr<8>({pixel.blue, pixel.green, pixel.red}, at); }

struct Layout {
    ColorMode mode;
    int bytesPerPixel;
    Word (*pack)(Pixel, Point);
    bool planar = false;  ///< A plane for each byte of a pixel, without line padding.
};

// What pack returns must fit into bytesPerPixel, since Pack drops any higher bytes.
constexpr Layout kLayouts[] = {
    {VX_COLOR_GRAY8, 1, PackGray<8>},
    {VX_COLOR_GRAY10, 2, PackGray<10>},
    {VX_COLOR_GRAY12, 2, PackGray<12>},
    {VX_COLOR_GRAY16, 2, PackGray<16>},
    {VX_COLOR_RAW8, 1, PackRaw<8>},
    {VX_COLOR_RAW10, 2, PackRaw<10>},
    {VX_COLOR_RAW12, 2, PackRaw<12>},
    {VX_COLOR_RAW16, 2, PackRaw<16>},
    {VX_COLOR_BGR555, 2, PackBgr<5>},
    {VX_COLOR_BGR565, 2, PackBgr565},
    {VX_COLOR_BGR8, 3, PackBgr<8>},
    {VX_COLOR_BGRA8, 4, PackBgr<8>},
    {VX_COLOR_BGRY8, 4, PackBgry},
    {VX_COLOR_BGR10, 4, PackBgr<10>},
    {VX_COLOR_BGR10_ALTERNATIVE, 4, PackBgr<10>},
    {VX_COLOR_BGR12, 6, PackBgr<12, 16>},
    {VX_COLOR_RGB8_PLANAR, 3, PackRgb, true},
};

const Layout* LayoutOf(int mode) {
    const auto found = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                    [mode](const Layout& layout) { return layout.mode == mode; });
    return found == std::end(kLayouts) ? nullptr : found;
}

// Packs the lines without padding. Byte 1 of pixel 5 goes to 5 * 3 + 1 = 16 when three bytes lie
// together, and to 5 + 100 = 105 in a planar picture of 100 pixels.
std::vector<char> Pack(const Picture& picture, const Layout& layout) {
    std::vector<char> bytes(picture.pixels.size() * layout.bytesPerPixel);
    const std::size_t pixelStep = layout.planar ? 1 : layout.bytesPerPixel;
    const std::size_t byteStep = layout.planar ? picture.pixels.size() : 1;
    std::size_t index = 0;
    for (int y = 0; y < picture.size.height; ++y) {
        for (int x = 0; x < picture.size.width; ++x, ++index) {
            Word word = layout.pack(picture.pixels[index], {x, y});
            // Shifting the word takes its lowest byte first, whatever the byte order of the host.
            for (int byte = 0; byte < layout.bytesPerPixel; ++byte, word >>= 8) {
                bytes[index * pixelStep + byte * byteStep] = static_cast<char>(word);
            }
        }
    }
    return bytes;
}

// Places a tightly packed picture in the canvas and leaves everything around the area untouched.
// It checks no bounds, so the area has to fit, which Draw makes sure of.
void Copy(const char* source, const Rectangle& area, const Layout& layout, const Canvas& canvas) {
    const int planes = layout.planar ? layout.bytesPerPixel : 1;
    const std::size_t pixelBytes = layout.bytesPerPixel / planes;
    // Planes ignore the canvas's pitch and follow each other without padding.
    const std::size_t pitch = layout.planar ? canvas.size.width : canvas.pitch;
    const std::size_t lineBytes = area.width * pixelBytes;
    for (int plane = 0; plane < planes; ++plane) {
        const int top = plane * canvas.size.height + area.y;
        for (int y = top; y < top + area.height; ++y, source += lineBytes) {
            std::copy_n(source, lineBytes, canvas.bytes + y * pitch + area.x * pixelBytes);
        }
    }
}

const Fitted<Imager> fitted;

}  // namespace

Imager::Imager(Camera& owner)
    : Feature(owner), colorMode(camera.model == Model::Color ? VX_COLOR_BGR8 : VX_COLOR_GRAY8) {
    Saved("color_mode", colorMode);
    // Any mode with a layout is accepted, even if it does not suit the buffers. Draw finds that
    // out when it compares the bytes per pixel.
    Keeps(entry::vx_SetColorMode, colorMode, [](int mode) { return LayoutOf(mode) != nullptr; });
}

// The lines are selected first and only then rearranged, so zoom and mirror work on the final
// selection.
Readout Imager::ReadOut() const {
    Readout readout = camera.Get<AreaOfInterest>().ReadOut();
    camera.Tell(&Feature::Select, readout);
    camera.Tell(&Feature::Transform, readout);
    return readout;
}

// The response is complete before the picture is taken. Process follows Replace, so the effects
// also apply to a picture that was put in place of the photograph.
Picture Imager::TakePicture(const Readout& readout) const {
    Response response;
    camera.Tell(&Feature::Expose, response);
    const Identity& identity = camera.Get<Identity>();
    Picture picture = Photograph(identity.sensorSize, identity.sensorColor != SensorColor::Monochrome,
                                 camera.Get<AreaOfInterest>().TotalReduction(), readout, response);
    camera.Tell(&Feature::Replace, picture);
    camera.Tell(&Feature::Process, picture);
    return picture;
}

bool Imager::Draw(const Canvas& canvas) {
    const Layout* layout = LayoutOf(colorMode);
    if (!layout || layout->bytesPerPixel != canvas.bytesPerPixel) return false;

    // The packed picture is reused until the revision changes. Whatever alters its look or layout,
    // the colour mode included, must therefore change the revision, or old bytes are copied.
    if (packed_.revision != camera.revision()) {
        const Readout readout = ReadOut();
        const Picture picture = TakePicture(readout);
        packed_ = {camera.revision(),
                   {readout.place.x, readout.place.y, picture.size.width, picture.size.height},
                   Pack(picture, *layout)};
    }
    const Rectangle& area = packed_.area;
    // An area of 320 in a canvas of 640 may start at 0 to 320. If the area is larger than the
    // canvas, the upper limit is negative and no position passes. The canvas is not touched in
    // that case.
    if (!Allows(Range<int>{0, canvas.size.width - area.width, 1}, area.x) ||
        !Allows(Range<int>{0, canvas.size.height - area.height, 1}, area.y)) {
        return false;
    }
    Copy(packed_.bytes.data(), area, *layout, canvas);
    return true;
}

}  // namespace sim
