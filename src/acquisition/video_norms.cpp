// The camera types of the analogue frame grabbers.
#include "acquisition/video_norms.h"

#include "acquisition/geometry.h"

namespace acq {
namespace {

// Turns the host's camera type into a window in the middle of the sensor. The names are looked up
// in one table without regard to case, and ApplyVideoNorm sets the norm's size on the camera
// before it narrows the geometry, so a size that the camera refuses leaves the geometry as it was.
enum class Norm { Auto, Ntsc, Pal };

constexpr auto kNorms = KeywordsFor<Norm>({
    {"AUTO", Norm::Auto},
    {"S-AUTO", Norm::Auto},
    {"NTSC", Norm::Ntsc},
    {"S-NTSC", Norm::Ntsc},
    {"PAL", Norm::Pal},
    {"S-PAL", Norm::Pal},
    {"SECAM", Norm::Pal},
    {"S-SECAM", Norm::Pal},
});

constexpr Size kNtscSize{640, 480};
constexpr Size kPalSize{768, 576};

bool SetSize(Camera camera, Size size) {
    return vx_SetImageSize(camera.handle, size.width, size.height) == RESULT_SUCCESS;
}

// The offset is taken before the largest size is overwritten, as it needs the full sensor. A 640
// wide window on a 1296 wide sensor leaves (1296 - 640) / 2 = 328, which an increment of 16 rounds
// down to 320.
Point CentreWindow(ImageGeometry& geometry, Size window, Point increment) {
    const Point offset{RoundedDown((geometry.largest.width - window.width) / 2, increment.x),
                       RoundedDown((geometry.largest.height - window.height) / 2, increment.y)};
    geometry.largest = window;
    return offset;
}

}  // namespace

bool IsVideoNorm(std::string_view cameraType) { return kNorms.CodeOf(cameraType, Case::Any).has_value(); }

bool IsLegacyCameraType(std::string_view cameraType) {
    for (const std::string_view family : {"pelagra", "sorvel", "quennet"}) {
        // Compares only the beginning, so a family name followed by a model number matches too. A
        // text shorter than the family name is compared whole and fails.
        if (EqualsAnyCase(cameraType.substr(0, family.size()), family)) return true;
    }
    return IsVideoNorm(cameraType);
}

Result<Point> ApplyVideoNorm(Camera camera, ImageGeometry& geometry, Point positionIncrement) {
    const auto norm = kNorms.CodeOf(TextOf(camera.fginst.camera_type), Case::Any);
    if (norm == Norm::Ntsc && SetSize(camera, kNtscSize)) {
        return CentreWindow(geometry, kNtscSize, positionIncrement);
    }
    // Reached by AUTO, by unknown names and by NTSC when the camera refuses its size: all keep the
    // full sensor with an offset of zero.
    if (norm != Norm::Pal) return Point{};

    const bool fits = geometry.largest.width >= kPalSize.width && geometry.largest.height >= kPalSize.height;
    // Unlike NTSC, a PAL window that cannot be had is an error and not a return to the full
    // sensor.
    if (!fits || !SetSize(camera, kPalSize)) return ACQ_ERR_CAMERA_TYPE;
    return CentreWindow(geometry, kPalSize, positionIncrement);
}

}  // namespace acq
