// The sensor's timing: exposure time, frame rate and pixel clock.
#include "sdk/exposure.h"

#include <cmath>

#include "host/messages.h"
#include "parameters/auto_control.h"
#include "parameters/exposure_time.h"
#include "parameters/families.h"

namespace acq {
namespace {

/// The range of a real that the camera can also steer by itself.
struct AutomaticRange {
    HostCode WriteTo(Answer& answer) const {
        return answer.Give(minimum, maximum, step, standard, "auto", "manual");
    }

    /// A failure leaves what is known so far.
    HostCode Fail(Answer& answer, HostCode code) const {
        RETURN_IF_FAILED(WriteTo(answer));
        return code;
    }

    double minimum = 0;
    double maximum = 0;
    double step = -1;  ///< Unknown.
    double standard = 0;
};

// Exposure

Reply<AutoSetting> SelectAutoShutterCommand(Camera camera) {
    using enum AutoParameter;
    constexpr AutoControl kControls[] = {
        kAutoGainAndExposure,
        {VX_AUTO_EXPOSURE, {SetAutoExposure, GetAutoExposure}},
        {VX_AUTO_SECOND_EXPOSURE, {SetSecondAutoExposure, GetSecondAutoExposure}},
    };
    return SelectAutoSwitch(camera, kControls);
}

HostCode SetExposureMode(Camera camera, Arguments values) {
    const auto state = values.Keyword(0, kAutoOrManual, Case::Any);
    if (!state) return state.error();
    if (*state == VX_AUTO_OFF) {
        RETURN_IF_FAILED(
            RequireManualFrameRate(camera, "You have to enable auto exposure to enable auto framerate!"));
    }
    const auto commands = SelectAutoShutterCommand(camera);
    return commands ? SwitchAuto(camera, commands->set, *state) : ConvertSdkError(commands.status);
}

HostCode SetExposure(Camera camera, Arguments values) {
    if (values.Is(0, PAR_STRING)) return SetExposureMode(camera, values);
    const auto time = values.Number(0);
    if (!time) return time.error();
    RETURN_IF_FAILED(SwitchCombinedControlOff(camera));
    Status status = camera.Write(Exposure::SetTime, *time);
    if (status == RESULT_NOT_SUPPORTED) {
        // The older call would take this time as a query. The refusal is ours, not the camera's error.
        RETURN_IF_FAILED(time.Except({VX_GET_CURRENT, VX_GET_CURRENT}).error());
        status = vx_SetExposureTime(camera.handle, *time, nullptr);
    }
    return NoFunctionOr(ACQ_ERR_WRONG_VALUE, camera.RecordedUnlessMissing(status));
}

HostCode GetExposure(Camera camera, Answer& answer) {
    const auto commands = SelectAutoShutterCommand(camera);
    if (!commands) return ConvertSdkError(commands.status);
    const auto automatic = camera.Recorded(ReadAuto(camera, commands->get));
    if (!automatic) return ACQ_ERR_UNSPECIFIED;
    if (*automatic == VX_AUTO_ON) return answer.Give("auto");

    const auto time = ReadExposureTime(camera);
    if (!time) return NoFunctionOr(ACQ_ERR_UNSPECIFIED, camera.RecordedUnlessMissing(time.status));
    return answer.Give(*time);
}

HostCode RangeOfExposure(Camera camera, Answer& answer) {
    const auto limits = ReadExposureRange(camera);
    AutomaticRange range{.minimum = limits->minimum, .maximum = limits->maximum};
    if (!limits) {
        return range.Fail(answer,
                          NoFunctionOr(ACQ_ERR_UNSPECIFIED, camera.RecordedUnlessMissing(limits.status)));
    }

    const auto current = ReadExposureTime(camera);
    if (!current) return range.Fail(answer, NoFunctionOr(ACQ_ERR_UNSPECIFIED, current.status));
    range.standard = *current;
    if (limits->increment > 0) range.step = limits->increment;
    return range.WriteTo(answer);
}

// Long exposure

bool SupportsLongExposure(Camera camera) {
    return camera.Has(Exposure::GetCapabilities, VX_CAN_LONG_EXPOSURE);
}

HostCode SetLongExposure(Camera camera, Arguments values) {
    if (!SupportsLongExposure(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto state = values.Single().Keyword(0, kEnableDisable, Case::Exact);
    if (!state) return state.error();
    return ConvertSdkError(camera.Write(Exposure::SetLongExposure, *state));
}

HostCode GetLongExposure(Camera camera, Answer& answer) {
    if (!SupportsLongExposure(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto state = camera.Read(Exposure::GetLongExposure);
    return state ? answer.Give(EnableOrDisable(*state == kOn)) : ConvertSdkError(state.status);
}

HostCode ListLongExposure(Camera camera, Answer& answer) {
    return SupportsLongExposure(camera) ? answer.GiveAll(kEnableDisable) : ACQ_ERR_NOT_SUPPORTED;
}

// Frame rate

/// The automatic frame rate follows the exposure, and so needs that alone to steer the brightness.
HostCode RequireAutoExposureAlone(Camera camera) {
    const auto exposure = ReadAuto(camera, AutoParameter::GetAutoExposure);
    if (!exposure) return ACQ_ERR_REFUSED;
    const auto gain = ReadAuto(camera, AutoParameter::GetAutoGain);
    if (!gain) return ACQ_ERR_REFUSED;
    if (*exposure == VX_AUTO_OFF) {
        PrintError("You have to enable auto exposure before setting auto framerate!");
        return ACQ_ERR_REFUSED;
    }
    if (*gain == VX_AUTO_ON) {
        PrintError("You have to disable auto gain before setting auto framerate!");
        return ACQ_ERR_REFUSED;
    }
    return ACQ_OK;
}

HostCode SetFrameRateMode(Camera camera, Arguments values) {
    const auto state = values.Keyword(0, kAutoOrManual, Case::Any);
    if (!state) return state.error();
    if (*state == VX_AUTO_ON) RETURN_IF_FAILED(RequireAutoExposureAlone(camera));
    return SwitchAuto(camera, AutoParameter::SetAutoFrameRate, *state);
}

HostCode SetFrameRate(Camera camera, Arguments values) {
    if (values.Is(0, PAR_STRING)) return SetFrameRateMode(camera, values);
    const auto rate = values.Number(0).Except({VX_GET_CURRENT, VX_GET_CURRENT});
    if (!rate) return rate.error();

    const auto automatic = camera.Recorded(ReadAuto(camera, AutoParameter::GetAutoFrameRate));
    if (!automatic) return ACQ_ERR_REFUSED;
    if (*automatic == VX_AUTO_ON) {
        const Status status = WriteAuto(camera, AutoParameter::SetAutoFrameRate, VX_AUTO_OFF);
        RETURN_IF_FAILED(OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(status)));
    }
    double applied = 0;
    return OkOr(ACQ_ERR_WRONG_VALUE, camera.Recorded(vx_SetFrameRate(camera.handle, *rate, &applied)));
}

Reply<double> ReadFrameRate(Camera camera) {
    Reply<double> rate;
    rate.status = camera.Recorded(vx_SetFrameRate(camera.handle, VX_GET_CURRENT, &rate.value));
    return rate;
}

HostCode GetFrameRate(Camera camera, Answer& answer) {
    const auto automatic = camera.Recorded(ReadAuto(camera, AutoParameter::GetAutoFrameRate));
    if (!automatic) return ACQ_ERR_UNSPECIFIED;
    if (*automatic == VX_AUTO_ON) return answer.Give("auto");
    const auto rate = ReadFrameRate(camera);
    return rate ? answer.Give(*rate) : ACQ_ERR_UNSPECIFIED;
}

/// The camera's steps are even in time, not in rate, so the step that is reported is their mean.
HostCode RangeOfFrameRate(Camera camera, Answer& answer) {
    AutomaticRange range;
    double shortest = 0;
    double longest = 0;
    double increment = 0;
    const Status status =
        camera.Recorded(vx_GetFrameTimeRange(camera.handle, &shortest, &longest, &increment));
    if (status != RESULT_SUCCESS || !(longest > 0)) return range.Fail(answer, ACQ_ERR_UNSPECIFIED);
    range.minimum = 1 / longest;
    if (!(shortest > 0)) return range.Fail(answer, ACQ_ERR_UNSPECIFIED);
    range.maximum = 1 / shortest;
    const double steps = increment > 0 ? std::trunc((longest - shortest) / increment) : 0;
    if (steps > 0) range.step = (range.maximum - range.minimum) / steps;

    const auto current = ReadFrameRate(camera);
    if (!current) return range.Fail(answer, ACQ_ERR_UNSPECIFIED);
    range.standard = *current;
    return range.WriteTo(answer);
}

// Pixel clock

HostCode SetPixelClock(Camera camera, Arguments values) {
    const auto clock = values.Integer(0);
    if (!clock) return clock.error();
    Status status = camera.Write(PixelClock::Set, *clock);
    if (status == RESULT_NOT_SUPPORTED) {
        RETURN_IF_FAILED(clock.Except({VX_GET_CURRENT, VX_GET_DEFAULT_PIXEL_CLOCK}).error());
        status = vx_SetPixelClock(camera.handle, *clock);
    }
    return NoFunctionOr(ACQ_ERR_WRONG_VALUE, camera.RecordedUnlessMissing(status));
}

/// The older query answers the clock in place of a status, so it cannot be seen to fail.
Reply<int> ReadPixelClock(Camera camera, PixelClock query, int olderQuery) {
    const auto clock = camera.Read(query);
    return clock.missing() ? Reply<int>{.value = vx_SetPixelClock(camera.handle, olderQuery)} : clock;
}

HostCode GetPixelClock(Camera camera, Answer& answer) {
    const auto clock = camera.Recorded(ReadPixelClock(camera, PixelClock::Get, VX_GET_CURRENT));
    return clock ? answer.Give(*clock) : ACQ_ERR_UNSPECIFIED;
}

HostCode RangeOfPixelClock(Camera camera, Answer& answer) {
    const auto standard =
        camera.Recorded(ReadPixelClock(camera, PixelClock::GetDefault, VX_GET_DEFAULT_PIXEL_CLOCK));
    answer.Preset(0, 0, 1, *standard);
    auto range = camera.Read<Range<int>>(PixelClock::GetRange);
    if (range.missing()) {
        range.value.increment = 1;
        range.status = vx_GetPixelClockRange(camera.handle, &range.value.minimum, &range.value.maximum);
    }
    if (!range) return NoFunctionOr(ACQ_ERR_UNSPECIFIED, camera.RecordedUnlessMissing(range.status));
    if (!standard) return ACQ_ERR_UNSPECIFIED;
    return answer.Give(range->minimum, range->maximum, range->increment, *standard);
}

// Extended range of the pixel clock

HostCode RequireExtendedClock(Camera camera) {
    const auto capabilities = camera.Read(DeviceFeature::GetCapabilities);
    if (!capabilities) return MistypedOr(ACQ_ERR_SDK_CALL, capabilities.status);
    return *capabilities & VX_CAN_EXTENDED_PIXEL_CLOCK ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

Result<int> ReadExtendedClock(Camera camera) {
    RETURN_IF_FAILED(RequireExtendedClock(camera));
    const auto state = camera.Read(DeviceFeature::GetExtendedPixelClock);
    if (!state) return MistypedOr(ACQ_ERR_SDK_CALL, state.status);
    return *state;
}

HostCode SetExtendedClock(Camera camera, Arguments values) {
    RETURN_IF_FAILED(values.Single(ACQ_ERR_NOT_SUPPORTED).Text(0).error());
    RETURN_IF_FAILED(RequireExtendedClock(camera));
    const auto state = values.Keyword(0, kEnableDisable, Case::Exact);
    if (!state) return state.error();
    return MistypedOr(ACQ_ERR_UNSPECIFIED, camera.Write(DeviceFeature::SetExtendedPixelClock, *state));
}

HostCode GetExtendedClock(Camera camera, Answer& answer) {
    answer.Preset();
    const auto state = ReadExtendedClock(camera);
    return state ? answer.GiveKeyword(kEnableDisable, *state, ACQ_ERR_WRONG_TYPE) : state.error();
}

HostCode ListExtendedClock(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(ReadExtendedClock(camera).error());
    return answer.GiveAll(kEnableDisable);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "exposure", .description = "Specifies the exposure value of the camera",
     .set = SetExposure, .get = GetExposure, .range = RangeOfExposure},
    {.name = "exposure_longterm", .description = "Specifies if longterm exposure is enabled",
     .set = SetLongExposure, .get = GetLongExposure, .values = ListLongExposure},
    {.name = "frame_rate", .description = "Specifies the frame rate of the camera",
     .set = SetFrameRate, .get = GetFrameRate, .range = RangeOfFrameRate},
    {.name = "pixel_clock", .description = "Specifies the pixel clock of the camera in MHz",
     .set = SetPixelClock, .get = GetPixelClock, .range = RangeOfPixelClock},
    {.name = "extended_pixelclock", .description = "Specifies the extended pixelclock range",
     .set = SetExtendedClock, .get = GetExtendedClock, .values = ListExtendedClock},
};
// clang-format on

}  // namespace

constinit const Family kExposureParameters = kParameters;

}  // namespace acq
