// The camera's AOI, subsampling, binning and scaler, and the image sizes that follow from them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "acquisition/camera.h"

namespace acq {

/// An increment or factor that the camera did not give counts as 1.
constexpr int AtLeastOne(int increment) { return std::max(increment, 1); }

/// The camera's increments are powers of two.
template <class Integer>
constexpr Integer RoundedDown(Integer value, int increment) {
    return value & ~static_cast<Integer>(AtLeastOne(increment) - 1);
}

constexpr int WithoutAbsoluteFlag(int coordinate) { return coordinate & ~VX_AOI_ABSOLUTE; }

/// The host's form of a rectangle: its first and last pixel. Wide enough that no sum of two ints wraps.
struct ImagePart {
    std::int64_t row1;
    std::int64_t col1;
    std::int64_t row2;
    std::int64_t col2;

    bool operator==(const ImagePart&) const = default;
};

constexpr ImagePart RoiToImagePart(Rectangle roi) {
    return {roi.y, roi.x, std::int64_t{roi.y} + roi.height - 1, std::int64_t{roi.x} + roi.width - 1};
}

/// None when the rectangle's numbers are beyond an int.
std::optional<Rectangle> ImagePartToRoi(ImagePart part);

/// The image's geometry as one value: what the host is told of it and what the instance keeps of it. A change
/// reads the value whole, changes it, and writes it whole, so that the two never disagree halfway.
struct ImageGeometry {
    Rectangle image;   ///< The host's image part: start_column, start_row, image_width and image_height.
    Size largest;      ///< The host's max_width and max_height, the largest image at this resolution.
    Point resolution;  ///< The host's horizontal_resolution and vertical_resolution.
    Rectangle aoi;     ///< The instance's AOI, which the ring's buffers record for each image.
    Point factors;     ///< The instance's factors of subsampling or binning.
};

ImageGeometry GeometryOf(Camera camera);

/// The one place that writes the geometry into the host's instance and ours.
void WriteGeometry(Camera camera, const ImageGeometry& geometry);

/// The largest image at a resolution factor, from the largest size that `geometry` has so far.
int GetMaxWidth(Camera camera, const ImageGeometry& geometry, int factor);
int GetMaxHeight(Camera camera, const ImageGeometry& geometry, int factor);

Status ReadSensorScaler(Camera camera);

/// Whether subsampling or binning can have this factor. The queries for one answer a failure in its place.
bool IsResolutionFactor(int factor);

/// These take the factors that the camera applies as the resolution.
void DecodeSubsampling(Camera camera, ImageGeometry& geometry);
void DecodeBinning(Camera camera, ImageGeometry& geometry);

/// Takes a rectangle as the AOI of both the instance and the host's view of it.
void AdoptAoi(ImageGeometry& geometry, Rectangle aoi);

/// The method that keeps the camera's reduction as it is: subsampling alone is kept by skipping, since
/// binning would reduce the image a second time. Otherwise the instance's method.
SubsamplingMethod MethodInEffect(Camera camera);

enum class [[nodiscard]] FactorOutcome{
    Applied,
    FellBack,      ///< The camera keeps its previous factors.
    UnknownFactor  ///< Not one of kResolutionFactors.
};

/// Takes the factors that the camera applies into `geometry`. Leaves the ring as it is: the caller builds the
/// one that fits the new images.
FactorOutcome SetResolutionFactors(Camera camera, ImageGeometry& geometry, int horizontal, int vertical,
                                   SubsamplingMethod method);

/// Sets the AOI to the rectangle closest to `part` that the camera's increments allow. Answers
/// RESULT_INVALID_PARAMETER for a part outside `bounds`, RESULT_FAILURE when no rectangle fits or the camera
/// refuses it, and RESULT_NOT_SUPPORTED when the SDK has no AOI queries.
Status SetImagePart(Camera camera, ImagePart part, Size bounds);

/// Takes a rectangle as the AOI of both the instance and the host's view of it.
void AdoptAoi(Camera camera, Rectangle aoi);

/// The AOI as the host's instance has it.
constexpr Rectangle HostAoi(const AcqInstance& fginst) {
    return {fginst.start_column, fginst.start_row, fginst.image_width, fginst.image_height};
}

constexpr Size LargestSize(const AcqInstance& fginst) { return {fginst.max_width, fginst.max_height}; }

/// Takes the camera's place of the AOI as the start of the host's image part, from which its next change
/// starts. The ring is not concerned.
void ReadBackPosition(Camera camera);

/// Reads the AOI's place and size and the largest size again, after a change of resolution, format or scaler.
void ReadBackAoi(Camera camera);

/// ReadBackAoi, and a ring for what it found. Fails with ACQ_ERR_SDK_CALL.
HostCode FollowImageSize(Camera camera);

/// Adopts the rectangle that the camera has chosen. When the camera does not tell, no ring can be trusted
/// to fit: the paused instance is left without one, and the answer is ACQ_ERR_SDK_CALL.
HostCode ReadBackRectangle(Camera camera);

/// ReadBackRectangle, and that rectangle's size is the largest from now on.
HostCode ReadBackFullFrame(Camera camera);

/// The size of the images that the camera now delivers, which a ring has to have: the largest image along an
/// axis that the camera positions absolutely, the AOI's along the others. None when the AOI cannot be read.
std::optional<Size> DeliveredSize(Camera camera);

/// Along an axis that the camera positions absolutely, its images are as large as the largest image, and the
/// host is told so.
void ShowWholeFieldWhereAbsolute(ImageGeometry& geometry, const AbsolutePosition& absolute);
void ShowWholeFieldWhereAbsolute(Camera camera);

struct AoiGeometry {
    bool fullResolution;
    Size largest;    ///< At the current resolution.
    bool customAoi;  ///< The host's image part is not simply the largest image.
};

AoiGeometry ComputeAoiGeometry(Camera camera, const ImageGeometry& geometry);

}  // namespace acq
