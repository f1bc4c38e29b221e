// What starts an exposure: the external trigger, its signal, delay and debouncing, bursts and the counters.
#include "sdk/trigger.h"

#include "acquisition/capture.h"
#include "host/messages.h"
#include "parameters/exposure_time.h"
#include "parameters/families.h"
#include "parameters/feature_switch.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// The trigger mode

constexpr auto kSignals = KeywordsFor<int>({{"falling", VX_TRIGGER_FALLING},
                                            {"rising", VX_TRIGGER_RISING},
                                            {"software", VX_TRIGGER_SOFTWARE},
                                            {"sync_falling", VX_TRIGGER_SYNC_FALLING},
                                            {"sync_rising", VX_TRIGGER_SYNC_RISING}});

/// The synchronous signals stand alone; the others are combined with the SDK's word for "off".
bool IsSynchronous(int signal) { return IsOneOf(signal, {VX_TRIGGER_SYNC_FALLING, VX_TRIGGER_SYNC_RISING}); }

// The SDK function that sets the mode also answers this query, with a mask of signals; SetSignal
// tests against it and both lists are made from it.
int SupportedSignals(Camera camera) {
    return OfferedBits(vx_SetExternalTrigger(camera.handle, VX_GET_TRIGGER_SIGNALS));
}

// Leaves external_trigger and triggerMode alone; the callers update them according to the result.
HostCode WriteMode(Camera camera, int mode) {
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetExternalTrigger(camera.handle, mode)));
}

HostCode SwitchOn(Camera camera, int mode) {
    const HostCode code = WriteMode(camera, mode);
    // The table gives external_trigger no getter, so this record is what the host sees. A failed
    // write marks the trigger as off.
    camera.fginst.external_trigger = code == ACQ_OK;
    return code;
}

/// Only live capture has to be interrupted. It stays stopped when the SDK turns out to lack a function.
template <class Change>
HostCode WithLiveCaptureStopped(Camera camera, Change change) {
    if (!camera.currInst.acquisition.IsLive()) return change();
    StopIfActive(camera);
    const HostCode code = change();
    // Other failures restart capture as well, so a misspelt or refused value does not end a
    // running live image.
    if (code != ACQ_ERR_NO_SDK_FUNCTION) ArmAcquisition(camera);
    return code;
}

HostCode EnableTrigger(Camera camera) {
    // Such a sensor gets its exposure set to 0.0 while the trigger is off. If switching off fails,
    // the reset is skipped and switching on is tried all the same.
    if (NeedsExposureResetForTrigger(camera.board.sensorInfo) &&
        WriteMode(camera, VX_TRIGGER_OFF) == ACQ_OK) {
        const Status status = SetExposureTime(camera, 0.0);
        // A missing function keeps a code of its own, the one WithLiveCaptureStopped tests for
        // before it starts capture again.
        RETURN_IF_FAILED(NoFunctionOr(ACQ_ERR_SDK_CALL, camera.RecordedUnlessMissing(status)));
    }
    // SetSignal stores its mode here, so the choice of signal outlasts switching the trigger off
    // and on.
    return SwitchOn(camera, camera.currInst.triggerMode);
}

HostCode DisableTrigger(Camera camera) {
    RETURN_IF_FAILED(WriteMode(camera, VX_TRIGGER_OFF));
    // Reached after a successful write alone, so a camera that could not be switched off keeps its
    // earlier record.
    camera.fginst.external_trigger = false;
    return ACQ_OK;
}

HostCode SetExternalTrigger(Camera camera, Arguments values) {
    // Checked before live capture is stopped. The word itself is looked up inside the change, so
    // an unknown one stops and restarts a live image before its error is returned.
    RETURN_IF_FAILED(values.Text(0).error());
    return WithLiveCaptureStopped(camera, [&] {
        const auto state = values.Keyword(0, kTrueFalse, Case::Any);
        if (!state) return state.error();
        return *state == kOn ? EnableTrigger(camera) : DisableTrigger(camera);
    });
}

HostCode ListTriggerStates(Camera camera, Answer& answer) {
    return SupportedSignals(camera) > 0 ? answer.Give("false", "true") : answer.Give("false");
}

/// Choosing a signal also switches the trigger on.
HostCode SetSignal(Camera camera, Arguments values) {
    const auto signal = values.Keyword(0, kSignals, Case::Any);
    if (!signal) return signal.error();
    // The mask comes from the camera, so a word that kSignals knows can still be refused.
    if ((SupportedSignals(camera) & *signal) == 0) {
        PrintError("Specified trigger signal (%s) is not available for this camera!", *values.Text(0));
        return ACQ_ERR_WRONG_VALUE;
    }
    if (NeedsExposureResetForTrigger(camera.board.sensorInfo)) {
        // Unlike in EnableTrigger, a failure here ends the call, with triggerMode still holding
        // the previous signal.
        RETURN_IF_FAILED(WriteMode(camera, VX_TRIGGER_OFF));
        RETURN_IF_FAILED(OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(SetExposureTime(camera, 0.0))));
    }
    // "rising" becomes triggerOffMode | VX_TRIGGER_RISING, while "sync_rising" is sent as
    // VX_TRIGGER_SYNC_RISING alone.
    const int mode = IsSynchronous(*signal) ? *signal : camera.currInst.triggerOffMode | *signal;
    return WithLiveCaptureStopped(camera, [&] {
        RETURN_IF_FAILED(SwitchOn(camera, mode));
        // Stored after the camera has taken it, because EnableTrigger sends this mode again later;
        // a refused one must not replace the one before.
        camera.currInst.triggerMode = mode;
        return ACQ_OK;
    });
}

/// A mode read back from the camera carries the bits for "off" even with a synchronous signal.
HostCode GetSignal(Camera camera, Answer& answer) {
    answer.Preset("none");
    // Undoes what SetSignal combined: the off bits go, and the bare signal is left to be looked
    // up. A mode of nothing but off bits leaves 0.
    return answer.GiveKeyword(kSignals, camera.currInst.triggerMode & ~camera.currInst.triggerOffMode);
}

HostCode ListSignals(Camera camera, Answer& answer) {
    answer.AddOffered(kSignals, SupportedSignals(camera));
    return ACQ_OK;
}

HostCode ForceTrigger(Camera camera, Arguments) {
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_ForceTrigger(camera.handle)));
}

constexpr FeatureSwitch kLevelTrigger{VX_CAN_LEVEL_TRIGGER, DeviceFeature::GetLevelTrigger,
                                      DeviceFeature::SetLevelTrigger};

// Delay

HostCode SetDelay(Camera camera, Arguments values) {
    // The two excepted numbers are questions to the same SDK function. Passed on as a delay, they
    // would make it report a value and set nothing.
    const auto delay = values.Integer(0).AtLeast(0).Except({VX_GET_CURRENT, VX_GET_TRIGGER_DELAY_INCREMENT});
    if (!delay) return delay.error();
    return RejectedOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetTriggerDelay(camera.handle, *delay)));
}

HostCode GetDelay(Camera camera, Answer& answer) {
    return answer.Give(vx_SetTriggerDelay(camera.handle, VX_GET_CURRENT));
}

HostCode RangeOfDelay(Camera camera, Answer& answer) {
    // The answer's order is minimum, maximum, step, default, as in the other ranges; the SDK is
    // asked for the first three, and 0 is added as the default.
    for (const int query :
         {VX_GET_MINIMUM_TRIGGER_DELAY, VX_GET_MAXIMUM_TRIGGER_DELAY, VX_GET_TRIGGER_DELAY_INCREMENT}) {
        answer.Add(vx_SetTriggerDelay(camera.handle, query));
    }
    answer.Add(0);
    return ACQ_OK;
}

// Debouncing

constexpr auto kDebounceModes = KeywordsFor<DebounceMode>({{"disable", VX_DEBOUNCE_OFF},
                                                           {"falling edge", VX_DEBOUNCE_FALLING},
                                                           {"rising edge", VX_DEBOUNCE_RISING},
                                                           {"both edges", VX_DEBOUNCE_BOTH},
                                                           {"automatic", VX_DEBOUNCE_AUTOMATIC}});

bool SdkCanDebounce() { return vx_GetDLLVersion() >= kFirstSdkWithDebouncing; }

HostCode SetDebounceMode(Camera camera, Arguments values) {
    // A wrong argument type is reported even on an SDK without debouncing, because this comes
    // before the version test.
    RETURN_IF_FAILED(values.Text(0).error());
    if (!SdkCanDebounce()) return ACQ_ERR_NOT_SUPPORTED;
    const auto mode = values.Keyword(0, kDebounceModes, Case::Any);
    if (!mode) return mode.error();
    return RejectedOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(TriggerDebounce::SetMode, *mode)));
}

HostCode GetDebounceMode(Camera camera, Answer& answer) {
    // Set first, so that the host finds "none" beside the error code when the SDK is too old or
    // the read fails.
    answer.Preset("none");
    if (!SdkCanDebounce()) return ACQ_ERR_NOT_SUPPORTED;
    const auto mode = camera.Read<DebounceMode>(TriggerDebounce::GetMode);
    return mode ? answer.GiveKeyword(kDebounceModes, *mode) : ACQ_ERR_UNSPECIFIED;
}

HostCode ListDebounceModes(Camera camera, Answer& answer) {
    if (!SdkCanDebounce()) return ACQ_ERR_UNSPECIFIED;
    const auto modes = camera.Read(TriggerDebounce::GetModes);
    if (!modes) return ACQ_ERR_UNSPECIFIED;
    // Listed whatever the camera's mask says.
    answer.Add("disable");
    answer.AddOffered(kDebounceModes, *modes);
    return ACQ_OK;
}

HostCode SetDebounceDelay(Camera camera, Arguments values) {
    const auto number = values.Integer(0);
    if (!number) return number.error();
    if (!SdkCanDebounce()) return ACQ_ERR_NOT_SUPPORTED;

    // The limits are asked for on each call and not kept, so the delay is compared with what the
    // camera reports now.
    const auto minimum = camera.Recorded(camera.Read<std::uint32_t>(TriggerDebounce::GetMinimumDelay));
    if (!minimum) return RejectedOr(ACQ_ERR_SDK_CALL, minimum.status);
    const auto maximum = camera.Recorded(camera.Read<std::uint32_t>(TriggerDebounce::GetMaximumDelay));
    if (!maximum) return RejectedOr(ACQ_ERR_SDK_CALL, maximum.status);

    // A negative number wraps to a large one: -1 becomes 4,294,967,295 and fails the upper
    // comparison unless the camera's maximum is that high.
    const auto delay = static_cast<std::uint32_t>(*number);
    if (delay < *minimum || delay > *maximum) return ACQ_ERR_WRONG_VALUE;
    return RejectedOr(ACQ_ERR_SDK_CALL, camera.Recorded(camera.Write(TriggerDebounce::SetDelay, delay)));
}

HostCode GetDebounceDelay(Camera camera, Answer& answer) {
    answer.Preset(0);
    if (!SdkCanDebounce()) return ACQ_ERR_NOT_SUPPORTED;
    const auto delay = camera.Read(TriggerDebounce::GetDelay);
    return delay ? answer.Give(*delay) : RejectedOr(ACQ_ERR_UNSPECIFIED, delay.status);
}

/// A failure leaves the numbers that were read before it.
HostCode RangeOfDebounceDelay(Camera camera, Answer& answer) {
    // An SDK without debouncing gets an answer without numbers, not four zeros.
    if (!SdkCanDebounce()) return answer.Give();
    HostCode code = ACQ_OK;
    for (const auto query : {TriggerDebounce::GetMinimumDelay, TriggerDebounce::GetMaximumDelay,
                             TriggerDebounce::GetDelayIncrement, TriggerDebounce::GetDefaultDelay}) {
        // After the first failure the camera is not asked again. The loop still adds a number for
        // each query, so the answer keeps its four places.
        const auto number = code == ACQ_OK ? camera.Read(query) : Reply<int>{};
        if (!number) code = ACQ_ERR_NOT_SUPPORTED;
        answer.Add(*number);
    }
    return code;
}

// Bursts

/// What hosts are told, whatever the camera reports.
constexpr int kMaxBurstSize = 429'496'729;

HostCode SetBurstSize(Camera camera, Arguments values) {
    const auto number = values.Single(ACQ_ERR_NOT_SUPPORTED).Integer(0);
    if (!number) return number.error();
    // Comes before the range test, so an SDK error here takes precedence over a number that is out
    // of range.
    RETURN_IF_FAILED(RejectedOr(ACQ_ERR_SDK_CALL, camera.Read(Trigger::GetBurstSupported).status));
    // 429,496,729 is still accepted here and 429,496,730 is not; the camera may refuse a smaller
    // one when it is written.
    const auto size = number.Within(0, kMaxBurstSize);
    if (!size) return size.error();
    return RejectedOr(ACQ_ERR_SDK_CALL, camera.Write(Trigger::SetBurstSize, *size));
}

HostCode GetBurstSize(Camera camera, Answer& answer) {
    const auto size = camera.Read(Trigger::GetBurstSize);
    return size ? answer.Give(*size) : answer.Empty(RejectedOr(ACQ_ERR_SDK_CALL, size.status));
}

HostCode RangeOfBurstSize(Camera camera, Answer& answer) {
    const auto supported = camera.Read(Trigger::GetBurstSupported);
    if (!supported) return RejectedOr(ACQ_ERR_SDK_CALL, supported.status);
    // The query can succeed and still answer "no"; that is a camera without bursts, not an SDK
    // error.
    if (*supported != kOn) return ACQ_ERR_NOT_SUPPORTED;
    const auto range = camera.Read<BurstSizeRange>(Trigger::GetBurstRange);
    if (!range) return RejectedOr(ACQ_ERR_SDK_CALL, range.status);
    // Minimum, step and default come from the camera; the maximum is the fixed one that
    // SetBurstSize checks against.
    return answer.Give(range->minimum, kMaxBurstSize, range->increment, range->standard);
}

// Counters

template <CameraStatus Counter>
HostCode GetCounter(Camera camera, Answer& answer) {
    answer.Preset(0);
    const int count = vx_CameraStatus(camera.handle, Counter, VX_GET_CURRENT);
    // RESULT_FAILURE is the one answer taken as an error, and then the preset 0 stays in the
    // answer.
    return count == RESULT_FAILURE ? ACQ_ERR_UNSPECIFIED : answer.Give(count);
}

HostCode GetEventCount(Camera camera, Answer& answer) {
    answer.Preset(0);
    // The board information decides whether the counter exists; without it the SDK is not asked.
    if (!CountsTriggerEvents(camera.board.boardInfo)) return ACQ_ERR_NOT_SUPPORTED;
    return GetCounter<CameraStatus::TriggerEventCount>(camera, answer);
}

// clang-format off
constexpr Parameter kParameters[] = {
    // The host reads this one from its own record of the instance.
    {.name = "external_trigger", .description = "Enables/disables the trigger mode",
     .set = SetExternalTrigger, .values = ListTriggerStates, .access = Access::ReadWrite},
    {.name = "trigger_signal", .description = "Specifies the trigger signal",
     .set = SetSignal, .get = GetSignal, .values = ListSignals},
    {.name = "do_force_trigger", .description = "Send a software trigger",
     .set = ForceTrigger, .values = ValuesAction},
    {.name = "level_controlled_trigger", .description = "Enables or disables the level controlled trigger mode",
     .set = SetFeatureEnable<kLevelTrigger>, .get = GetFeatureEnable<kLevelTrigger>,
     .values = GetFeatureEnableValues<kLevelTrigger>},
    {.name = "trigger_delay", .description = "Delay of the trigger signal in micro seconds",
     .set = SetDelay, .get = GetDelay, .range = RangeOfDelay},
    {.name = "trigger_debouncing_mode", .description = "Specifies the trigger edge debouncing is used",
     .set = SetDebounceMode, .get = GetDebounceMode, .values = ListDebounceModes},
    {.name = "trigger_debouncing_delay",
     .description = "Specifies the delay time trigger edge has to be constant",
     .set = SetDebounceDelay, .get = GetDebounceDelay, .range = RangeOfDebounceDelay},
    {.name = "burst_size", .description = "Specifies the burst size",
     .set = SetBurstSize, .get = GetBurstSize, .range = RangeOfBurstSize},
    {.name = "trigger_event_count", .description = "Get number of external trigger events (USB only)",
     .get = GetEventCount},
    {.name = "trigger_missed_count",
     .description = "Get number of missed trigger signal (since last call of this parameter)",
     .get = GetCounter<CameraStatus::MissedTriggerCount>},
};
// clang-format on

}  // namespace

constinit const Family kTriggerParameters = kParameters;

}  // namespace acq
