// What the sensor delivers: predefined formats, scaler, zoom, mirroring and the row of a line scan.
#include <cmath>
#include <vector>

#include "acquisition/capture.h"
#include "acquisition/geometry.h"
#include "acquisition/ring.h"
#include "host/messages.h"
#include "parameters/families.h"
#include "sdk/geometry.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// Predefined formats

/// Of formats with the same name, the last.
Result<int> FindFormat(Camera camera, std::string_view name) {
    const auto count = camera.Read(ImageFormat::GetCount);
    if (!count) return ACQ_ERR_WRONG_VALUE;
    if (!Fits(*count)) return ACQ_ERR_UNSPECIFIED;
    const auto formats = ReadImageFormats(camera, *count);
    // The error is the starting value, so it remains when no name matches. The loop has no early
    // exit, which is how the last of equal names wins: with ids 3 and 7 under one name the result
    // is 7.
    Result<int> id = ACQ_ERR_WRONG_VALUE;
    for (const ImageFormatEntry& format : formats->entries()) {
        if (TextOf(format.name) == name) id = format.id;
    }
    return id;
}

// Serves binning and subsampling alike, as both SDK functions take a query code in place of a
// mode. An answer that is not a resolution factor counts as 1, no reduction.
Point ReadFactors(Camera camera, Status (*reduction)(CameraHandle, int)) {
    const auto factor = [&](int query) {
        const int answered = reduction(camera.handle, query);
        return IsResolutionFactor(answered) ? answered : 1;
    };
    return {factor(VX_GET_HORIZONTAL_FACTOR), factor(VX_GET_VERTICAL_FACTOR)};
}

// Has to run after the format is set, because it asks the camera for the factors now in force. It
// overwrites both the resolution and the factors of the geometry, so a later change of the
// subsampling method starts from those of the format.
void AdoptFactorsOfFormat(Camera camera) {
    const Point binning = ReadFactors(camera, vx_SetBinning);
    const Point subsampling = ReadFactors(camera, vx_SetSubSampling);
    ImageGeometry geometry = GeometryOf(camera);
    // The larger factor counts in each direction: binning 2 x 2 with subsampling 1 x 1 gives 2 x
    // 2.
    geometry.resolution =
        geometry.factors = {std::max(binning.x, subsampling.x), std::max(binning.y, subsampling.y)};
    WriteGeometry(camera, geometry);
    // Binning has to be ahead in at least one direction. Equal factors, such as 1 and 1 when
    // nothing is reduced, give PreferSkipping.
    const bool binned = binning.x > subsampling.x || binning.y > subsampling.y;
    camera.currInst.subsamplingMethod =
        binned ? SubsamplingMethod::Binning : SubsamplingMethod::PreferSkipping;
}

HostCode SetFormat(Camera camera, Arguments values) {
    const auto name = values.Single(ACQ_ERR_NOT_SUPPORTED).Text(0);
    if (!name) return name.error();
    // Setting the undefined format ends before the lookup and changes nothing in the camera or the
    // instance.
    if (values.IsText(0, kUndefinedFormat)) return kDoneWithoutSetInstParam;
    const std::string wanted = *name;  // The host may hand back our own text, which is about to change.
    const auto id = FindFormat(camera, wanted);
    if (!id) return id.error();

    // The pause lasts until the function returns, so the new image size is followed while it still
    // holds. The lookup comes earlier, so an unknown name does not interrupt the acquisition.
    const AcquisitionPause pause(camera);
    RETURN_IF_FAILED(RejectedOr(ACQ_ERR_UNSPECIFIED, camera.Write(ImageFormat::Set, *id)));
    AdoptFactorsOfFormat(camera);
    // The stored scaler mode and factor may no longer be the camera's after a change of format,
    // and the scaler setters pass a stored value back to the SDK.
    ReadSensorScaler(camera);
    RETURN_IF_FAILED(FollowImageSize(camera));
    // Stored last, so the name changes only once the format is set and the image size has been
    // followed.
    StoreText(camera.currInst.imageFormatName, wanted);
    return ACQ_OK;
}

/// The name stays as it is when no format matches.
HostCode GetFormat(Camera camera, Answer& answer) {
    // One character more than the name field of an entry, which leaves room for a terminator after
    // a name that fills the field.
    char matching[sizeof(ImageFormatEntry::name) + 1];
    if (GetImageFormatName(camera, matching)) StoreText(camera.currInst.imageFormatName, matching);
    // The answer is given from a second buffer and not from imageFormatName, which a later
    // SetFormat overwrites.
    return answer.Give(StoreText(camera.currInst.texts.imageFormatText, camera.currInst.imageFormatName));
}

HostCode ListFormats(Camera camera, Answer& answer) {
    const auto count = camera.Read(ImageFormat::GetCount);
    if (!count) return MistypedOr(ACQ_ERR_SDK_CALL, count.status);
    if (!Fits(*count)) return ACQ_ERR_UNSPECIFIED;
    auto formats = ReadImageFormats(camera, *count);
    if (!formats) return ACQ_ERR_SDK_CALL;

    // The instance takes the list over, so the names outlive this call and stay in place until the
    // next listing replaces them.
    camera.currInst.imageFormatList = std::move(formats.value);
    for (ImageFormatEntry& format : camera.currInst.imageFormatList.entries()) {
        format.scalerFactor = 0;  // It follows the name, and so ends one that fills its field.
        answer.Add(format.name);
    }
    return ACQ_OK;
}

// The sensor's scaler

constexpr auto kScalerModes = KeywordsFor<int>(
    {{"disable", VX_SCALER_OFF}, {"enable", VX_SCALER_ON}, {"enable_antialiasing", VX_SCALER_ANTIALIASING}});

// A failed query counts as no support, so the callers then answer ACQ_ERR_NOT_SUPPORTED and not
// the SDK's own error.
bool SupportsSensorScaler(Camera camera) {
    const auto scaler = camera.Ask(vx_GetSensorScalerInfo);
    return scaler && (scaler->supportedModes & (VX_CAN_SCALE | VX_CAN_SCALE_ANTIALIASED)) != 0;
}

// The SDK takes mode and factor in one call, so a caller that changes one hands in the stored
// value of the other. The scaler is read back before the status is examined, so that the stored
// values follow the camera after a failure as well.
HostCode ChangeScaler(Camera camera, int mode, double factor) {
    const AcquisitionPause pause(camera);
    const Status status = vx_SetSensorScaler(camera.handle, mode, factor);
    ReadSensorScaler(camera);
    RETURN_IF_FAILED(ConvertSdkError(status));
    return FollowImageSize(camera);
}

// Both scaler getters call this first, because they answer from currInst and not from the camera
// itself.
HostCode RefreshScaler(Camera camera, Answer& answer) {
    answer.Preset();
    return RejectedOr(ACQ_ERR_SDK_CALL, ReadSensorScaler(camera));
}

HostCode SetScalerFactor(Camera camera, Arguments values) {
    if (!SupportsSensorScaler(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto factor = values.Single().Real(0);
    // The mode goes along as stored, so a factor set while the scaler is off is sent together with
    // VX_SCALER_OFF.
    return factor ? ChangeScaler(camera, camera.currInst.scalerActive, *factor) : factor.error();
}

HostCode GetScalerFactor(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RefreshScaler(camera, answer));
    return answer.Give(camera.currInst.scalerFactor);
}

HostCode RangeOfScalerFactor(Camera camera, Answer& answer) {
    answer.PresetZeros(PAR_REAL, 4);
    if (!SupportsSensorScaler(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto scaler = camera.Ask(vx_GetSensorScalerInfo);
    if (!scaler) return ConvertSdkError(scaler.status);
    // The default is a fixed 1.0, not a value that the camera reports.
    return answer.Give(scaler->minimum, scaler->maximum, scaler->increment, 1.0);
}

HostCode SetScalerMode(Camera camera, Arguments values) {
    if (!SupportsSensorScaler(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto mode = values.Single().Keyword(0, kScalerModes, Case::Exact, ACQ_ERR_NOT_SUPPORTED);
    return mode ? ChangeScaler(camera, *mode, camera.currInst.scalerFactor) : mode.error();
}

HostCode GetScalerMode(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RefreshScaler(camera, answer));
    // A mode without a keyword is reported with the text for VX_SCALER_OFF.
    return answer.Give(kScalerModes.TextOf(camera.currInst.scalerActive, kScalerModes.TextOf(VX_SCALER_OFF)));
}

HostCode ListScalerModes(Camera camera, Answer& answer) {
    const auto scaler = camera.Ask(vx_GetSensorScalerInfo);
    if (!scaler) return ConvertSdkError(scaler.status);
    const int supported = scaler->supportedModes;
    if (supported == 0) return ACQ_ERR_NOT_SUPPORTED;
    // Off has no bit of its own and is listed whenever the mask is not 0. A mask of VX_CAN_SCALE
    // alone gives "disable" and "enable".
    answer.Add(kScalerModes.TextOf(VX_SCALER_OFF));
    if (supported & VX_CAN_SCALE) answer.Add(kScalerModes.TextOf(VX_SCALER_ON));
    if (supported & VX_CAN_SCALE_ANTIALIASED) answer.Add(kScalerModes.TextOf(VX_SCALER_ANTIALIASING));
    return ACQ_OK;
}

// Zoom

HostCode RequireZoom(Camera camera) {
    const auto supported = camera.Read(Zoom::GetSupported);
    if (!supported) return MistypedOr(ACQ_ERR_SDK_CALL, supported.status);
    return *supported == kOn ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

double RoundedUpToThousandths(double value) {
    constexpr double kThousand = 1000;
    return std::ceil(value * kThousand) / kThousand;
}

HostCode SetZoom(Camera camera, Arguments values) {
    const auto wanted = values.Single(ACQ_ERR_NOT_SUPPORTED).Real(0);
    if (!wanted) return wanted.error();
    RETURN_IF_FAILED(RequireZoom(camera));
    const double zoom = IsSensor523(camera.board.sensorInfo) ? RoundedUpToThousandths(*wanted) : *wanted;
    // Checked after the rounding, so that an overflow there is refused just like an infinity or
    // NaN from the host.
    if (!std::isfinite(zoom)) return ACQ_ERR_WRONG_VALUE;
    return RejectedOr(ACQ_ERR_SDK_CALL, camera.Write(Zoom::Set, zoom));
}

HostCode GetZoom(Camera camera, Answer& answer) {
    answer.Preset();
    RETURN_IF_FAILED(RequireZoom(camera));
    const auto zoom = camera.Read<double>(Zoom::Get);
    return zoom ? answer.Give(*zoom) : ACQ_ERR_SDK_CALL;
}

HostCode RangeOfZoom(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireZoom(camera));
    const auto range = camera.Read<Range<double>>(Zoom::GetRange);
    if (!range) return ACQ_ERR_SDK_CALL;
    // The default needs a query of its own, and the range is answered only if both queries
    // succeed.
    const auto standard = camera.Read<double>(Zoom::GetDefault);
    if (!standard) return ACQ_ERR_SDK_CALL;
    return answer.Give(range->minimum, range->maximum, range->increment, *standard);
}

bool NamesZoom(std::string_view name) { return Contains(name, "zoom"); }

HostCode ListZoomSteps(Camera camera, std::string_view, Answer& answer) {
    const auto supported = camera.Read(Zoom::GetSupported);
    // A failed query is mapped by ConvertSdkError here but by MistypedOr in RequireZoom, so
    // calling that function instead could change the code that the host sees.
    if (!supported) return ConvertSdkError(supported.status);
    if (*supported != kOn) return ACQ_ERR_NOT_SUPPORTED;
    const auto count = camera.Read(Zoom::GetStepCount);
    if (!count) return ConvertSdkError(count.status);
    if (!Fits(*count)) return ACQ_ERR_UNSPECIFIED;
    // The vector needs its full length before the exchange, because a span hands over existing
    // elements and cannot grow the vector.
    std::vector<double> steps(*count);
    const Status status = camera.Exchange(Zoom::GetSteps, std::span(steps));
    answer.AddAll(steps);
    return ConvertSdkError(status);
}

// Mirroring

template <MirrorEffect Effect>
HostCode SetFlip(Camera camera, Arguments values) {
    const auto state = values.Keyword(0, kTrueFalse, Case::Any);
    if (!state) return state.error();
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetRopEffect(camera.handle, Effect, *state)));
}

template <MirrorEffect Effect>
HostCode GetFlip(Camera camera, Answer& answer) {
    const int effects = vx_SetRopEffect(camera.handle, VX_GET_CURRENT, 0);
    // An SDK without the function answers 155, which has the bit of the vertical flip.
    if (effects == RESULT_NOT_SUPPORTED) return ACQ_ERR_NOT_SUPPORTED;
    // The query answers with one mask for both directions, so only the bit of this Effect decides.
    return answer.Give(TrueOrFalse((effects & Effect) != 0));
}

// Line scan

HostCode RequireLinescan(Camera camera, HostCode unreadable) {
    const auto capabilities = camera.Read(DeviceFeature::GetCapabilities);
    // The caller chooses the code for a capability read that fails: ACQ_ERR_SDK_CALL when the row
    // is set, ACQ_ERR_UNSPECIFIED when the row or its range is read.
    if (!capabilities) return UnsupportedOr(unreadable, capabilities.status);
    return *capabilities & VX_CAN_LINESCAN_ROW ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

// The limits of the image height serve as the limits of the row, with a fixed step of 1 in place
// of the camera's height increment.
Range<int> LinescanRows(Camera camera) {
    return {vx_SetImageSize(camera.handle, VX_GET_MINIMUM_HEIGHT, VX_QUERY_ONLY),
            vx_SetImageSize(camera.handle, VX_GET_MAXIMUM_HEIGHT, VX_QUERY_ONLY), 1};
}

HostCode SetLinescanRow(Camera camera, Arguments values) {
    const auto row = values.Single(ACQ_ERR_NOT_SUPPORTED).Integer(0);
    if (!row) return row.error();
    const Range<int> rows = LinescanRows(camera);
    // The range is checked before the capability, so a row outside it gets the range error even on
    // a camera without line scan.
    RETURN_IF_FAILED(row.Within(rows.minimum, rows.maximum).error());
    RETURN_IF_FAILED(RequireLinescan(camera, ACQ_ERR_SDK_CALL));
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(DeviceFeature::SetLinescanRow, *row)));
}

HostCode GetLinescanRow(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireLinescan(camera, ACQ_ERR_UNSPECIFIED));
    const auto row = camera.Recorded(camera.Read(DeviceFeature::GetLinescanRow));
    return row ? answer.Give(*row) : ACQ_ERR_UNSPECIFIED;
}

/// The default has always been half the span, which is not quite the middle row.
HostCode RangeOfLinescanRow(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireLinescan(camera, ACQ_ERR_UNSPECIFIED));
    const auto [minimum, maximum, increment] = LinescanRows(camera);
    // Rows 4 to 1024 give (1024 - 4) / 2 = 510, while the middle would be 514. Widening to 64 bits
    // keeps the subtraction from overflowing, whatever the two SDK calls have answered.
    return answer.Give(minimum, maximum, increment, (std::int64_t{maximum} - minimum) / 2);
}

HostCode GetSensorSize(Camera camera, Answer& answer) {
    const SensorRecord& sensor = camera.board.sensorInfo;
    // The sizes come from the stored sensor record without a call to the camera, and a 0 in either
    // one counts as unknown.
    if (sensor.maxWidth != 0 && sensor.maxHeight != 0) return answer.Give(sensor.maxWidth, sensor.maxHeight);
    PrintError("Error in FGGetParam: Couldn't query sensor info");
    return ACQ_ERR_UNSPECIFIED;
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "image_format", .description = "Specifies the image format",
     .set = SetFormat, .get = GetFormat, .values = ListFormats},
    {.name = "sensor_scaler_factor", .description = "Specifies the sensor scaler factor",
     .set = SetScalerFactor, .get = GetScalerFactor, .range = RangeOfScalerFactor},
    {.name = "sensor_scaler_mode", .description = "Specifies if the sensor scaler is enabled",
     .set = SetScalerMode, .get = GetScalerMode, .values = ListScalerModes},
    {.name = "zoom", .description = "Specifies the zoom value of the camera",
     .set = SetZoom, .get = GetZoom, .range = RangeOfZoom},
    {.name = "flip_horizontal", .description = "Horizontal image flipping (swaps left and right)",
     .set = SetFlip<VX_MIRROR_LEFT_RIGHT>, .get = GetFlip<VX_MIRROR_LEFT_RIGHT>, .values = Listed<kTrueFalse>},
    {.name = "flip_vertical", .description = "Vertical image flipping (swaps top and bottom)",
     .set = SetFlip<VX_MIRROR_TOP_BOTTOM>, .get = GetFlip<VX_MIRROR_TOP_BOTTOM>, .values = Listed<kTrueFalse>},
    {.name = "linescan_row", .description = "Sets the scan line used for the line scan mode",
     .set = SetLinescanRow, .get = GetLinescanRow, .range = RangeOfLinescanRow},
    {.name = "sensor_size", .description = "Info about the camera sensor",
     .get = GetSensorSize},
};
// clang-format on

}  // namespace

constinit const Family kImageFormatParameters = kParameters;
// The table entry for the zoom has a range but no list of values. The steps are offered through
// this form instead, for names that contain "zoom".
constinit const NameForm kZoomForm{.matches = NamesZoom, .values = ListZoomSteps};

}  // namespace acq
