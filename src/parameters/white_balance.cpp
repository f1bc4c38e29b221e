// White balance: by hand through the colour gains, or by the camera's automatic control.
#include "host/messages.h"
#include "parameters/auto_control.h"
#include "parameters/families.h"
#include "parameters/gain_channel.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// The mode

enum class Mode { Off, Continuous, Once };

// "disable" and "user" are both Off, so setting "user" ends the automatic control, and reading
// back cannot tell the two apart.
constexpr auto kModes = KeywordsFor<Mode>(
    {{"disable", Mode::Off}, {"auto", Mode::Continuous}, {"auto_once", Mode::Once}, {"user", Mode::Off}});

constexpr const char* WhiteBalanceName(Mode mode) { return kModes.TextOf(mode); }

constexpr bool IsNeitherZeroNorOne(int value) { return value != 0 && value != 1; }

/// The mode, unlike the multipliers, also serves sensors that do their own colour processing.
bool IsMonochrome(Camera camera) {
    // Color codes 0 and 1 count as monochrome and the rest as colour, so a code of 2 makes this
    // false.
    return !IsNeitherZeroNorOne(static_cast<int>(camera.board.sensorInfo.color));
}

/// A camera that lacks the first control may have the second.
HostCode SwitchControl(Camera camera, double state) {
    const Status status = WriteAuto(camera, AutoParameter::SetAutoWhiteBalance, state);
    // After these two results the second control is worth trying. Another error ends here: it is
    // recorded and returned without a second write.
    if (status == RESULT_NOT_SUPPORTED || status == RESULT_FAILURE) {
        return OkOr(ACQ_ERR_SDK_CALL, WriteAuto(camera, AutoParameter::SetSecondAutoWhiteBalance, state));
    }
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(status));
}

HostCode SetMode(Camera camera, Arguments values) {
    constexpr std::uint32_t kBoth = VX_AUTO_WHITE_BALANCE | VX_AUTO_SECOND_WHITE_BALANCE;
    const auto info = camera.Ask(vx_GetAutoInfo);
    if (!info) return ACQ_ERR_REFUSED;
    const std::uint32_t controls = info->capabilities & kBoth;
    // A monochrome sensor is let through when the camera reports both controls; one of them is not
    // enough.
    if (IsMonochrome(camera) && controls != kBoth) return ACQ_ERR_NOT_SUPPORTED;
    const auto text = values.Text(0);
    if (!text) return text.error();
    // Tested after the argument, so a call without text reports that first, even on a camera that
    // has neither control.
    if (controls == 0) return ACQ_ERR_WRONG_VALUE;

    // A word that kModes does not know is taken as Off and not refused: "manual" switches the
    // automatic control off and succeeds if the camera takes both writes.
    const Mode mode = kModes.CodeOf(*text, Case::Any).value_or(Mode::Off);
    RETURN_IF_FAILED(SwitchControl(camera, mode == Mode::Off ? VX_AUTO_OFF : VX_AUTO_ON));
    // This second write follows for every mode, because "auto" and "auto_once" differ in it alone:
    // going from "auto_once" to "auto" has to clear it.
    const double once = mode == Mode::Once ? VX_AUTO_ON : VX_AUTO_OFF;
    return OkOr(ACQ_ERR_SDK_CALL,
                camera.Recorded(WriteAuto(camera, AutoParameter::SetWhiteBalanceOnce, once)));
}

Result<Mode> ReadMode(Camera camera) {
    const auto first = camera.Recorded(ReadAuto(camera, AutoParameter::GetAutoWhiteBalance));
    if (!first) return ACQ_ERR_UNSPECIFIED;
    const auto second = camera.Recorded(ReadAuto(camera, AutoParameter::GetSecondAutoWhiteBalance));
    if (!second) return ACQ_ERR_UNSPECIFIED;
    // SwitchControl may have reached either control, so one that is on is enough.
    const bool automatic = *first >= VX_AUTO_ON || *second >= VX_AUTO_ON;
    if (!automatic) return Mode::Off;
    // Asked for once a control is known to be on; with both off, the flag would not change the
    // answer.
    const auto once = camera.Recorded(ReadAuto(camera, AutoParameter::GetWhiteBalanceOnce));
    if (!once) return ACQ_ERR_UNSPECIFIED;
    return *once >= VX_AUTO_ON ? Mode::Once : Mode::Continuous;
}

HostCode GetMode(Camera camera, Answer& answer) {
    if (IsMonochrome(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto mode = ReadMode(camera);
    if (!mode) return mode.error();
    return answer.Give(StoreText(camera.currInst.texts.whiteBalanceText, WhiteBalanceName(*mode)));
}

HostCode ListModes(Camera camera, Answer& answer) {
    // Set ahead of the test, so a monochrome camera leaves "disable" next to
    // ACQ_ERR_NOT_SUPPORTED.
    answer.Preset("disable");
    return IsMonochrome(camera) ? ACQ_ERR_NOT_SUPPORTED : answer.GiveAll(kModes);
}

// The multipliers are the colour gains on another scale.

constexpr double kMaximumMultiplier = 5.0;

template <const GainChannel& WhiteBalanceChannel>
HostCode SetMultiplier(Camera camera, Arguments values) {
    if (!IsColorSensor(camera.board.sensorInfo)) {
        PrintError("Error in FGSetParam: White balancing only possible in combination with color cameras!");
        return ACQ_ERR_REFUSED;
    }
    const auto multiplier = values.Number(0).Within(0, kMaximumMultiplier);
    if (!multiplier) return multiplier.error();
    // Maps 0 to 5 onto 0 to VX_MAXIMUM_GAIN: a multiplier of 1.0 asks for a fifth of the maximum
    // gain and 2.5 for half. The factor is a floating-point number because kMaximumMultiplier is
    // one.
    const int percent = TruncatedOrNearest(*multiplier * (VX_MAXIMUM_GAIN / kMaximumMultiplier));
    if (camera.Recorded(WriteGain(camera, WhiteBalanceChannel, percent)) == RESULT_SUCCESS) return ACQ_OK;
    PrintError("Error in FGSetParam: Couldn't set white balance multipliers!");
    return ACQ_ERR_SDK_CALL;
}

template <const GainChannel& WhiteBalanceChannel>
HostCode GetMultiplier(Camera camera, Answer& answer) {
    if (!IsColorSensor(camera.board.sensorInfo)) return ACQ_ERR_NOT_SUPPORTED;
    // Besides its own marks of failure, an SDK without the function answers 155: no gain at all.
    const int percent = ReadGain(camera, WhiteBalanceChannel.current);
    if (IsFailedGainQuery(percent) || percent < 0 || percent > VX_MAXIMUM_GAIN) {
        PrintError("Error in FGGetParam: Couldn't query white balance multipliers!");
        return ACQ_ERR_UNSPECIFIED;
    }
    // The cast comes before the division, which between integers would give 0 for any gain below
    // the maximum. Half the maximum gain reads as 2.5.
    return answer.Give(static_cast<double>(percent) / VX_MAXIMUM_GAIN * kMaximumMultiplier);
}

HostCode RangeOfMultiplier(Camera camera, Answer& answer) {
    constexpr double kStep = 0.01;
    // Four zeros and no error, whereas SetMultiplier and GetMultiplier return an error for the
    // same sensor.
    if (!IsColorSensor(camera.board.sensorInfo)) return answer.Give(0.0, 0.0, 0.0, 0.0);
    return answer.Give(0.0, kMaximumMultiplier, kStep, 1.0);
}

// The settings of the automatic control, which not every camera has.

bool HasControl(Camera camera) { return HasAutoInfoFlag(camera, VX_AUTO_WHITE_BALANCE); }

// Taking the type from the handler lets one wrapper serve setters and getters alike; either is
// refused with ACQ_ERR_REFUSED when the control is missing.
template <auto Handler>
constexpr decltype(Handler) IfControlled = Provided<HasControl, Handler, ACQ_ERR_REFUSED>;

template <GetHandler RangeOf>
HostCode ControlRange(Camera camera, Answer& answer) {
    // Ranges have a wrapper of their own because four integer zeros have to be in place before the
    // test; they then accompany the error when the control is missing.
    answer.PresetZeros(PAR_INTEGER, 4);
    return HasControl(camera) ? RangeOf(camera, answer) : ACQ_ERR_NOT_SUPPORTED;
}

/// One of two numbers that the camera only takes and gives together.
struct Half {
    AutoSetting commands;
    // Picks first or second out of the pair, so GetHalf and WriteHalf can serve all four settings.
    double AutoPair::*member;
};

constexpr AutoSetting kOffsets{AutoParameter::SetWhiteBalanceOffsets, AutoParameter::GetWhiteBalanceOffsets};
constexpr AutoSetting kGainLimits{AutoParameter::SetWhiteBalanceGainLimits,
                                  AutoParameter::GetWhiteBalanceGainLimits};

// The red and blue offsets share one pair of commands and differ in the member alone; the gain
// limits below are built the same way.
constexpr Half kRedOffset{kOffsets, &AutoPair::first};
constexpr Half kBlueOffset{kOffsets, &AutoPair::second};
constexpr Half kMinimumGain{kGainLimits, &AutoPair::first};
constexpr Half kMaximumGain{kGainLimits, &AutoPair::second};

constexpr int kMaxOffset = VX_MAXIMUM_WHITE_BALANCE_OFFSET;

// The parameter both is a copy of the pair as last read; one half is replaced and the pair goes
// back whole, which preserves the other half. An error in value returns before anything is
// written, so callers can pass on a range check without looking at it.
HostCode WriteHalf(Camera camera, const Half& half, AutoPair both, Result<int> value) {
    if (!value) return value.error();
    both.*half.member = *value;
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(WriteAutoPair(camera, half.commands.set, both)));
}

template <const Half& Setting>
HostCode GetHalf(Camera camera, Answer& answer) {
    const auto both = camera.Recorded(ReadAutoPair(camera, Setting.commands.get));
    // The dot binds tighter than .*, so Setting.member is taken first and then applied to the
    // pair.
    return both ? GiveTruncated(answer, (*both).*Setting.member) : ACQ_ERR_SDK_CALL;
}

template <const Half& Offset>
HostCode SetOffset(Camera camera, Arguments values) {
    const auto offset = values.Integer(0).Within(-kMaxOffset, kMaxOffset);
    if (!offset) return offset.error();
    // The other offset has to be read first, because the write sends both. The range is tested
    // before that, so a bad number never leads to this read.
    const auto offsets = ReadAutoPair(camera, kOffsets.get);
    return offsets ? WriteHalf(camera, Offset, *offsets, offset) : ACQ_ERR_SDK_CALL;
}

/// The limits may meet, but not cross.
template <const Half& Limit>
HostCode SetGainLimit(Camera camera, Arguments values) {
    // The type is checked at once, the range later: it depends on the other limit, which the
    // camera has to supply.
    const auto gain = values.Integer(0);
    if (!gain) return gain.error();
    const auto limits = ReadAutoPair(camera, kGainLimits.get);
    if (!limits) return ACQ_ERR_SDK_CALL;
    // Each limit is bounded by the other's current value. With limits of 10 and 60, the minimum
    // may be 0 to 60 and the maximum 10 to VX_MAXIMUM_GAIN.
    const auto allowed = Limit.member == kMinimumGain.member
                             ? gain.Within(0, TruncatedOrNearest(limits->second))
                             : gain.Within(TruncatedOrNearest(limits->first), VX_MAXIMUM_GAIN);
    return WriteHalf(camera, Limit, *limits, allowed);
}

HostCode RangeOfMinimumGain(Camera camera, Answer& answer) {
    const auto limits = camera.Recorded(ReadAutoPair(camera, kGainLimits.get));
    if (!limits) return ACQ_ERR_SDK_CALL;
    // The range told to the host keeps the limits one apart: with a maximum of 60 it ends at 59,
    // while SetGainLimit also takes 60.
    return answer.Give(0, TruncatedOrNearest(limits->second - 1), 1, 0);
}

HostCode RangeOfMaximumGain(Camera camera, Answer& answer) {
    const auto limits = camera.Recorded(ReadAutoPair(camera, kGainLimits.get));
    if (!limits) return ACQ_ERR_SDK_CALL;
    // The mirror image of the minimum's range: with a minimum of 10 it starts at 11, and the
    // default is the highest gain.
    return answer.Give(TruncatedOrNearest(limits->first + 1), VX_MAXIMUM_GAIN, 1, VX_MAXIMUM_GAIN);
}

HostCode SetSpeed(Camera camera, Arguments values) {
    // The bounds are the ones the table tells the host through ControlRange, so the two have to
    // change together.
    const auto speed = values.Integer(0).Within(0, VX_MAXIMUM_AUTO_SPEED);
    if (!speed) return speed.error();
    return OkOr(ACQ_ERR_SDK_CALL,
                camera.Recorded(WriteAuto(camera, AutoParameter::SetWhiteBalanceSpeed, *speed)));
}

HostCode GetSpeed(Camera camera, Answer& answer) {
    const auto speed = camera.Recorded(ReadAuto(camera, AutoParameter::GetWhiteBalanceSpeed));
    return speed ? GiveTruncated(answer, *speed) : ACQ_ERR_UNSPECIFIED;
}

HostCode SetArea(Camera camera, Arguments values) {
    return SetMeasuringArea(camera, values, Aoi::SetAutoWhiteBalance);
}

HostCode GetArea(Camera camera, Answer& answer) {
    return GetMeasuringArea(camera, answer, Aoi::GetAutoWhiteBalance, ACQ_ERR_NOT_SUPPORTED);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "white_balance", .description = "Specifies the desired white balancing mode",
     .set = SetMode, .get = GetMode, .values = ListModes},
    {.name = "white_balance_r",
     .description = "Specifies the white balancing multiplier for the red channel",
     .set = SetMultiplier<kRedGain>, .get = GetMultiplier<kRedGain>, .range = RangeOfMultiplier},
    {.name = "white_balance_g",
     .description = "Specifies the white balancing multiplier for the green channel",
     .set = SetMultiplier<kGreenGain>, .get = GetMultiplier<kGreenGain>, .range = RangeOfMultiplier},
    {.name = "white_balance_b",
     .description = "Specifies the white balancing multiplier for the blue channel",
     .set = SetMultiplier<kBlueGain>, .get = GetMultiplier<kBlueGain>, .range = RangeOfMultiplier},
    {.name = "auto_whitebalance_min_gain",
     .description = "Limits the minimum gain for red, green and blue channels, when used by the automatic whitebalance control unit",
     .set = IfControlled<SetGainLimit<kMinimumGain>>, .get = IfControlled<GetHalf<kMinimumGain>>,
     .range = ControlRange<RangeOfMinimumGain>},
    {.name = "auto_whitebalance_max_gain",
     .description = "Limits the maximum gain for red, green and blue channels, when used by the automatic whitebalance control unit",
     .set = IfControlled<SetGainLimit<kMaximumGain>>, .get = IfControlled<GetHalf<kMaximumGain>>,
     .range = ControlRange<RangeOfMaximumGain>},
    {.name = "auto_whitebalance_offset_r",
     .description = "Specifies the offset for the red gain channel relative to the green one when used by the automatic whitebalance control unit",
     .set = IfControlled<SetOffset<kRedOffset>>, .get = IfControlled<GetHalf<kRedOffset>>,
     .range = ControlRange<Fixed<-kMaxOffset, kMaxOffset, 1, 0>>},
    {.name = "auto_whitebalance_offset_b",
     .description = "Specifies the offset for the blue gain channel relative to the green one when used by the automatic whitebalance control unit",
     .set = IfControlled<SetOffset<kBlueOffset>>, .get = IfControlled<GetHalf<kBlueOffset>>,
     .range = ControlRange<Fixed<-kMaxOffset, kMaxOffset, 1, 0>>},
    {.name = "auto_whitebalance_roi",
     .description = "Specifies the ROI of the automatic whitebalance control unit",
     .set = IfControlled<SetArea>, .get = IfControlled<GetArea>, .hidden = true},
    {.name = "auto_whitebalance_speed",
     .description = "Specifies the speed of the automatic whitebalance control unit",
     .set = IfControlled<SetSpeed>, .get = IfControlled<GetSpeed>,
     .range = ControlRange<Fixed<0, VX_MAXIMUM_AUTO_SPEED, 1, VX_DEFAULT_AUTO_SPEED>>},
};
// clang-format on

}  // namespace

constinit const Family kWhiteBalanceParameters = kParameters;

}  // namespace acq
