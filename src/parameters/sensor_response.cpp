// How the sensor turns light into pixel values: knee points, logarithmic mode, gamma, depth and noise
// correction.
#include "sdk/sensor_response.h"

#include "acquisition/compatibility.h"
#include "parameters/device_word.h"
#include "parameters/families.h"

namespace acq {
namespace {

// HDR knee points

HostCode RequireKneepoints(Camera camera, HostCode unreadable) {
    // The caller chooses the code for a mode that cannot be read, since setting and getting report
    // that differently. A camera without HDR is "not supported", and one with another kind of HDR
    // answers ACQ_ERR_SDK_CALL.
    const auto mode = camera.Ask(vx_GetHdrMode);
    if (!mode) return unreadable;
    if (*mode == VX_HDR_NONE) return ACQ_ERR_NOT_SUPPORTED;
    return *mode == VX_HDR_KNEEPOINTS ? ACQ_OK : ACQ_ERR_SDK_CALL;
}

bool IsRisingWithin(std::span<const Kneepoint> curve, const HdrKneepointInfo& bounds) {
    // Starting from the lowest corner lets the comparison with the previous point double as the
    // check of the lower bounds for the first one.
    Kneepoint previous{bounds.lowestX, bounds.lowestY};
    for (const Kneepoint point : curve) {
        // Equal coordinates are allowed. With bounds from 0 to 100, the points (20,40), (20,60)
        // pass, while (20,40), (30,35) fail because y falls.
        if (point.x < previous.x || point.y < previous.y) return false;
        if (point.x > bounds.highestX || point.y > bounds.highestY) return false;
        previous = point;
    }
    return true;
}

HostCode SetKneepoints(Camera camera, Arguments values) {
    // The values are pairs of x and y, so an odd count cannot describe a curve.
    if (values.size() < 0 || values.size() % 2 != 0) return ACQ_ERR_NOT_SUPPORTED;
    if (!values.HasArray()) return ACQ_ERR_WRONG_TYPE;
    const auto bounds = camera.Ask(vx_GetHdrKneepointInfo);
    if (!bounds) return ACQ_ERR_NOT_SUPPORTED;
    // Every value is checked to be a number before the camera's mode is asked for. The
    // dereferences further down rely on this.
    for (int index = 0; index < values.size(); ++index) RETURN_IF_FAILED(values.Number(index).error());
    RETURN_IF_FAILED(RequireKneepoints(camera, ACQ_ERR_SDK_CALL));

    HdrKneepoints curve{.count = values.size() / 2};
    // Has to come before the loop, which would otherwise write past the fixed array of points.
    if (curve.count > kMaxKneepoints) return ACQ_ERR_WRONG_VALUE;
    for (int i = 0; i < curve.count; ++i) {
        // Point i takes the values 2i and 2i + 1, so six values make three points and the last is
        // built from values 4 and 5.
        curve.points[i] = {*values.Number(2 * i), *values.Number(2 * i + 1)};
    }
    // Only the points that were filled in are examined. The rest of the array holds zeros, which
    // would look like a falling curve.
    if (!IsRisingWithin(std::span(curve.points).first(curve.count), *bounds)) return ACQ_ERR_WRONG_VALUE;
    return OkOr(ACQ_ERR_SDK_CALL, vx_SetHdrKneepoints(camera.handle, &curve));
}

/// As many pairs as the camera has room for; those that are not in use read as zeros.
HostCode GetKneepoints(Camera camera, Answer& answer) {
    const auto info = camera.Ask(vx_GetHdrKneepointInfo);
    // If the info query fails, the largest number that the structure can hold is used instead, and
    // the checks below decide whether there is anything to read.
    const int room = info ? info->count : kMaxKneepoints;
    // Guards both the size of the prepared answer and the indexing of the fixed array further
    // down.
    if (!Fits(room, kMaxKneepoints)) return answer.Empty(ACQ_ERR_UNSPECIFIED);
    answer.PresetZeros(PAR_REAL, 2 * room);
    RETURN_IF_FAILED(RequireKneepoints(camera, ACQ_ERR_UNSPECIFIED));

    // The count goes in as the room available. After the call it is read as the number of points
    // in use, which is why it is checked a second time before it bounds an index.
    HdrKneepoints curve{.count = room};
    const Status status = vx_GetHdrKneepoints(camera.handle, &curve);
    if (status != RESULT_SUCCESS) return answer.Empty(UnsupportedOr(ACQ_ERR_UNSPECIFIED, status));
    if (!Fits(curve.count, kMaxKneepoints)) return answer.Empty(ACQ_ERR_UNSPECIFIED);

    answer.Preset();
    for (int i = 0; i < room; ++i) {
        // With room for four points and two in use, the answer is those two pairs followed by four
        // zeros, so its length depends on the room and not on the curve.
        const Kneepoint point = i < curve.count ? curve.points[i] : Kneepoint{};
        answer.Add(point.x, point.y);
    }
    return ACQ_OK;
}

HostCode GetKneepointInfo(Camera camera, Answer& answer) {
    const auto info = camera.Ask(vx_GetHdrKneepointInfo);
    if (!info) return answer.Empty(ACQ_ERR_NOT_SUPPORTED);
    // The order is fixed for the host: the room, the number in use, then lowest and highest x,
    // then lowest and highest y.
    return answer.Give(info->count, info->usedCount, info->lowestX, info->highestX, info->lowestY,
                       info->highestY);
}

HostCode SetKneepointMode(Camera camera, Arguments values) {
    RETURN_IF_FAILED(values.Single(ACQ_ERR_NOT_SUPPORTED).Text(0).error());
    // The camera is asked before the word is looked up, so without knee points the host learns of
    // that rather than of a misspelt word.
    RETURN_IF_FAILED(RequireKneepoints(camera, ACQ_ERR_SDK_CALL));
    const auto state = values.Keyword(0, kEnableDisable, Case::Exact);
    if (!state) return state.error();
    return OkOr(ACQ_ERR_SDK_CALL, vx_EnableHdr(camera.handle, *state));
}

HostCode ListKneepointModes(Camera camera, Answer& answer) {
    const auto mode = camera.Ask(vx_GetHdrMode);
    if (!mode) return ACQ_ERR_UNSPECIFIED;
    // Unlike RequireKneepoints, this answers "not supported" for other kinds of HDR as well as for
    // none.
    return *mode == VX_HDR_KNEEPOINTS ? answer.GiveAll(kEnableDisable) : ACQ_ERR_NOT_SUPPORTED;
}

// Logarithmic mode

constexpr auto kLogModes =
    KeywordsFor<LogMode>({{"auto", LogMode::Automatic}, {"off", LogMode::Off}, {"manual", LogMode::Manual}});

HostCode SetLogMode(Camera camera, Arguments values) {
    const auto mode = values.Single(ACQ_ERR_NOT_SUPPORTED).Keyword(0, kLogModes, Case::Exact);
    if (!mode) return mode.error();
    return UnsupportedOr(ACQ_ERR_UNSPECIFIED, camera.Write(DeviceFeature::SetLogMode, *mode));
}

HostCode GetLogMode(Camera camera, Answer& answer) {
    const auto mode = camera.Read<LogMode>(DeviceFeature::GetLogMode);
    if (!mode) return answer.Empty(UnsupportedOr(ACQ_ERR_UNSPECIFIED, mode.status));
    // The last argument is the code for a mode that has no word in kLogModes.
    return answer.GiveKeyword(kLogModes, *mode, ACQ_ERR_WRONG_VALUE);
}

HostCode ListLogModes(Camera camera, Answer& answer) {
    // The read only probes whether the camera has the feature. All three words are offered
    // whatever mode is on.
    return camera.Read(DeviceFeature::GetLogMode) ? answer.GiveAll(kLogModes) : ACQ_ERR_NOT_SUPPORTED;
}

/// A number that the manual logarithmic mode is steered by.
struct LogSetting {
    // The four features and the lower limit are bundled so that the three templates below can
    // serve both the gain and the value.
    DeviceFeature set;
    DeviceFeature get;
    DeviceFeature range;
    DeviceFeature standard;
    // Checked on the host before the camera is written to; kIntMin amounts to no limit.
    int minimum;
};

// The settings are passed to the templates by reference, which works because they are constants
// with static storage.
constexpr LogSetting kLogGain{DeviceFeature::SetLogGain, DeviceFeature::GetLogGain,
                              DeviceFeature::GetLogGainRange, DeviceFeature::GetLogGainDefault, 0};
constexpr LogSetting kLogValue{DeviceFeature::SetLogValue, DeviceFeature::GetLogValue,
                               DeviceFeature::GetLogValueRange, DeviceFeature::GetLogValueDefault, kIntMin};

// Reading and ranges need the manual mode just as setting does. In the automatic mode or with the
// mode off, all three answer "not supported".
HostCode RequireManualLogMode(Camera camera) {
    const auto mode = camera.Read<LogMode>(DeviceFeature::GetLogMode);
    if (!mode) return ACQ_ERR_UNSPECIFIED;
    return *mode == LogMode::Manual ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

template <const LogSetting& Setting>
HostCode SetLogSetting(Camera camera, Arguments values) {
    const auto number = values.Single(ACQ_ERR_NOT_SUPPORTED).Integer(0);
    if (!number) return number.error();
    RETURN_IF_FAILED(RequireManualLogMode(camera));
    // The limit is applied after the mode, so a gain of -1 is a wrong value in manual mode but
    // "not supported" outside it.
    if (*number < Setting.minimum) return ACQ_ERR_WRONG_VALUE;
    return RejectedOr(ACQ_ERR_UNSPECIFIED, camera.Write(Setting.set, *number));
}

template <const LogSetting& Setting>
HostCode GetLogSetting(Camera camera, Answer& answer) {
    answer.Preset();
    RETURN_IF_FAILED(RequireManualLogMode(camera));
    const auto number = camera.Read(Setting.get);
    return number ? answer.Give(*number) : UnsupportedOr(ACQ_ERR_UNSPECIFIED, number.status);
}

template <const LogSetting& Setting>
HostCode RangeOfLogSetting(Camera camera, Answer& answer) {
    answer.PresetZeros(PAR_INTEGER, 4);
    RETURN_IF_FAILED(RequireManualLogMode(camera));
    return GiveDeviceRange(camera, answer, Setting.range, Setting.standard);
}

// Gamma. To the boards of compatibility mode it was a switch.

HostCode SetGamma(Camera camera, Arguments values) {
    // A text is accepted without any effect: the camera is not touched, and later reads do not
    // reflect it.
    if (compatibilityMode && values.Is(0, PAR_STRING)) return ACQ_OK;
    const auto gamma = values.Number(0);
    if (!gamma) return gamma.error();
    // The limits are compared after the conversion, so they apply to the very integer that is sent
    // and not to the number the host gave.
    const int hundredths = TruncatedOrNearest(*gamma * VX_GAMMA_ONE);
    if (hundredths < VX_MINIMUM_GAMMA || hundredths > VX_MAXIMUM_GAMMA) return ACQ_ERR_WRONG_VALUE;
    return UnsupportedOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetGamma(camera.handle, hundredths)));
}

/// The query cannot tell a gamma from a failure, but setting what it answered can.
HostCode RequireGamma(Camera camera) {
    // The inner call runs first and reads the current value, and the outer one writes it back. The
    // readers of gamma therefore also write to the camera, though only the value that it already
    // had.
    return UnsupportedOr(ACQ_ERR_SDK_CALL,
                         vx_SetGamma(camera.handle, vx_SetGamma(camera.handle, VX_GET_CURRENT)));
}

// The cast is needed because dividing two integers would drop the fraction. VX_GAMMA_ONE itself
// becomes 1.0.
constexpr double GammaOf(int hundredths) { return static_cast<double>(hundredths) / VX_GAMMA_ONE; }

HostCode GetGamma(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireGamma(camera));
    // The camera's gamma is not reported in this mode. The check above still comes first, so a
    // camera without gamma fails here too.
    if (compatibilityMode) return answer.Give("disable");
    return answer.Give(GammaOf(vx_SetGamma(camera.handle, VX_GET_CURRENT)));
}

HostCode RangeOfGamma(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireGamma(camera));
    // Minimum, maximum, increment and default: the increment is one unit of the SDK's integer
    // scale, and the default is a gamma of 1.0.
    answer.Add(GammaOf(VX_MINIMUM_GAMMA), GammaOf(VX_MAXIMUM_GAMMA), GammaOf(1), GammaOf(VX_GAMMA_ONE));
    if (compatibilityMode) answer.AddAll(kEnableDisable);
    return ACQ_OK;
}

// Sensor bit depth

struct BitDepth {
    // The number as the host sees it, with -1 for the automatic choice.
    int bits;
    SensorBitDepth mode;

    // Compares with the whole mode rather than with zero, so every bit of the mode has to be
    // supported. For the mask 6, a mode of 2 is among the supported ones and a mode of 1 is not.
    bool IsAmong(int supported) const { return (supported & mode) == mode; }
};

// All three handlers search this table, and its order is the order in which ListBitDepths offers
// the depths.
constexpr BitDepth kBitDepths[] = {
    {8, VX_DEPTH_8}, {10, VX_DEPTH_10}, {12, VX_DEPTH_12}, {-1, VX_DEPTH_AUTOMATIC}};

HostCode SetBitDepth(Camera camera, Arguments values) {
    const auto bits = values.Single(ACQ_ERR_NOT_SUPPORTED).Integer(0);
    if (!bits) return bits.error();
    const int supported = *camera.Read(DeviceFeature::GetSensorBitDepths);
    for (const BitDepth depth : kBitDepths) {
        // A depth that the table lacks, such as 9, runs through the loop and ends as a wrong
        // value. One that the table has but the camera does not is "not supported".
        if (depth.bits != *bits) continue;
        if (!depth.IsAmong(supported)) return ACQ_ERR_NOT_SUPPORTED;
        return UnsupportedOr(ACQ_ERR_SDK_CALL, camera.Write(DeviceFeature::SetSensorBitDepth, depth.mode));
    }
    return ACQ_ERR_WRONG_VALUE;
}

HostCode GetBitDepth(Camera camera, Answer& answer) {
    const auto supported = camera.Read(DeviceFeature::GetSensorBitDepths);
    if (!supported) return QueryFailure(supported.status, answer);
    const auto mode = camera.Read(DeviceFeature::GetSensorBitDepth);
    if (!mode) return QueryFailure(mode.status, answer);
    // Requires at least one of the fixed depths: a camera that supports only the automatic choice
    // gets an error here.
    if ((*supported & (VX_DEPTH_8 | VX_DEPTH_10 | VX_DEPTH_12)) == 0) return ACQ_ERR_UNSPECIFIED;
    for (const BitDepth depth : kBitDepths) {
        if (depth.mode == *mode) return answer.Give(depth.bits);
    }
    return ACQ_ERR_WRONG_VALUE;
}

HostCode ListBitDepths(Camera camera, Answer& answer) {
    const auto supported = camera.Read(DeviceFeature::GetSensorBitDepths);
    if (!supported) return QueryFailure(supported.status, answer);
    // The current depth serves only as a test that it can be read; its value does not affect the
    // list.
    if (const auto mode = camera.Read(DeviceFeature::GetSensorBitDepth); !mode) {
        return QueryFailure(mode.status, answer);
    }
    for (const BitDepth depth : kBitDepths) {
        // A camera that supports 8 and 12 bits but neither 10 nor the automatic choice gets the
        // answer 8, 12.
        if (depth.IsAmong(*supported)) answer.Add(depth.bits);
    }
    return ACQ_OK;
}

// Fixed-pattern noise

constexpr auto kFpnModes =
    KeywordsFor<FpnCorrection>({{"hardware", FpnCorrection::Hardware}, {"disable", FpnCorrection::Off}});

// This one constant ties the words to the pair of device features, and the shared keyword handlers
// in the table below take it as their template argument.
constexpr KeywordSetting kFpn{kFpnModes, DeviceFeature::GetFpnCorrection, DeviceFeature::SetFpnCorrection};

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "hdr_kneepoints", .description = "Specifies the HDR knee points",
     .set = SetKneepoints, .get = GetKneepoints},
    {.name = "hdr_kneepoints_info", .description = "Get informations about the HDR knee points",
     .get = GetKneepointInfo},
    {.name = "hdr_kneepoints_mode", .description = "Specifies the HDR knee point mode",
     .set = SetKneepointMode, .values = ListKneepointModes},
    {.name = "log_mode", .description = "Specifies the log mode",
     .set = SetLogMode, .get = GetLogMode, .values = ListLogModes},
    {.name = "log_mode_gain", .description = "Specifies the log mode gain",
     .set = SetLogSetting<kLogGain>, .get = GetLogSetting<kLogGain>, .range = RangeOfLogSetting<kLogGain>},
    {.name = "log_mode_value", .description = "Specifies the log mode value",
     .set = SetLogSetting<kLogValue>, .get = GetLogSetting<kLogValue>, .range = RangeOfLogSetting<kLogValue>},
    {.name = "gamma", .description = "Specifies the gamma value of the camera",
     .set = SetGamma, .get = GetGamma, .range = RangeOfGamma},
    {.name = "sensor_bit_depth", .description = "Specifies the sensor bit depth",
     .set = SetBitDepth, .get = GetBitDepth, .values = ListBitDepths},
    {.name = "fpn_correction_mode", .description = "Specifies the FPN correction mode",
     .set = SetKeywordSetting<kFpn>, .get = GetKeywordSetting<kFpn>, .values = ListKeywordSetting<kFpn>},
};
// clang-format on

}  // namespace

// The order of the entries is free as far as the name lists go, since those are sorted when they
// are built.
constinit const Family kSensorResponseParameters = kParameters;

}  // namespace acq
