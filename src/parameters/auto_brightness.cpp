// How the camera's automatic brightness control measures, what it aims at and how far it may go.
#include "parameters/auto_control.h"
#include "parameters/exposure_time.h"
#include "parameters/families.h"
#include "sdk/gain.h"

namespace acq {
namespace {

// Drives the camera's automatic control: a handler checks what the camera's AutoInfoRecord
// reports, then sends or queries a setting through an AutoParameter command. Limits and levels
// come first; their check is RequireControls, and a missing control is ACQ_ERR_REFUSED. Modes and
// contrast correction follow; they use commands with a pair of doubles, answer
// ACQ_ERR_NOT_SUPPORTED for a missing feature and pass SDK failures through ConvertSdkError. Level
// and the keyword tables hold what differs between similar parameters, so that the templates can
// share the rest.
constexpr std::uint32_t kExposureAndGain = VX_AUTO_EXPOSURE | VX_AUTO_GAIN;

// Every bit of `all` must be reported: with kExposureAndGain, a camera that has just one of the
// two is refused. A failed query of the record is refused as well.
HostCode RequireControls(Camera camera, std::uint32_t all) {
    const auto info = camera.Ask(vx_GetAutoInfo);
    return info && (info->capabilities & all) == all ? ACQ_OK : ACQ_ERR_REFUSED;
}

// The upper limit of the exposure

HostCode SetExposureLimit(Camera camera, Arguments values) {
    // The camera is asked before the value is read, so one without automatic exposure answers
    // ACQ_ERR_REFUSED even to a value of the wrong type.
    RETURN_IF_FAILED(RequireControls(camera, VX_AUTO_EXPOSURE));
    // Number also takes an integer, so 20 is passed on as 20.0.
    const auto time = values.Number(0);
    if (!time) return time.error();
    return OkOr(ACQ_ERR_SDK_CALL,
                camera.Recorded(WriteAuto(camera, AutoParameter::SetMaximumExposure, *time)));
}

HostCode GetExposureLimit(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireControls(camera, VX_AUTO_EXPOSURE));
    const auto time = camera.Recorded(ReadAuto(camera, AutoParameter::GetMaximumExposure));
    return time ? answer.Give(*time) : ACQ_ERR_UNSPECIFIED;
}

HostCode RangeOfExposureLimit(Camera camera, Answer& answer) {
    if (RequireControls(camera, kExposureAndGain) != ACQ_OK) return answer.Give(0.0, 0.0, 0.0, 0.0);
    const auto range = camera.Recorded(ReadExposureRange(camera));
    // Written before the status is judged, so a failed read leaves four values beside its error.
    // The last one, the default, is a fixed 0.0.
    answer.Preset(range->minimum, range->maximum, range->increment, 0.0);
    return OkOr(ACQ_ERR_UNSPECIFIED, range.status);
}

// Whole numbers from 0 up

struct Level {
    AutoSetting commands;
    std::uint32_t needs;
    int maximum;
    int standard;
};

constexpr Level kGainLimit{
    {AutoParameter::SetMaximumGain, AutoParameter::GetMaximumGain}, VX_AUTO_GAIN, VX_MAXIMUM_GAIN, 0};
constexpr Level kReference{{AutoParameter::SetReference, AutoParameter::GetReference},
                           kExposureAndGain,
                           VX_MAXIMUM_AUTO_REFERENCE,
                           VX_DEFAULT_AUTO_REFERENCE};
constexpr Level kSpeed{{AutoParameter::SetSpeed, AutoParameter::GetSpeed},
                       kExposureAndGain,
                       VX_MAXIMUM_AUTO_SPEED,
                       VX_DEFAULT_AUTO_SPEED};

// The Level is a template argument so that each instance has the plain handler signature that the
// parameter table takes. A reference argument needs static storage, which the constants above have
// at namespace scope.
template <const Level& Setting>
HostCode SetLevel(Camera camera, Arguments values) {
    RETURN_IF_FAILED(RequireControls(camera, Setting.needs));
    // 0 and the maximum pass; -1 and maximum + 1 end as ACQ_ERR_WRONG_VALUE before the new level
    // is sent.
    const auto level = values.Integer(0).Within(0, Setting.maximum);
    if (!level) return level.error();
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(WriteAuto(camera, Setting.commands.set, *level)));
}

template <const Level& Setting>
HostCode GetLevel(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireControls(camera, Setting.needs));
    const auto level = camera.Recorded(ReadAuto(camera, Setting.commands.get));
    return level ? GiveTruncated(answer, *level) : ACQ_ERR_UNSPECIFIED;
}

template <const Level& Setting>
HostCode RangeOfLevel(Camera camera, Answer& answer) {
    // Integers rather than 0.0, because the C++ type sets the tag and SetLevel reads a
    // PAR_INTEGER. RangeOfExposureLimit answers with reals.
    if (RequireControls(camera, kExposureAndGain) != ACQ_OK) return answer.Give(0, 0, 0, 0);
    return answer.Give(0, Setting.maximum, 1, Setting.standard);
}

// The measured area

HostCode SetArea(Camera camera, Arguments values) {
    RETURN_IF_FAILED(RequireControls(camera, kExposureAndGain));
    return SetMeasuringArea(camera, values, Aoi::SetAutoBrightness);
}

HostCode GetArea(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireControls(camera, kExposureAndGain));
    return GetMeasuringArea(camera, answer, Aoi::GetAutoBrightness, ACQ_ERR_NO_SDK_FUNCTION);
}

// Modes. From here on the SDK's commands want a second double, whether or not they have a use for it.

constexpr int kAnyMode = ~0;

/// The camera must report one of the bits of `mask` in that word of its record.
template <class Word>
HostCode RequireOffered(Camera camera, Word AutoInfoRecord::*word, int mask) {
    const auto info = camera.Ask(vx_GetAutoInfo);
    if (!info) return ConvertSdkError(info.status);
    // One common bit is enough, where RequireControls wants all of them. A word of 4 passes with
    // kAnyMode, as 4 & ~0 is 4; a word of 0 never passes.
    return ((*info).*word & mask) != 0 ? ACQ_OK : ACQ_ERR_NOT_SUPPORTED;
}

template <std::size_t N>
HostCode SetMode(Camera camera, Arguments values, AutoParameter command, const Keywords<int, N>& modes) {
    // Single turns any count but 1 into ACQ_ERR_WRONG_VALUE, so two keywords fail even if the
    // first is good. Case counts too: "Auto" does not match "auto".
    const auto mode = values.Single().Keyword(0, modes, Case::Exact);
    if (!mode) return mode.error();
    return ConvertSdkError(WriteAutoPair(camera, command, {.first = static_cast<double>(*mode)}));
}

/// A mode without a keyword reads as an empty text.
template <std::size_t N>
HostCode GetMode(Camera camera, Answer& answer, AutoParameter query, const Keywords<int, N>& modes) {
    const auto mode = ReadAutoPair(camera, query);
    if (!mode) return ConvertSdkError(mode.status);
    // The code comes back as a double and must be an integer again before the keywords can be
    // searched.
    return answer.Give(modes.TextOf(TruncatedOrNearest(mode->first), ""));
}

HostCode RequireReadable(Camera camera, AutoParameter query) {
    return ConvertSdkError(ReadAutoPair(camera, query).status);
}

// A code serves twice: SetMode sends it as a value, and AddOffered tests it as bits of the
// camera's word. A word of 6 offers codes 2 and 4 but not 1 or 8, and a code of 0 would never be
// listed.
constexpr auto kReferenceAreas = KeywordsFor<int>({{"none", VX_AREA_NONE},
                                                   {"center_average", VX_AREA_AVERAGE},
                                                   {"center_weighted", VX_AREA_WEIGHTED},
                                                   {"center_spot", VX_AREA_SPOT},
                                                   {"center_portrait", VX_AREA_PORTRAIT},
                                                   {"center_landscape", VX_AREA_LANDSCAPE}});

HostCode SetAutoReferenceArea(Camera camera, Arguments values) {
    RETURN_IF_FAILED(RequireOffered(camera, &AutoInfoRecord::referenceAreas, kAnyMode));
    return SetMode(camera, values, AutoParameter::SetReferenceArea, kReferenceAreas);
}

HostCode GetAutoReferenceArea(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireOffered(camera, &AutoInfoRecord::referenceAreas, kAnyMode));
    return GetMode(camera, answer, AutoParameter::GetReferenceArea, kReferenceAreas);
}

HostCode ListReferenceAreas(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireReadable(camera, AutoParameter::GetReferenceArea));
    const auto info = camera.Ask(vx_GetAutoInfo);
    if (!info) return ConvertSdkError(info.status);
    // With no bit set the list would be empty; it fails instead, with the code that the set and
    // the get return for such a camera.
    if (info->referenceAreas == 0) return ACQ_ERR_NOT_SUPPORTED;
    answer.AddOffered(kReferenceAreas, info->referenceAreas);
    return ACQ_OK;
}

constexpr auto kAntiFlickerModes = KeywordsFor<int>({{"disable", VX_FLICKER_OFF},
                                                     {"auto", VX_FLICKER_AUTOMATIC},
                                                     {"fixed_50", VX_FLICKER_50_HZ},
                                                     {"fixed_60", VX_FLICKER_60_HZ}});

HostCode SetAntiFlicker(Camera camera, Arguments values) {
    RETURN_IF_FAILED(RequireOffered(camera, &AutoInfoRecord::antiFlickerModes, kAnyMode));
    return SetMode(camera, values, AutoParameter::SetAntiFlicker, kAntiFlickerModes);
}

HostCode GetAntiFlicker(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireOffered(camera, &AutoInfoRecord::antiFlickerModes, kAnyMode));
    answer.Preset();
    return GetMode(camera, answer, AutoParameter::GetAntiFlicker, kAntiFlickerModes);
}

HostCode ListAntiFlickerModes(Camera camera, Answer& answer) {
    const auto info = camera.Ask(vx_GetAutoInfo);
    if (!info) return ConvertSdkError(info.status);
    RETURN_IF_FAILED(RequireReadable(camera, AutoParameter::GetAntiFlicker));
    // Added without a look at the mask, so switching off is listed even if the camera reports no
    // mode bit.
    answer.Add("disable");
    answer.AddOffered(kAntiFlickerModes, info->antiFlickerModes);
    return ACQ_OK;
}

HostCode SetBacklight(Camera camera, Arguments values) {
    if (!HasAutoInfoFlag(camera, VX_AUTO_BACKLIGHT_COMPENSATION)) return ACQ_ERR_NOT_SUPPORTED;
    RETURN_IF_FAILED(SetMode(camera, values, AutoParameter::SetBacklightCompensation, kEnableDisable));
    // SetInstParam follows a set as a rule; this code takes the place of ACQ_OK to report success
    // without it. Failures have already returned.
    return kDoneWithoutSetInstParam;
}

HostCode GetBacklight(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireOffered(camera, &AutoInfoRecord::capabilities, VX_AUTO_BACKLIGHT_COMPENSATION));
    // A failed read leaves one empty text here, where GetAntiFlicker leaves a count of 0. A
    // successful one replaces it, as Give starts over.
    answer.Preset("");
    return GetMode(camera, answer, AutoParameter::GetBacklightCompensation, kEnableDisable);
}

HostCode ListBacklight(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireReadable(camera, AutoParameter::GetBacklightCompensation));
    return answer.Give("disable", "enable");
}

// Contrast correction

HostCode SetContrastCorrection(Camera camera, Arguments values) {
    if (!HasAutoInfoFlag(camera, VX_AUTO_CONTRAST_CORRECTION)) return ACQ_ERR_NOT_SUPPORTED;
    // Real, not Number: the integer 1 is ACQ_ERR_WRONG_TYPE, while 1.0 is taken. NaN and infinity
    // end as ACQ_ERR_WRONG_VALUE.
    const auto correction = values.Single().Real(0);
    if (!correction) return correction.error();
    return ConvertSdkError(
        WriteAutoPair(camera, AutoParameter::SetContrastCorrection, {.first = *correction}));
}

/// A camera that does not say reads as uncorrected.
HostCode GetContrastCorrection(Camera camera, Answer& answer) {
    RETURN_IF_FAILED(RequireOffered(camera, &AutoInfoRecord::capabilities, VX_AUTO_CONTRAST_CORRECTION));
    return answer.Give(ReadAutoPair(camera, AutoParameter::GetContrastCorrection)->first);
}

HostCode RangeOfContrastCorrection(Camera camera, Answer& answer) {
    const auto limits = ReadAutoPair(camera, AutoParameter::GetContrastCorrectionRange);
    if (!limits) return ConvertSdkError(limits.status);

    // The SDK may answer these two through either pointer.
    const auto ask = [&](AutoParameter query, double& value) {
        // Both pointers lead to the same variable, so the answer lands there whichever of them the
        // SDK writes.
        return ConvertSdkError(vx_SetAutoParameter(camera.handle, query, &value, &value));
    };
    double step = 0;
    double standard = 0;
    RETURN_IF_FAILED(ask(AutoParameter::GetContrastCorrectionIncrement, step));
    RETURN_IF_FAILED(ask(AutoParameter::GetContrastCorrectionDefault, standard));
    // Reached only after all three queries have succeeded, so a failure never leaves half a range.
    return answer.Give(limits->first, limits->second, step, standard);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "auto_brightness_max_exp",
     .description = "Specifies the upper limit of the exposure time when using automatic brightness control",
     .set = SetExposureLimit, .get = GetExposureLimit, .range = RangeOfExposureLimit},
    {.name = "auto_brightness_max_gain",
     .description = "Specifies the upper limit of gain, when using automatic brightness control",
     .set = SetLevel<kGainLimit>, .get = GetLevel<kGainLimit>, .range = RangeOfLevel<kGainLimit>},
    {.name = "auto_brightness_reference",
     .description = "Specifies the brightness reference value which would be archieved by auto gain and auto exposure",
     .set = SetLevel<kReference>, .get = GetLevel<kReference>, .range = RangeOfLevel<kReference>},
    {.name = "auto_brightness_speed",
     .description = "Specifies the speed of the automatic brightness control unit",
     .set = SetLevel<kSpeed>, .get = GetLevel<kSpeed>, .range = RangeOfLevel<kSpeed>},
    {.name = "auto_brightness_roi",
     .description = "Specifies the ROI, when using automatic brightness control",
     .set = SetArea, .get = GetArea, .hidden = true},
    {.name = "photometry_shutter", .description = "Specifies the photometry shutter",
     .set = SetAutoReferenceArea, .get = GetAutoReferenceArea, .values = ListReferenceAreas},
    {.name = "anti_flicker_mode", .description = "Specifies the anti flicker mode",
     .set = SetAntiFlicker, .get = GetAntiFlicker, .values = ListAntiFlickerModes},
    {.name = "backlight_compensation", .description = "Specifies the back light compensation",
     .set = SetBacklight, .get = GetBacklight, .values = ListBacklight},
    {.name = "auto_contrast_correction", .description = "Specifies the auto contrast mode",
     .set = SetContrastCorrection, .get = GetContrastCorrection, .range = RangeOfContrastCorrection},
};
// clang-format on

}  // namespace

// The handlers and their table stay in the unnamed namespace; they are reached through this
// constant.
constinit const Family kAutoBrightnessParameters = kParameters;

}  // namespace acq
