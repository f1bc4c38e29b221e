// The camera's AOI, subsampling, binning and scaler.
#include "acquisition/geometry.h"

#include <limits>

#include "acquisition/capture.h"
#include "acquisition/ring.h"
#include "host/numbers.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

int ScaledExtent(int extent, double scalerFactor, int factor, int increment) {
    return RoundedDown(Truncated(extent / scalerFactor / AtLeastOne(factor)).value_or(0), increment);
}

const ResolutionFactor* FindFactor(int ResolutionFactor::*column, int value) {
    const auto found = std::find_if(kResolutionFactors.begin(), kResolutionFactors.end(),
                                    [&](const ResolutionFactor& row) { return row.*column == value; });
    return found == kResolutionFactors.end() ? nullptr : &*found;
}

/// 1 for a mode word that names no single factor in that direction.
int HorizontalFactorOf(int mode) {
    const auto* row = FindFactor(&ResolutionFactor::horizontal, mode & VX_HORIZONTAL_FACTORS);
    return row ? row->factor : 1;
}

int VerticalFactorOf(int mode) {
    const auto* row = FindFactor(&ResolutionFactor::vertical, mode & VX_VERTICAL_FACTORS);
    return row ? row->factor : 1;
}

/// Subsampling or binning: the SDK drives both in the same way.
class Reduction {
public:
    using Function = Status (*)(CameraHandle, int);

    Reduction(Camera camera, Function function)
        : camera_(camera),
          function_(function),
          supported_(Call(VX_GET_SUPPORTED)),
          previous_(Call(VX_GET_CURRENT)) {}

    bool offered() const { return supported_ != 0; }
    void SwitchOff() const { Call(0); }
    void Restore() const { Call(previous_); }

    bool Apply(int mode, ImageGeometry& geometry) const {
        if ((supported_ & mode) != mode || Call(mode) != RESULT_SUCCESS) return false;
        geometry.resolution.x = AppliedFactor(VX_GET_HORIZONTAL_FACTOR, HorizontalFactorOf(mode));
        geometry.resolution.y = AppliedFactor(VX_GET_VERTICAL_FACTOR, VerticalFactorOf(mode));
        geometry.factors = geometry.resolution;
        return true;
    }

private:
    int Call(int argument) const { return function_(camera_.handle, argument); }

    int AppliedFactor(int query, int requested) const {
        const int factor = Call(query);
        return IsResolutionFactor(factor) ? factor : requested;
    }

    Camera camera_;
    Function function_;
    int supported_;
    int previous_;
};

bool ApplyReduction(const Reduction& subsampling, const Reduction& binning, int mode,
                    SubsamplingMethod method, ImageGeometry& geometry) {
    const auto subsample = [&] { return subsampling.offered() && subsampling.Apply(mode, geometry); };
    const auto bin = [&] { return binning.Apply(mode, geometry); };
    switch (method) {
        case SubsamplingMethod::Skipping: return subsample();
        case SubsamplingMethod::Binning: return bin();
        case SubsamplingMethod::PreferBinning: return bin() || subsample();
        case SubsamplingMethod::PreferSkipping: break;
    }
    if (!subsample()) return bin();
    if (mode == 0 && binning.offered()) binning.SwitchOff();
    return true;
}

/// What the camera allows along one axis.
struct AxisLimits {
    int positionIncrement;
    int sizeIncrement;
    int minimumPosition;
    int minimumSize;
    int bound;
};

struct Span {
    std::int64_t start;
    std::int64_t size;
};

/// Rounds the pixels `first` to `last` to the increments twice, from the start and from the end, and takes
/// the attempt that reaches further beyond the request at its free end.
Span RoundedSpan(std::int64_t first, std::int64_t last, const AxisLimits& axis) {
    constexpr auto kUnusable = std::numeric_limits<std::int64_t>::min();
    const int position = AtLeastOne(axis.positionIncrement);
    const int size = AtLeastOne(axis.sizeIncrement);
    const auto belowHalf = [](int increment) { return std::max(increment / 2 - 1, 0); };

    Span fromStart{.start = RoundedDown(first + belowHalf(position), position)};
    fromStart.size = RoundedDown(last + 1 - fromStart.start + belowHalf(size), size);
    const std::int64_t reached = fromStart.start + fromStart.size - 1;
    const std::int64_t startMargin = reached < axis.bound ? reached - last : kUnusable;

    const std::int64_t end = RoundedDown(last + 1 + position / 2, position);
    Span fromEnd{.size = RoundedDown(end - first + size / 2, size)};
    fromEnd.start = end - fromEnd.size;
    const std::int64_t endMargin = fromEnd.start >= axis.minimumPosition ? first - fromEnd.start : kUnusable;

    return startMargin < endMargin ? fromEnd : fromStart;
}

bool Allows(const AxisLimits& axis, Span span) {
    return span.size >= axis.minimumSize && span.size <= axis.bound && span.start >= axis.minimumPosition &&
           span.start + span.size <= axis.bound && span.start + axis.minimumSize <= axis.bound;
}

/// The camera stays in absolute positioning where it is in it.
HostCode SetAoiRect(Camera camera, Rectangle aoi) {
    if (*camera.Read(Aoi::GetAbsoluteX) == VX_AOI_ABSOLUTE) aoi.x |= VX_AOI_ABSOLUTE;
    if (*camera.Read(Aoi::GetAbsoluteY) == VX_AOI_ABSOLUTE) aoi.y |= VX_AOI_ABSOLUTE;
    return NoFunctionOr(ACQ_ERR_AOI_FAILED, camera.Write(Aoi::SetRectangle, aoi));
}

void AdoptPosition(ImageGeometry& geometry, Point at) {
    geometry.aoi.x = geometry.image.x = WithoutAbsoluteFlag(at.x);
    geometry.aoi.y = geometry.image.y = WithoutAbsoluteFlag(at.y);
}

void ReadBackPosition(Camera camera, ImageGeometry& geometry) {
    if (const auto position = camera.Read<Point>(Aoi::GetPosition)) AdoptPosition(geometry, *position);
}

/// The geometry with the camera's rectangle as the AOI. When the camera does not tell, no ring can be
/// trusted to fit, and the paused instance is left without one.
std::optional<ImageGeometry> RectangleGeometry(Camera camera) {
    const auto aoi = camera.Read<Rectangle>(Aoi::GetRectangle);
    if (!aoi) {
        DropRing(camera);
        return std::nullopt;
    }
    ImageGeometry geometry = GeometryOf(camera);
    AdoptAoi(geometry, *aoi);
    return geometry;
}

}  // namespace

ImageGeometry GeometryOf(Camera camera) {
    const AcqInstance& fginst = camera.fginst;
    const InstanceInfo& currInst = camera.currInst;
    return {
        .image = HostAoi(fginst),
        .largest = LargestSize(fginst),
        .resolution = {fginst.horizontal_resolution, fginst.vertical_resolution},
        .aoi = {currInst.aoiX, currInst.aoiY, currInst.aoiWidth, currInst.aoiHeight},
        .factors = {currInst.horizontalFactor, currInst.verticalFactor},
    };
}

void WriteGeometry(Camera camera, const ImageGeometry& geometry) {
    AcqInstance& fginst = camera.fginst;
    InstanceInfo& currInst = camera.currInst;
    fginst.start_column = geometry.image.x;
    fginst.start_row = geometry.image.y;
    fginst.image_width = geometry.image.width;
    fginst.image_height = geometry.image.height;
    fginst.max_width = geometry.largest.width;
    fginst.max_height = geometry.largest.height;
    fginst.horizontal_resolution = geometry.resolution.x;
    fginst.vertical_resolution = geometry.resolution.y;
    currInst.aoiX = geometry.aoi.x;
    currInst.aoiY = geometry.aoi.y;
    currInst.aoiWidth = geometry.aoi.width;
    currInst.aoiHeight = geometry.aoi.height;
    currInst.horizontalFactor = geometry.factors.x;
    currInst.verticalFactor = geometry.factors.y;
}

std::optional<Rectangle> ImagePartToRoi(ImagePart part) {
    const auto x = Narrowed(part.col1);
    const auto y = Narrowed(part.row1);
    const auto width = Narrowed(part.col2 - part.col1 + 1);
    const auto height = Narrowed(part.row2 - part.row1 + 1);
    if (!x || !y || !width || !height) return std::nullopt;
    return Rectangle{*x, *y, *width, *height};
}

int GetMaxWidth(Camera camera, const ImageGeometry& geometry, int factor) {
    if (HasFixedFormats(camera.board.sensorInfo)) return camera.Read<Size>(Aoi::GetSize)->width;
    const int increment = vx_SetImageSize(camera.handle, VX_GET_WIDTH_INCREMENT, 0);
    return ScaledExtent(geometry.largest.width, camera.currInst.scalerFactor, factor, increment);
}

int GetMaxHeight(Camera camera, const ImageGeometry& geometry, int factor) {
    const bool merging =
        !edition::kSequencer && *camera.Read<MergeMode>(DeviceFeature::GetMergeMode) != MergeMode::Off;
    if (merging || HasFixedFormats(camera.board.sensorInfo)) return camera.Read<Size>(Aoi::GetSize)->height;
    const int increment = AtLeastOne(vx_SetImageSize(camera.handle, VX_GET_HEIGHT_INCREMENT, 0));
    const int evenIncrement = Saturated(std::int64_t{increment} + increment % 2);
    return ScaledExtent(geometry.largest.height, camera.currInst.scalerFactor, factor, evenIncrement);
}

Status ReadSensorScaler(Camera camera) {
    const auto scaler = camera.Ask(vx_GetSensorScalerInfo);
    if (!scaler) return scaler.status;
    camera.currInst.scalerActive = scaler->mode;
    camera.currInst.scalerFactor = scaler->mode == VX_SCALER_OFF ? 1.0 : scaler->factor;
    return RESULT_SUCCESS;
}

bool IsResolutionFactor(int factor) { return FindFactor(&ResolutionFactor::factor, factor) != nullptr; }

void DecodeSubsampling(Camera camera, ImageGeometry& geometry) {
    const int mode = vx_SetSubSampling(camera.handle, VX_GET_CURRENT);
    geometry.resolution = {HorizontalFactorOf(mode), VerticalFactorOf(mode)};
}

void DecodeBinning(Camera camera, ImageGeometry& geometry) {
    const int mode = vx_SetBinning(camera.handle, VX_GET_CURRENT);
    const auto adopt = [&](int factor, int& resolution) {
        if (factor == 1) return;
        resolution = factor;
        camera.currInst.subsamplingMethod = SubsamplingMethod::Binning;
    };
    adopt(HorizontalFactorOf(mode), geometry.resolution.x);
    adopt(VerticalFactorOf(mode), geometry.resolution.y);
}

SubsamplingMethod MethodInEffect(Camera camera) {
    const auto reduces = [](int mode) {
        return HorizontalFactorOf(mode) != 1 || VerticalFactorOf(mode) != 1;
    };
    if (!reduces(vx_SetBinning(camera.handle, VX_GET_CURRENT)) &&
        reduces(vx_SetSubSampling(camera.handle, VX_GET_CURRENT))) {
        return SubsamplingMethod::Skipping;
    }
    return camera.currInst.subsamplingMethod;
}

FactorOutcome SetResolutionFactors(Camera camera, ImageGeometry& geometry, int horizontal, int vertical,
                                   SubsamplingMethod method) {
    const Reduction subsampling(camera, vx_SetSubSampling);
    const Reduction binning(camera, vx_SetBinning);
    const auto* across = FindFactor(&ResolutionFactor::factor, horizontal);
    const auto* down = FindFactor(&ResolutionFactor::factor, vertical);
    if (!across || !down) return FactorOutcome::UnknownFactor;
    const int mode = across->horizontal | down->vertical;

    if (subsampling.offered() || binning.offered()) {
        const AcquisitionPause pause(camera);
        if (ApplyReduction(subsampling, binning, mode, method, geometry)) return FactorOutcome::Applied;
        subsampling.Restore();
        binning.Restore();
    } else if (IsSensor523(camera.board.sensorInfo) && horizontal == 2 && vertical == 2) {
        // This sensor bins only as part of a format, which a parameter file may just have chosen.
        if (std::exchange(camera.currInst.parameterFileLoaded, false)) return FactorOutcome::Applied;
    }
    return mode == 0 ? FactorOutcome::Applied : FactorOutcome::FellBack;
}

Status SetImagePart(Camera camera, ImagePart part, Size bounds) {
    const auto positionIncrement = camera.Read<Point>(Aoi::GetPositionIncrement);
    const auto sizeIncrement = camera.Read<Size>(Aoi::GetSizeIncrement);
    const auto firstPosition = camera.Read<Point>(Aoi::GetMinimumPosition);
    const auto smallest = camera.Read<Size>(Aoi::GetMinimumSize);
    if (positionIncrement.missing() || sizeIncrement.missing() || firstPosition.missing() ||
        smallest.missing()) {
        return RESULT_NOT_SUPPORTED;
    }
    if (part.col1 < firstPosition->x || part.row1 < firstPosition->y || part.col2 >= bounds.width ||
        part.row2 >= bounds.height || !ImagePartToRoi(part)) {
        return RESULT_INVALID_PARAMETER;
    }

    const AxisLimits across{positionIncrement->x, sizeIncrement->width, firstPosition->x, smallest->width,
                            bounds.width};
    const AxisLimits down{positionIncrement->y, sizeIncrement->height, firstPosition->y, smallest->height,
                          bounds.height};
    const Span columns = RoundedSpan(part.col1, part.col2, across);
    const Span rows = RoundedSpan(part.row1, part.row2, down);
    if (!Allows(across, columns) || !Allows(down, rows)) return RESULT_FAILURE;
    const Rectangle aoi{Saturated(columns.start), Saturated(rows.start), Saturated(columns.size),
                        Saturated(rows.size)};

    AcquisitionPause pause(camera);
    if (SetAoiRect(camera, aoi) != ACQ_OK) {
        pause.StayStopped();
        return RESULT_FAILURE;
    }
    AdoptAoi(camera, aoi);
    UpdateBufferAois(camera);
    return RESULT_SUCCESS;
}

void AdoptAoi(ImageGeometry& geometry, Rectangle aoi) {
    AdoptPosition(geometry, {aoi.x, aoi.y});
    geometry.aoi.width = geometry.image.width = aoi.width;
    geometry.aoi.height = geometry.image.height = aoi.height;
}

void AdoptAoi(Camera camera, Rectangle aoi) {
    ImageGeometry geometry = GeometryOf(camera);
    AdoptAoi(geometry, aoi);
    WriteGeometry(camera, geometry);
}

void ReadBackPosition(Camera camera) {
    ImageGeometry geometry = GeometryOf(camera);
    ReadBackPosition(camera, geometry);
    WriteGeometry(camera, geometry);
}

void ReadBackAoi(Camera camera) {
    const double scalerFactor = camera.currInst.scalerFactor;
    const SensorRecord& sensor = camera.board.sensorInfo;
    const auto query = [&](SizeQuery what) { return vx_SetImageSize(camera.handle, what, 0); };
    ImageGeometry geometry = GeometryOf(camera);

    // A query that fails answers a negative status, which is no size: the size stays as it was.
    const auto size = [&](SizeQuery what, int& extent) {
        if (const int answer = query(what); answer >= 0) extent = answer;
    };

    const AbsolutePosition absolute = camera.ReadAbsolutePosition();
    size(VX_GET_HEIGHT, geometry.aoi.height);
    size(VX_GET_WIDTH, geometry.aoi.width);
    ReadBackPosition(camera, geometry);  // A new field or format can move the AOI as well.
    // The scaler shrinks the largest image as a factor does.
    geometry.largest.width =
        ScaledExtent(sensor.maxWidth, scalerFactor, geometry.resolution.x, query(VX_GET_WIDTH_INCREMENT));
    // Merged rows make an image of their own height, which the sensor's does not bound; it stays what it was
    // when the camera began to merge.
    if (*camera.Read<MergeMode>(DeviceFeature::GetMergeMode) == MergeMode::Off) {
        geometry.largest.height = ScaledExtent(sensor.maxHeight, scalerFactor, geometry.resolution.y,
                                               query(VX_GET_HEIGHT_INCREMENT));
    }
    geometry.image.width = geometry.aoi.width;
    geometry.image.height = geometry.aoi.height;
    ShowWholeFieldWhereAbsolute(geometry, absolute);
    WriteGeometry(camera, geometry);
    UpdateBufferAois(camera);
}

void ShowWholeFieldWhereAbsolute(ImageGeometry& geometry, const AbsolutePosition& absolute) {
    if (*absolute.x) geometry.image.width = geometry.largest.width;
    if (*absolute.y) geometry.image.height = geometry.largest.height;
}

void ShowWholeFieldWhereAbsolute(Camera camera) {
    ImageGeometry geometry = GeometryOf(camera);
    ShowWholeFieldWhereAbsolute(geometry, camera.ReadAbsolutePosition());
    WriteGeometry(camera, geometry);
}

std::optional<Size> DeliveredSize(Camera camera) {
    const auto aoi = camera.Read<Rectangle>(Aoi::GetRectangle);
    if (!aoi) return std::nullopt;
    const AbsolutePosition absolute = camera.ReadAbsolutePosition();
    const Size largest = GeometryOf(camera).largest;
    return Size{*absolute.x ? largest.width : aoi->width, *absolute.y ? largest.height : aoi->height};
}

HostCode FollowImageSize(Camera camera) {
    ReadBackAoi(camera);
    return ReallocImageBuffers(camera);
}

HostCode ReadBackRectangle(Camera camera) {
    const auto geometry = RectangleGeometry(camera);
    if (!geometry) return ACQ_ERR_SDK_CALL;
    WriteGeometry(camera, *geometry);
    return ACQ_OK;
}

HostCode ReadBackFullFrame(Camera camera) {
    auto rectangle = RectangleGeometry(camera);
    if (!rectangle) return ACQ_ERR_SDK_CALL;
    ImageGeometry& geometry = *rectangle;
    geometry.largest = {geometry.aoi.width, geometry.aoi.height};
    // A camera that places the AOI in its whole field delivers the field, which the ring has to hold.
    const AbsolutePosition absolute = camera.ReadAbsolutePosition();
    if (*absolute.x || *absolute.y) {
        if (const auto field = camera.Read<Size>(Aoi::GetMaximumSize)) {
            if (*absolute.x) geometry.largest.width = geometry.image.width = field->width;
            if (*absolute.y) geometry.largest.height = geometry.image.height = field->height;
        }
    }
    WriteGeometry(camera, geometry);
    return ACQ_OK;
}

AoiGeometry ComputeAoiGeometry(Camera camera, const ImageGeometry& geometry) {
    const Point resolution = geometry.resolution;
    AoiGeometry aoi{
        .fullResolution = resolution.x == 1 && resolution.y == 1,
        .largest = {RoundedDown(GetMaxWidth(camera, geometry, resolution.x), 2),
                    RoundedDown(GetMaxHeight(camera, geometry, resolution.y), 2)},
    };
    if (HasFixedFormats(*camera.Ask(vx_GetSensorInfo))) {
        aoi.largest = *camera.Read<Size>(Aoi::GetSize);
    } else {
        const Rectangle& image = geometry.image;
        aoi.customAoi = image.x != 0 || image.y != 0 || image.width != aoi.largest.width ||
                        image.height != aoi.largest.height;
    }
    return aoi;
}

}  // namespace acq
