// The camera's amplifiers, in percent and as factors, and the automatic gain control.
#include <algorithm>

#include "host/messages.h"
#include "parameters/auto_control.h"
#include "parameters/device_word.h"
#include "parameters/families.h"
#include "parameters/gain_channel.h"

namespace acq {
namespace {

bool HasGain(Camera camera, const GainChannel& channel) {
    return camera.board.sensorInfo.*channel.present != 0;
}

// Automatic gain

Reply<AutoSetting> SelectAutoGainCommand(Camera camera) {
    using enum AutoParameter;
    constexpr AutoControl kControls[] = {
        kAutoGainAndExposure,
        {VX_AUTO_SECOND_GAIN, {SetSecondAutoGain, GetSecondAutoGain}},
        {VX_AUTO_GAIN, {SetAutoGain, GetAutoGain}},
    };
    return SelectAutoSwitch(camera, kControls);
}

HostCode SetAgc(Camera camera, Arguments values) {
    RETURN_IF_FAILED(values.Text(0).error());
    const auto commands = SelectAutoGainCommand(camera);
    if (!commands) return ACQ_ERR_REFUSED;
    const auto state = values.Keyword(0, kAnySwitch, Case::Any);
    if (!state) return state.error();
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(WriteAuto(camera, commands->set, *state)));
}

HostCode GetAgc(Camera camera, Answer& answer) {
    const auto commands = SelectAutoGainCommand(camera);
    if (!commands) return ACQ_ERR_REFUSED;
    const auto state = camera.Recorded(ReadAuto(camera, commands->get));
    return state ? answer.Give(EnableOrDisable(*state == VX_AUTO_ON)) : ACQ_ERR_UNSPECIFIED;
}

HostCode ListAgc(Camera camera, Answer& answer) {
    return SelectAutoGainCommand(camera) ? answer.Give("disable", "enable") : answer.Give("disable");
}

/// Answers "auto" in place of what `Manual` would. Only the plain automatic gain counts here.
template <GetHandler Manual>
HostCode GetUnlessAutomatic(Camera camera, Answer& answer) {
    if (!HasGain(camera, kMasterGain)) return ACQ_ERR_NOT_SUPPORTED;
    const auto automatic = camera.Recorded(ReadAuto(camera, AutoParameter::GetAutoGain));
    if (!automatic) return ACQ_ERR_UNSPECIFIED;
    return *automatic == VX_AUTO_ON ? answer.Give("auto") : Manual(camera, answer);
}

// Gain in percent. Its limits are the camera's business, but not the numbers that would make it set nothing.

constexpr QueryCodes kKeepGain{VX_KEEP_GAIN, VX_KEEP_GAIN};
constexpr QueryCodes kGainQueries{VX_GET_MASTER_GAIN, VX_GET_DEFAULT_RED_GAIN};

template <const GainChannel& Channel>
HostCode SetGain(Camera camera, Arguments values) {
    const auto percent = values.Integer(0).Except(kKeepGain);
    if (!percent) return percent.error();
    return OkOr(ACQ_ERR_WRONG_VALUE, camera.Recorded(WriteGain(camera, Channel, *percent)));
}

template <const GainChannel& Channel>
HostCode GetGain(Camera camera, Answer& answer) {
    return HasGain(camera, Channel) ? answer.Give(ReadGain(camera, Channel.current)) : ACQ_ERR_NOT_SUPPORTED;
}

template <const GainChannel& Channel>
HostCode RangeOfGain(Camera camera, Answer& answer) {
    answer.PresetZeros(PAR_INTEGER, 4);
    if (!HasGain(camera, Channel)) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(0, VX_MAXIMUM_GAIN, 1, ReadGain(camera, Channel.standard));
}

HostCode SetMasterGainMode(Camera camera, Arguments values) {
    const auto commands = SelectAutoGainCommand(camera);
    if (!commands) return ConvertSdkError(commands.status);
    const auto state = values.Keyword(0, kAutoOrManual, Case::Any);
    if (!state) return state.error();
    if (*state == VX_AUTO_ON) {
        RETURN_IF_FAILED(
            RequireManualFrameRate(camera, "You have to disable auto framerate before setting auto gain!"));
    }
    return SwitchAuto(camera, commands->set, *state);
}

HostCode SetMasterGain(Camera camera, Arguments values) {
    if (values.Is(0, PAR_STRING)) return SetMasterGainMode(camera, values);
    RETURN_IF_FAILED(values.Integer(0).Except(kKeepGain).Except(kGainQueries).error());
    RETURN_IF_FAILED(SwitchCombinedControlOff(camera));
    return SetGain<kMasterGain>(camera, values);
}

HostCode RangeOfMasterGain(Camera camera, Answer& answer) {
    if (!HasGain(camera, kMasterGain)) return answer.Give(0, 0, 0, 0);
    return answer.Give(0, VX_MAXIMUM_GAIN, 1, ReadGain(camera, kMasterGain.standard), "auto", "manual");
}

// Gain as a factor

int ExchangeFactor(Camera camera, GainFactorOperation operation, const GainChannel& channel, int factor = 0) {
    return vx_SetHWGainFactor(camera.handle, GainFactorCommand(operation, channel.amplifier), factor);
}

HostCode RequireManualGain(Camera camera) {
    const auto automatic = camera.Recorded(ReadAuto(camera, AutoParameter::GetAutoGain));
    if (!automatic) return ACQ_ERR_SDK_CALL;
    if (*automatic != VX_AUTO_ON) return ACQ_OK;
    PrintError("Error in FGSetParam: Please disable 'agc'.");
    return ACQ_ERR_SDK_CALL;
}

template <const GainChannel& Channel>
HostCode SetFactor(Camera camera, Arguments values) {
    const auto factor = values.Integer(0);
    if (!factor) return factor.error();
    if (!HasGain(camera, Channel)) return ACQ_ERR_NOT_SUPPORTED;
    if (Channel.amplifier == VX_MASTER) RETURN_IF_FAILED(RequireManualGain(camera));
    const int applied = ExchangeFactor(camera, VX_SET_FACTOR, Channel, *factor);
    return applied == VX_GAIN_FACTOR_REFUSED ? ACQ_ERR_WRONG_VALUE : ACQ_OK;
}

template <const GainChannel& Channel>
HostCode GetFactor(Camera camera, Answer& answer) {
    if (!HasGain(camera, Channel)) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(ExchangeFactor(camera, VX_GET_FACTOR, Channel));
}

template <const GainChannel& Channel>
HostCode RangeOfFactor(Camera camera, Answer& answer) {
    answer.PresetZeros(PAR_INTEGER, 4);
    if (!HasGain(camera, Channel)) return ACQ_ERR_NOT_SUPPORTED;
    const int maximum = ExchangeFactor(camera, VX_GET_MAXIMUM_FACTOR, Channel, VX_MAXIMUM_GAIN);
    return answer.Give(VX_GAIN_FACTOR_ONE, maximum, 1,
                       ExchangeFactor(camera, VX_GET_DEFAULT_FACTOR, Channel));
}

// Gain boost

constexpr auto kBoosts = KeywordsFor<GainBoost>({{"disable", VX_BOOST_OFF}, {"enable", VX_BOOST_ON}});

int BoostSupport(Camera camera) {
    return OfferedBits(vx_SetGainBoost(camera.handle, VX_GET_BOOST_SUPPORTED));
}

bool CanBoost(Camera camera) { return (BoostSupport(camera) & VX_BOOST_ON) != 0; }

HostCode SetBoost(Camera camera, Arguments values) {
    const auto boost = values.Keyword(0, kBoosts, Case::Any, ACQ_ERR_WRONG_TYPE);
    if (!boost) return boost.error();
    if (*boost == VX_BOOST_ON && !CanBoost(camera)) return ACQ_ERR_NOT_SUPPORTED;
    return OkOr(ACQ_ERR_WRONG_VALUE, camera.Recorded(vx_SetGainBoost(camera.handle, *boost)));
}

HostCode GetBoost(Camera camera, Answer& answer) {
    if (BoostSupport(camera) == 0) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(EnableOrDisable(vx_SetGainBoost(camera.handle, VX_GET_BOOST) == VX_BOOST_ON));
}

HostCode ListBoosts(Camera camera, Answer& answer) {
    return CanBoost(camera) ? answer.GiveAll(kBoosts) : answer.Give("disable");
}

// Contrast. Newer SDKs have none, so the upper part of its scale is laid over the master gain.

constexpr int kContrastWithoutGain = 215;
constexpr int kContrastPerPercent = 3;

bool SdkHasContrast() { return vx_GetDLLVersion() < SdkVersion(3, 40, 0); }

HostCode SetContrast(Camera camera, Arguments values) {
    const auto contrast = values.Integer(0).Within(0, VX_MAXIMUM_CONTRAST);
    if (!contrast) return contrast.error();
    const int percent = std::max(*contrast - kContrastWithoutGain, 0) / kContrastPerPercent;
    const Status status =
        SdkHasContrast() ? vx_SetContrast(camera.handle, *contrast) : WriteGain(camera, kMasterGain, percent);
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(status));
}

HostCode GetContrast(Camera camera, Answer& answer) {
    if (SdkHasContrast()) return answer.Give(vx_SetContrast(camera.handle, VX_GET_CURRENT));
    const int percent = ReadGain(camera, kMasterGain.current);
    const auto contrast = Narrowed(std::int64_t{percent} * kContrastPerPercent + kContrastWithoutGain);
    return contrast && !IsFailedGainQuery(percent) ? answer.Give(*contrast) : ACQ_ERR_UNSPECIFIED;
}

// The sensor's source gain

HostCode SetSourceGain(Camera camera, Arguments values) {
    const auto gain = values.Single(ACQ_ERR_NOT_SUPPORTED).Integer(0);
    if (!gain) return gain.error();
    return RejectedOr(ACQ_ERR_SDK_CALL, camera.Write(DeviceFeature::SetSourceGain, *gain));
}

HostCode GetSourceGain(Camera camera, Answer& answer) {
    const auto gain = camera.Read(DeviceFeature::GetSourceGain);
    return gain ? answer.Give(*gain) : QueryFailure(gain.status, answer);
}

HostCode RangeOfSourceGain(Camera camera, Answer& answer) {
    return GiveDeviceRange(camera, answer, DeviceFeature::GetSourceGainRange,
                           DeviceFeature::GetSourceGainDefault);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "agc", .description = "Enables or disables the auto gain control of the camera.",
     .set = SetAgc, .get = GetAgc, .values = ListAgc},
    {.name = "gain_master", .description = "Specifies the master gain multiplier in percent",
     .set = SetMasterGain, .get = GetUnlessAutomatic<GetGain<kMasterGain>>, .range = RangeOfMasterGain},
    {.name = "gain_r", .description = "Specifies the red gain multiplier in percent",
     .set = SetGain<kRedGain>, .get = GetGain<kRedGain>, .range = RangeOfGain<kRedGain>},
    {.name = "gain_g", .description = "Specifies the green gain multiplier in percent",
     .set = SetGain<kGreenGain>, .get = GetGain<kGreenGain>, .range = RangeOfGain<kGreenGain>},
    {.name = "gain_b", .description = "Specifies the blue gain multiplier in percent",
     .set = SetGain<kBlueGain>, .get = GetGain<kBlueGain>, .range = RangeOfGain<kBlueGain>},
    {.name = "gain_factor_master", .description = "Specifies the master gain multiplier",
     .set = SetFactor<kMasterGain>, .get = GetUnlessAutomatic<GetFactor<kMasterGain>>,
     .range = RangeOfFactor<kMasterGain>},
    {.name = "gain_factor_r", .description = "Specifies the red gain multiplier",
     .set = SetFactor<kRedGain>, .get = GetFactor<kRedGain>, .range = RangeOfFactor<kRedGain>},
    {.name = "gain_factor_g", .description = "Specifies the green gain multiplier",
     .set = SetFactor<kGreenGain>, .get = GetFactor<kGreenGain>, .range = RangeOfFactor<kGreenGain>},
    {.name = "gain_factor_b", .description = "Specifies the blue gain multiplier",
     .set = SetFactor<kBlueGain>, .get = GetFactor<kBlueGain>, .range = RangeOfFactor<kBlueGain>},
    {.name = "gain_boost",
     .description = "Enables or disables the additional gain boost feature of some models",
     .set = SetBoost, .get = GetBoost, .values = ListBoosts},
    {.name = "contrast", .description = "Changes contrast between 0% and 200%",
     .set = SetContrast, .get = GetContrast, .range = Fixed<0, VX_MAXIMUM_CONTRAST, 1, VX_DEFAULT_CONTRAST>,
     .hidden = true},
    {.name = "sensor_source_gain", .description = "Specifies the sensor source gain",
     .set = SetSourceGain, .get = GetSourceGain, .range = RangeOfSourceGain},
};
// clang-format on

}  // namespace

constinit const Family kGainParameters = kParameters;

}  // namespace acq
