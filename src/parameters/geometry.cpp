// The size and place of the image part, and the resolution.
#include "acquisition/geometry.h"

#include <algorithm>

#include "acquisition/capture.h"
#include "acquisition/ring.h"
#include "host/messages.h"
#include "host/numbers.h"
#include "parameters/families.h"
#include "sdk/geometry.h"
#include "sdk/image_processing.h"

namespace acq {
namespace {

/// What the parameters of the two directions differ in.
struct Direction {
    // The member pointers let one function body serve both directions: aoi.*Along.start means
    // aoi.x for kHorizontal and aoi.y for kVertical.
    int Rectangle::*start;
    int Rectangle::*size;
    int Point::*resolution;  ///< Within ImageGeometry::resolution.
    // Reads the size of the instance's ring, which SetSize compares with the wanted size while
    // volatile mode is on.
    int (*ringSize)(const InstanceInfo&);
    int Size::*extent;
    int ResolutionFactor::*factorBit;
    // The range functions walk this array and then append the default themselves, so the order
    // here is the order in which the host gets the values.
    std::array<int, 3> startRange;  ///< The queries for minimum, maximum and increment.
    std::array<int, 3> sizeRange;
};

// Both directions are constants at namespace scope because the templates below take them by
// reference as template arguments, which needs objects with static storage. The members of one
// constant must all belong to the same axis, or a parameter would read one direction and change
// the other.
constexpr Direction kHorizontal{
    .start = &Rectangle::x,
    .size = &Rectangle::width,
    .resolution = &Point::x,
    .ringSize = GetWidth,
    .extent = &Size::width,
    .factorBit = &ResolutionFactor::horizontal,
    .startRange = {VX_GET_MINIMUM_X, VX_GET_MAXIMUM_X, VX_GET_X_INCREMENT},
    .sizeRange = {VX_GET_MINIMUM_WIDTH, VX_GET_MAXIMUM_WIDTH, VX_GET_WIDTH_INCREMENT},
};

constexpr Direction kVertical{
    .start = &Rectangle::y,
    .size = &Rectangle::height,
    .resolution = &Point::y,
    .ringSize = GetHeight,
    .extent = &Size::height,
    .factorBit = &ResolutionFactor::vertical,
    .startRange = {VX_GET_MINIMUM_Y, VX_GET_MAXIMUM_Y, VX_GET_Y_INCREMENT},
    .sizeRange = {VX_GET_MINIMUM_HEIGHT, VX_GET_MAXIMUM_HEIGHT, VX_GET_HEIGHT_INCREMENT},
};

// Size and start

HostCode RefuseWhileVolatile() {
    PrintError("Error in FGSetParam: Please disable 'volatile' mode!");
    return ACQ_ERR_REFUSED;
}

/// True when it was on.
bool LeaveAbsolutePosition(Camera camera) {
    const auto position = camera.Read<Point>(Aoi::GetPosition);
    if (!position) return false;
    // Both coordinates are written back without the flag, whether or not it was set. With x =
    // VX_AOI_ABSOLUTE | 100 and y = 40 the camera gets 100 and 40, and the result is true, because
    // a flag in either coordinate is enough.
    camera.Write(Aoi::SetPosition, Point{WithoutAbsoluteFlag(position->x), WithoutAbsoluteFlag(position->y)});
    return ((position->x | position->y) & VX_AOI_ABSOLUTE) != 0;
}

// A query that fails with RESULT_INVALID_PARAMETER still counts as an answer, and the value in the
// reply is compared as usual. After any other failure the result is false, so SetSize leaves the
// start of that direction alone.
bool IsKnownToBeRelative(Camera camera, Aoi query) {
    const auto flag = camera.Read(query);
    return (flag || flag.status == RESULT_INVALID_PARAMETER) && *flag != VX_AOI_ABSOLUTE;
}

/// Nothing fits the bounds of a camera that does not tell them.
Size CameraBounds(Camera camera) {
    const auto position = camera.Read<Point>(Aoi::GetMaximumPosition);
    const auto size = camera.Read<Size>(Aoi::GetMaximumSize);
    // One missing answer makes both extents 0. PartBounds then falls back on the largest size,
    // because it takes the maximum, whereas SetSize passes the empty bounds on as they are when it
    // changes the height.
    if (!position || !size) return {};
    // The sums are formed in 64 bits because position plus size may exceed an int, and Saturated
    // brings them back into range. A maximum x of 640 and a maximum width of 640 give 1280.
    return {Saturated(std::int64_t{position->x} + size->width),
            Saturated(std::int64_t{position->y} + size->height)};
}

/// An open at a part makes that part the largest image, but the part may still move and grow in the camera's
/// field.
Size PartBounds(Camera camera) {
    const Size largest = LargestSize(camera.fginst);
    const Size field = CameraBounds(camera);
    // The maximum is taken for each direction by itself, so the result may match neither source: a
    // largest size of 800 x 600 and a field of 640 x 1024 give 800 x 1024.
    return {std::max(largest.width, field.width), std::max(largest.height, field.height)};
}

/// The host was told of the whole field that an absolutely positioned AOI lay in; it is the AOI that changes.
Rectangle PartToChange(Camera camera, bool wasAbsolute) {
    const ImageGeometry geometry = GeometryOf(camera);
    Rectangle aoi = geometry.image;
    // Only the size is taken from geometry.aoi; the start stays that of geometry.image. The caller
    // has to pass the flag in, because LeaveAbsolutePosition has already removed it from the
    // camera's position.
    if (wasAbsolute) {
        aoi.width = geometry.aoi.width;
        aoi.height = geometry.aoi.height;
    }
    return aoi;
}

/// Leaving absolute positioning has made the images smaller, even if the new AOI is refused.
HostCode ChangeAoi(Camera camera, Rectangle aoi, Size bounds, bool leftAbsolutePosition) {
    // The guard has to outlive both the change and the work on the buffers. Its destructor runs
    // after the return expression has been evaluated, on success and on refusal alike.
    const DeferredArming arming(camera);
    if (SetImagePart(camera, RoiToImagePart(aoi), bounds) == RESULT_SUCCESS) {
        ShowWholeFieldWhereAbsolute(camera);
        return ReallocImageBuffers(camera);
    }
    // If following the new size fails as well, that error is returned in place of
    // ACQ_ERR_WRONG_VALUE.
    if (leftAbsolutePosition) RETURN_IF_FAILED(FollowImageSize(camera));
    return ACQ_ERR_WRONG_VALUE;
}

// Keeps the size of the other direction but sends the start back to 0 wherever positioning is
// known to be relative, so a host that wants both must set the size first and the start
// afterwards. The volatile check comes before the camera is touched. Absolute positioning is left
// next, since PartToChange needs to know whether it was on.
template <const Direction& Along>
HostCode SetSize(Camera camera, Arguments values) {
    if (!camera.arbitraryAoiSupported) return ACQ_ERR_REFUSED;
    const auto size = values.Integer(0);
    if (!size) return size.error();
    // A volatile instance still accepts the size that its ring already has; such a call goes on to
    // the camera like any other.
    if (camera.currInst.volatileMode && *size != Along.ringSize(camera.currInst)) {
        return RefuseWhileVolatile();
    }

    const bool wasAbsolute = LeaveAbsolutePosition(camera);
    Rectangle aoi = PartToChange(camera, wasAbsolute);
    aoi.*Along.size = *size;
    if (IsKnownToBeRelative(camera, Aoi::GetAbsoluteX)) aoi.x = 0;
    if (IsKnownToBeRelative(camera, Aoi::GetAbsoluteY)) aoi.y = 0;

    // The height is not tied to that of the open, because an image of merged rows can outgrow the sensor.
    const Size bounds = Along.size == &Rectangle::height ? CameraBounds(camera) : PartBounds(camera);
    return ChangeAoi(camera, aoi, bounds, wasAbsolute);
}

template <const Direction& Along>
HostCode GetSize(Camera camera, Answer& answer) {
    return answer.Give(HostAoi(camera.fginst).*Along.size);
}

// The SDK's size function doubles as the query: the first argument carries the query code and
// VX_QUERY_ONLY fills the second. The largest size along this direction follows as the default.
template <const Direction& Along>
HostCode RangeOfSize(Camera camera, Answer& answer) {
    if (!camera.arbitraryAoiSupported) return ACQ_ERR_UNSPECIFIED;
    for (const int query : Along.sizeRange) answer.Add(vx_SetImageSize(camera.handle, query, VX_QUERY_ONLY));
    answer.Add(LargestSize(camera.fginst).*Along.extent);
    return ACQ_OK;
}

// Changes one start and, unlike SetSize, leaves the other as it is. PartBounds applies to both
// directions here. While volatile mode is on, a start other than 0 is refused before the camera is
// touched.
template <const Direction& Along>
HostCode SetStart(Camera camera, Arguments values) {
    const auto start = values.Integer(0);
    if (!start) return start.error();
    if (camera.currInst.volatileMode && *start != 0) return RefuseWhileVolatile();

    const bool wasAbsolute = LeaveAbsolutePosition(camera);
    Rectangle aoi = PartToChange(camera, wasAbsolute);
    aoi.*Along.start = *start;
    return ChangeAoi(camera, aoi, PartBounds(camera), wasAbsolute);
}

template <const Direction& Along>
HostCode GetStart(Camera camera, Answer& answer) {
    return camera.arbitraryAoiSupported ? answer.Give(GeometryOf(camera).aoi.*Along.start)
                                        : ACQ_ERR_UNSPECIFIED;
}

template <const Direction& Along>
HostCode RangeOfStart(Camera camera, Answer& answer) {
    if (!camera.arbitraryAoiSupported) return ACQ_ERR_UNSPECIFIED;
    for (const int query : Along.startRange) answer.Add(vx_SetImagePos(camera.handle, query, VX_QUERY_ONLY));
    // The fourth value is the default, a start of 0 whatever minimum the camera has given.
    answer.Add(0);
    return ACQ_OK;
}

// The image part by its corners

HostCode ChangeImagePart(Camera camera, ImagePart part, Size bounds) {
    const DeferredArming arming(camera);
    // A refused part can return at once: unlike the way to ChangeAoi, the way here has not left
    // absolute positioning, so there is no changed image size to follow.
    if (SetImagePart(camera, part, bounds) != RESULT_SUCCESS) return ACQ_ERR_WRONG_VALUE;
    return FollowImageSize(camera);
}

/// Two corners, or a lone 1 for the whole of a ring buffer.
HostCode SetRoi(Camera camera, Arguments values) {
    const Size bounds = CameraBounds(camera);
    if (!camera.arbitraryAoiSupported) return ACQ_ERR_REFUSED;
    // The ring's size serves twice, as the part that a lone 1 selects and as the only part that
    // volatile mode lets through.
    const ImagePart whole = RoiToImagePart({0, 0, GetWidth(camera.currInst), GetHeight(camera.currInst)});
    if (values.size() != 4) {
        // Within(1, 1) leaves 1 as the only integer that is accepted here.
        RETURN_IF_FAILED(values.Single(ACQ_ERR_WRONG_TYPE).Integer(0).Within(1, 1).error());
        // This path needs no volatile check, because the part is the whole ring. Its bounds are
        // the largest size, not the camera's field.
        return ChangeImagePart(camera, whole, LargestSize(camera.fginst));
    }

    const auto corners = values.Integers<4>();
    if (!corners) return corners.error();
    // The host gives rows before columns, the reverse of x before y in Rectangle and Point.
    const auto [row1, col1, row2, col2] = *corners;
    const ImagePart part{row1, col1, row2, col2};
    if (camera.currInst.volatileMode && part != whole) return RefuseWhileVolatile();
    return ChangeImagePart(camera, part, bounds);
}

// Asks the camera for its rectangle instead of going through GeometryOf, and answers with the
// corners in the order that SetRoi takes them.
HostCode GetRoi(Camera camera, Answer& answer) {
    if (!camera.arbitraryAoiSupported) return ACQ_ERR_UNSPECIFIED;
    const auto aoi = camera.Read<Rectangle>(Aoi::GetRectangle);
    if (!aoi) return UnsupportedOr(ACQ_ERR_UNSPECIFIED, aoi.status);
    const ImagePart part = RoiToImagePart(*aoi);
    return answer.Give(part.row1, part.col1, part.row2, part.col2);
}

// Moving the image part without stopping the camera

/// The query answers its failure in place of the mode on an older SDK, so there only "off" will do.
bool CorrectsBadPixelsOnHost(Camera camera) {
    const auto mode = camera.Read(HotPixel::GetMode);
    if (mode.missing()) return vx_SetBadPixelCorrection(camera.handle, HotPixel::GetMode) != kOff;
    // A mode that could not be read counts as no correction on the host, while a mode other than
    // these two counts as correction there.
    return mode && !IsOneOf(*mode, {VX_HOT_PIXELS_OFF, VX_HOT_PIXELS_BY_CAMERA});
}

// Moves the AOI with one fast write and without the DeferredArming that the other setters of this
// family hold. The checks all come before LeaveAbsolutePosition, so a call refused by them leaves
// the positioning as it was.
HostCode SetOrigin(Camera camera, Arguments values) {
    if (values.size() != 2) return ACQ_ERR_NOT_SUPPORTED;
    const auto origin = values.Integers<2>();
    if (!origin) return origin.error();
    const auto [row, column] = *origin;
    if (row < 0 || column < 0) return ACQ_ERR_WRONG_VALUE;

    // The size itself is not used; the read only tests whether the camera answers this AOI query.
    if (!camera.Read<Size>(Aoi::GetMaximumSize)) return ACQ_ERR_UNSPECIFIED;
    const auto supported = camera.Read(Aoi::GetFastPositionSupported);
    if (!supported) return ACQ_ERR_NO_SDK_FUNCTION;
    if (*supported != kOn) return ACQ_ERR_NOT_SUPPORTED;
    if (CorrectsBadPixelsOnHost(camera)) return ACQ_ERR_REFUSED;

    const bool wasAbsolute = LeaveAbsolutePosition(camera);
    // Row and column change places here: row 40, column 100 is written as x = 100, y = 40. The
    // status is kept for the end, because leaving absolute positioning calls for follow-up work
    // even when the move fails.
    const Status status = camera.Write(Aoi::SetPositionFast, Point{column, row});
    if (wasAbsolute) {
        // The camera now sends images of the AOI's size, not of the full one that the ring was built for.
        RETURN_IF_FAILED(FollowImageSize(camera));
    } else if (status == RESULT_SUCCESS) {
        // The size is unchanged on this path, so reading the position back is enough and the ring
        // needs no attention.
        ReadBackPosition(camera);
    }
    return status == RESULT_INVALID_PARAMETER ? ACQ_ERR_WRONG_VALUE
                                              : NoFunctionOr(ACQ_ERR_UNSPECIFIED, status);
}

HostCode GetOrigin(Camera camera, Answer& answer) {
    // Preset ahead of the checks, so that the early returns come after it too.
    answer.PresetZeros(PAR_INTEGER, 2);
    const auto supported = camera.Read(Aoi::GetFastPositionSupported);
    if (!supported) return NoFunctionOr(ACQ_ERR_UNSPECIFIED, supported.status);
    if (*supported != kOn) return ACQ_ERR_NOT_SUPPORTED;
    const auto position = camera.Read<Point>(Aoi::GetPosition);
    return position ? answer.Give(position->y, position->x)
                    : NoFunctionOr(ACQ_ERR_UNSPECIFIED, position.status);
}

// Resolution

template <const Direction& Along>
HostCode SetResolution(Camera camera, Arguments values) {
    const auto factor = values.Integer(0);
    if (!factor) return factor.error();
    ImageGeometry geometry = GeometryOf(camera);
    // This copy holds the proposal, while geometry.resolution keeps the old request until the
    // outcome is known. With 1 x 1 requested so far, a horizontal factor of 2 proposes 2 x 1.
    Point factors = geometry.resolution;
    factors.*Along.resolution = *factor;

    const DeferredArming arming(camera);
    const FactorOutcome outcome =
        SetResolutionFactors(camera, geometry, factors.x, factors.y, camera.currInst.subsamplingMethod);
    // An unknown factor returns before the geometry is written back. A refusal of another kind
    // still goes through WriteGeometry and FollowImageSize, and is reported as ACQ_ERR_WRONG_VALUE
    // only after them.
    if (outcome == FactorOutcome::UnknownFactor) {
        camera.Recorded(RESULT_FAILURE);
        return ACQ_ERR_WRONG_VALUE;
    }
    if (outcome == FactorOutcome::Applied) geometry.resolution.*Along.resolution = *factor;
    WriteGeometry(camera, geometry);
    RETURN_IF_FAILED(FollowImageSize(camera));
    return outcome == FactorOutcome::Applied ? ACQ_OK : ACQ_ERR_WRONG_VALUE;
}

template <const Direction& Along>
HostCode ListResolutions(Camera camera, Answer& answer) {
    const int binning = vx_SetBinning(camera.handle, VX_GET_SUPPORTED);
    const int offered = binning | vx_SetSubSampling(camera.handle, VX_GET_SUPPORTED);
    for (const ResolutionFactor& row : kResolutionFactors) {
        // The two masks are merged, so a factor is listed if either binning or subsampling offers
        // it in this direction. Factor 1 means no reduction and needs no bit, so it is listed even
        // when both masks are 0.
        if (row.factor == 1 || (offered & row.*Along.factorBit)) answer.Add(row.factor);
    }
    return ACQ_OK;
}

// Decimation is a second spelling of skipping, alone and with the prefix, so two texts lead to one
// value.
constexpr auto kMethods = KeywordsFor<SubsamplingMethod>({
    {"skipping", SubsamplingMethod::Skipping},
    {"decimation", SubsamplingMethod::Skipping},
    {"binning", SubsamplingMethod::Binning},
    {"prefer_skipping", SubsamplingMethod::PreferSkipping},
    {"prefer_decimation", SubsamplingMethod::PreferSkipping},
    {"prefer_binning", SubsamplingMethod::PreferBinning},
});

HostCode SetMethod(Camera camera, Arguments values) {
    const auto method = values.Keyword(0, kMethods, Case::Any);
    if (!method) return method.error();

    const DeferredArming arming(camera);
    ImageGeometry geometry = GeometryOf(camera);
    // The present factors are requested again under the new method. The method is stored only if
    // they were applied, so after a refusal GetMethod still answers with the old one.
    const FactorOutcome outcome =
        SetResolutionFactors(camera, geometry, geometry.resolution.x, geometry.resolution.y, *method);
    WriteGeometry(camera, geometry);
    if (outcome != FactorOutcome::Applied) return ACQ_ERR_WRONG_VALUE;
    camera.currInst.subsamplingMethod = *method;
    return FollowImageSize(camera);
}

HostCode GetMethod(Camera camera, Answer& answer) {
    return answer.Give(kMethods.TextOf(camera.currInst.subsamplingMethod, "unknown"));
}

HostCode ListMethods(Camera camera, Answer& answer) {
    using enum SubsamplingMethod;
    if (vx_SetSubSampling(camera.handle, VX_GET_SUPPORTED) != 0) answer.Add(kMethods.TextOf(Skipping));
    if (vx_SetBinning(camera.handle, VX_GET_SUPPORTED) != 0) answer.Add(kMethods.TextOf(Binning));
    // One supported method is enough for both preferences to be listed. With neither, the list
    // stays empty and the call still succeeds.
    if (answer.size() > 0) answer.Add(kMethods.TextOf(PreferSkipping), kMethods.TextOf(PreferBinning));
    return ACQ_OK;
}

constexpr const char* kRoiDescription = "Specifies the ROI of the image";

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "image_width", .description = "Actual width of the image part",
     .set = SetSize<kHorizontal>, .get = GetSize<kHorizontal>, .range = RangeOfSize<kHorizontal>},
    {.name = "image_height", .description = "Actual height of the image part",
     .set = SetSize<kVertical>, .get = GetSize<kVertical>, .range = RangeOfSize<kVertical>},
    {.name = "start_column",
     .description = "Column coordinate of the upper left pixel within desired image part",
     .set = SetStart<kHorizontal>, .get = GetStart<kHorizontal>, .range = RangeOfStart<kHorizontal>},
    {.name = "start_row", .description = "Row coordinate of the upper left pixel within desired image part",
     .set = SetStart<kVertical>, .get = GetStart<kVertical>, .range = RangeOfStart<kVertical>},
    {.name = "roi", .description = kRoiDescription,
     .set = SetRoi, .get = GetRoi, .presence = edition::kSequencer ? Presence::Listed : Presence::Unlisted},
    {.name = "image_part", .description = kRoiDescription,
     .set = SetRoi, .get = GetRoi, .hidden = true},
    {.name = "image_part_origin", .description = "Allows changing the roi position very quickly.",
     .set = SetOrigin, .get = GetOrigin, .access = Access::WriteOnly},
    {.name = "horizontal_resolution", .description = "Specifies the horizontal image resolution",
     .set = SetResolution<kHorizontal>, .values = ListResolutions<kHorizontal>, .access = Access::ReadWrite},
    {.name = "vertical_resolution", .description = "Specifies the vertical image resolution",
     .set = SetResolution<kVertical>, .values = ListResolutions<kVertical>, .access = Access::ReadWrite},
    {.name = "subsampling_method", .description = "Chooses the (preferred) method for image subsampling",
     .set = SetMethod, .get = GetMethod, .values = ListMethods},
};
// clang-format on

}  // namespace

// With constinit the compiler rejects an initializer that would have to run at start-up, so code
// elsewhere can use the family even during its own static initialization.
constinit const Family kGeometryParameters = kParameters;

}  // namespace acq
