// The flash output, which is either a strobe or a digital output, and the LED on the camera's back. The
// instance's copy of the flash state follows only what the camera has accepted.
#include "acquisition/flash.h"
#include "host/messages.h"
#include "parameters/families.h"
#include "parameters/gpios.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// Sends the whole flash state and copies it into the instance only on success. Callers start from
// FlashStrobeOf(camera.currInst) and change just their own part, so mode, polarity, ports and
// level are carried over from one set to the next. After a failure the instance still holds the
// former state.
bool Apply(Camera camera, FlashStrobe strobe) {
    if (camera.Recorded(SetFlashStrobe(camera, strobe)) != RESULT_SUCCESS) return false;
    AdoptFlashStrobe(camera.currInst, strobe);
    return true;
}

// Apply with a message about mode and polarity, for the two setters that change these. SetPorts
// prints its own message, and SetDigitalOutput prints none.
HostCode ApplySignal(Camera camera, FlashStrobe strobe) {
    if (Apply(camera, strobe)) return ACQ_OK;
    PrintError("Error in FGSetParam: Can not set flash strobe (mode: %d, invert: %d)",
               static_cast<int>(strobe.mode), strobe.inverted);
    return ACQ_ERR_SDK_CALL;
}

// Delay and duration travel in one call, so whoever changes one must pass the current value of the
// other. The raw status is returned because the setters of the two times hand it to RejectedOr.
Status ApplyTiming(Camera camera, FlashTiming timing) {
    const Status status = camera.Recorded(vx_SetFlashDelay(camera.handle, timing.delay, timing.duration));
    if (status == RESULT_SUCCESS) AdoptFlashTiming(camera.currInst, timing);
    return status;
}

/// Whoever asks the camera also brings the instance's mode up to date.
std::optional<FlashStrobe> RefreshMode(Camera camera) {
    // If the camera does not answer, the instance's mode stays as it was and the caller gets an
    // empty optional. Only the mode is copied here; GetDigitalOutput copies the level itself.
    const auto strobe = GetFlashStrobe(camera);
    if (strobe) camera.currInst.flashMode = strobe->mode;
    return strobe;
}

// Mode and polarity

/// Whether the strobe is timed to cover the moment at which all of the sensor's lines are exposed.
enum class GlobalTiming { No, IfKnown, Required };

// `timing` defaults to No, so a keyword that only picks a mode can leave it out.
struct StrobeRequest {
    FlashMode mode;
    GlobalTiming timing = GlobalTiming::No;
};

// The words a host may set. "enable" and "enable_trigger" are the same request, and
// "simulate_global_shutter" is the triggered mode with timing that must succeed.
constexpr auto kStrobeRequests =
    KeywordsFor<StrobeRequest>({{"disable", {FlashMode::Off}},
                                {"enable", {FlashMode::Triggered}},
                                {"enable_trigger", {FlashMode::Triggered}},
                                {"enable_freerun", {FlashMode::Freerun, GlobalTiming::IfKnown}},
                                {"simulate_global_shutter", {FlashMode::Triggered, GlobalTiming::Required}}});

// The words a host reads back, which differ from those it may set. "simulate_global_shutter" reads
// as "enable", since only the mode is looked up, and "disable(output)" can be read but is no valid
// request.
constexpr auto kStrobeModes = KeywordsFor<FlashMode>({{"disable", FlashMode::Off},
                                                      {"enable", FlashMode::Triggered},
                                                      {"enable_freerun", FlashMode::Freerun},
                                                      {"disable(output)", FlashMode::Constant}});

HostCode ApplyGlobalTiming(Camera camera, GlobalTiming need) {
    // Starts as zeros because a failed query under IfKnown does not stop here: the timing is then
    // still applied with whatever this holds.
    FlashTiming timing{};
    const Status status =
        camera.Recorded(vx_GetGlobalFlashDelays(camera.handle, &timing.delay, &timing.duration));
    // Only "simulate_global_shutter" fails when the delays cannot be had. "enable_freerun" goes on
    // to ApplyTiming.
    if (status != RESULT_SUCCESS && need == GlobalTiming::Required) {
        PrintError("Error in FGSetParam: Can not get global flash delays");
        return ACQ_ERR_SDK_CALL;
    }
    if (ApplyTiming(camera, timing) == RESULT_SUCCESS) return ACQ_OK;
    PrintError("Error in FGSetParam: Can not set flash delay");
    return ACQ_ERR_SDK_CALL;
}

HostCode SetMode(Camera camera, Arguments values) {
    const auto request = values.Keyword(0, kStrobeRequests, Case::Any);
    if (!request) return request.error();
    FlashStrobe strobe = FlashStrobeOf(camera.currInst);
    // "disable" switches off a strobe, not a digital output. If the flash output is held at a
    // level, the mode stays Constant, so the level set through "digital_output" survives.
    const bool staysDigitalOutput = request->mode == FlashMode::Off && strobe.mode == FlashMode::Constant;
    if (!staysDigitalOutput) strobe.mode = request->mode;
    // The mode goes first and is not taken back: if the timing fails afterwards, the set returns
    // an error while the camera and the instance keep the new mode.
    RETURN_IF_FAILED(ApplySignal(camera, strobe));
    return request->timing == GlobalTiming::No ? ACQ_OK : ApplyGlobalTiming(camera, request->timing);
}

HostCode GetMode(Camera camera, Answer& answer) {
    // The result is ignored on purpose of the fallback: when the camera does not answer, the last
    // known mode is given.
    RefreshMode(camera);
    return answer.Give(kStrobeModes.TextOf(camera.currInst.flashMode, "unknown"));
}

HostCode ListModes(Camera camera, Answer& answer) {
    answer.Add("disable", "enable", "enable_freerun");
    // Offered only where the sensor has no global shutter of its own. "enable_trigger" is accepted
    // by SetMode but not listed, being the same as "enable".
    if (camera.board.sensorInfo.hasGlobalShutter == 0) answer.Add("simulate_global_shutter");
    return ACQ_OK;
}

HostCode SetInverted(Camera camera, Arguments values) {
    const auto inverted = values.Keyword(0, kTrueFalse, Case::Any);
    if (!inverted) return inverted.error();
    // Mode, ports and level come from the instance, so changing the polarity sends them again
    // unchanged.
    FlashStrobe strobe = FlashStrobeOf(camera.currInst);
    strobe.inverted = *inverted == kOn;
    return ApplySignal(camera, strobe);
}

HostCode GetInverted(Camera camera, Answer& answer) {
    // Answered from the instance without asking the camera, unlike the mode.
    return answer.Give(TrueOrFalse(camera.currInst.flashInverted));
}

// The GPIOs that carry the strobe

HostCode SetPorts(Camera camera, Arguments values) {
    const auto ports = values.Integer(0);
    if (!ports) return ports.error();
    const auto gpios = camera.Recorded(ReadGpios(camera).mask);
    if (!gpios) return ACQ_ERR_SDK_CALL;
    // One port that is not available refuses the whole request. With ports 5 (binary 101) and a
    // GPIO mask of 3 (binary 011), `available` is 1, which differs from 5. Zero always passes and
    // selects no port.
    if (const int available = *ports & *gpios; available != *ports) {
        PrintError("Error in FGSetParam: Some io ports are not available (set: %d, avail: %d)", *ports,
                   available);
        return ACQ_ERR_WRONG_VALUE;
    }

    FlashStrobe strobe = FlashStrobeOf(camera.currInst);
    // The host counts ports from bit 0, while the flags hold them shifted. The new value replaces
    // the former selection, and bits outside the GPIO field are dropped.
    strobe.flags = (*ports << VX_FLASH_GPIO_SHIFT) & VX_FLASH_GPIOS;
    if (Apply(camera, strobe)) return ACQ_OK;
    PrintError("Error in FGSetParam: Can not set flash io ports (mode: %d, portmask: %d)",
               static_cast<int>(strobe.mode), strobe.flags);
    return ACQ_ERR_SDK_CALL;
}

HostCode GetPorts(Camera camera, Answer& answer) {
    // If the query reports no GPIOs for the flash, the answer is 0 and the current state is not
    // read.
    if (vx_SetFlashStrobe(camera.handle, VX_GET_FLASH_GPIOS) == 0) return answer.Give(0);
    const auto strobe = RefreshMode(camera);
    // Undoes the shift made by SetPorts. A state that cannot be read is answered as 0, the same as
    // no port.
    return answer.Give(strobe ? strobe->flags >> VX_FLASH_GPIO_SHIFT : 0);
}

/// None, each of the first four by itself, and all of those together.
HostCode ListPorts(Camera camera, Answer& answer) {
    const auto reply = camera.Read(Io::GetFlashCapableGpios);
    // Without the newer query, the mask comes from the strobe function's own query. Either way the
    // bits are in the shifted position, as the test in the loop expects.
    const int capable =
        reply.missing() ? OfferedBits(vx_SetFlashStrobe(camera.handle, VX_GET_FLASH_GPIOS)) : *reply;
    answer.Add(0);
    int all = 0;
    // With ports 1, 2 and 4 capable, the list is 0, 1, 2, 4 and 7. Other combinations, such as 3,
    // are not listed, though SetPorts takes them if the GPIOs are available.
    for (const int port : {1, 2, 4, 8}) {
        if ((capable & (port << VX_FLASH_GPIO_SHIFT)) == 0) continue;
        answer.Add(port);
        all |= port;
    }
    if (all != 0) answer.Add(all);
    return ACQ_OK;
}

// Delay and duration, which the camera takes together

HostCode SetDelay(Camera camera, Arguments values) {
    const auto delay = values.Integer(0).AtLeast(0);
    if (!delay) return delay.error();
    // The duration last accepted is sent along, because the call would otherwise overwrite it.
    const int duration = camera.currInst.flashDuration;
    const Status status = ApplyTiming(camera, {*delay, duration});
    if (status != RESULT_SUCCESS) {
        PrintError("Error in FGSetParam: Can not set flash delay (%ul, %ul)", static_cast<unsigned>(*delay),
                   static_cast<unsigned>(duration));
    }
    return RejectedOr(ACQ_ERR_SDK_CALL, status);
}

HostCode SetDuration(Camera camera, Arguments values) {
    const auto duration = values.Integer(0).AtLeast(0);
    if (!duration) return duration.error();
    // The mirror of SetDelay: here the delay last accepted goes along unchanged.
    const int delay = camera.currInst.flashDelay;
    const Status status = ApplyTiming(camera, {delay, *duration});
    if (status != RESULT_SUCCESS) {
        PrintError("Error in FGSetParam: Can not set flash duration (%ul, %ul)", static_cast<unsigned>(delay),
                   static_cast<unsigned>(*duration));
    }
    return RejectedOr(ACQ_ERR_SDK_CALL, status);
}

// This and GetDuration answer the last timing the camera accepted, without asking it.
HostCode GetDelay(Camera camera, Answer& answer) { return answer.Give(camera.currInst.flashDelay); }
HostCode GetDuration(Camera camera, Answer& answer) { return answer.Give(camera.currInst.flashDuration); }

// Answers the queries in the order of the template arguments, which the parameter table gives as
// minimum, maximum and increment, followed by a 0. The queries for the duration also go in the
// place of the delay, so one function serves both times.
template <FlashQuery... Limits>
HostCode RangeOfTime(Camera camera, Answer& answer) {
    for (const FlashQuery query : {Limits...}) answer.Add(vx_SetFlashDelay(camera.handle, query, 0));
    answer.Add(0);
    return ACQ_OK;
}

// The flash output held at a level

HostCode SetDigitalOutput(Camera camera, Arguments values) {
    const auto level = values.Integer(0);
    if (!level) return level.error();
    FlashStrobe strobe = FlashStrobeOf(camera.currInst);
    // Strobe and digital output share the same output, so an active strobe has to be disabled
    // first. Constant is let through, so that the level can be changed again.
    if (strobe.mode != FlashMode::Off && strobe.mode != FlashMode::Constant) {
        PrintError("Error in FGSetParam: Cant set digital output while strobe is active (ports are shared)!");
        return ACQ_ERR_REFUSED;
    }
    strobe.mode = FlashMode::Constant;
    // Only the lowest bit counts: 2 gives a low level and 3 a high one.
    strobe.constantHigh = (*level & 1) != 0;
    return Apply(camera, strobe) ? ACQ_OK : ACQ_ERR_SDK_CALL;
}

HostCode GetDigitalOutput(Camera camera, Answer& answer) {
    InstanceInfo& currInst = camera.currInst;
    // Mode and level are refreshed together. If the camera does not answer, the line below uses
    // the last known values of both.
    if (const auto strobe = RefreshMode(camera)) currInst.flashOutputHigh = strobe->constantHigh;
    // The level counts only while the output is held. In any other mode the answer is 0, even if
    // the stored level is high.
    return answer.Give(currInst.flashMode == FlashMode::Constant && currInst.flashOutputHigh ? 1 : 0);
}

// The rear LED

constexpr auto kLedModes = KeywordsFor<RearLed>({{"off", VX_REAR_LED_OFF},
                                                 {"disable", VX_REAR_LED_OFF},
                                                 {"red", VX_REAR_LED_OFF},
                                                 {"on", VX_REAR_LED_ON},
                                                 {"enable", VX_REAR_LED_ON},
                                                 {"green", VX_REAR_LED_ON},
                                                 {"toggle", VX_REAR_LED_TOGGLE}});

HostCode SetLed(Camera camera, Arguments values) {
    // A value that is not text is reported as such even on a camera without the LED.
    RETURN_IF_FAILED(values.Text(0).error());
    // Tested before the keyword, so a camera without the LED answers ACQ_ERR_NOT_SUPPORTED for an
    // unknown word too.
    if (!HasRearLed(camera.board.boardInfo)) return ACQ_ERR_NOT_SUPPORTED;
    const auto mode = values.Keyword(0, kLedModes, Case::Any);
    if (!mode) return mode.error();
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetLED(camera.handle, *mode)));
}

HostCode GetLed(Camera camera, Answer& answer) {
    if (!HasRearLed(camera.board.boardInfo)) return ACQ_ERR_NOT_SUPPORTED;
    const int state = vx_SetLED(camera.handle, VX_GET_CURRENT);
    // An SDK without the function answers 155, which would read as a lit LED.
    if (state == RESULT_NOT_SUPPORTED) return ACQ_ERR_NOT_SUPPORTED;
    // Any state but off reads as "on". "toggle" is an action and is not read back.
    return answer.Give(state == VX_REAR_LED_OFF ? "off" : "on");
}

// Lists one word for each action. The other spellings, such as "red" for off and "green" for on,
// are accepted by SetLed but not offered.
HostCode ListLedModes(Camera camera, Answer& answer) {
    answer.Preset("off");
    return HasRearLed(camera.board.boardInfo) ? answer.Give("off", "on", "toggle") : ACQ_ERR_NOT_SUPPORTED;
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "strobe_mode", .description = "Enable or disable the strobe mode",
     .set = SetMode, .get = GetMode, .values = ListModes},
    {.name = "strobe_invert", .description = "When set to 'true', the strobe signal is inverted",
     .set = SetInverted, .get = GetInverted, .values = Listed<kTrueFalse>},
    {.name = "strobe_io_port", .description = "Allows to set digital I/O ports as strobe signals",
     .set = SetPorts, .get = GetPorts, .values = ListPorts},
    {.name = "strobe_delay", .description = "Specify the delay of the strobe signal in micro seconds",
     .set = SetDelay, .get = GetDelay,
     .range = RangeOfTime<VX_GET_MINIMUM_FLASH_DELAY, VX_GET_MAXIMUM_FLASH_DELAY, VX_GET_FLASH_DELAY_INCREMENT>},
    {.name = "strobe_duration", .description = "Specify the duration of the strobe signal in micro seconds",
     .set = SetDuration, .get = GetDuration,
     .range = RangeOfTime<VX_GET_MINIMUM_FLASH_DURATION, VX_GET_MAXIMUM_FLASH_DURATION,
                          VX_GET_FLASH_DURATION_INCREMENT>},
    {.name = "digital_output", .description = "Sets the digital output",
     .set = SetDigitalOutput, .get = GetDigitalOutput, .values = Fixed<0, 1>},
    {.name = "camera_led", .description = "Switches the led on the cameras back (if any)!",
     .set = SetLed, .get = GetLed, .values = ListLedModes},
};
// clang-format on

}  // namespace

// "strobe_mode", "strobe_invert", "strobe_io_port" and "digital_output" all work on the one flash
// state in the instance, so a change to how one of them stores it affects what the others send
// next.
constinit const Family kStrobeParameters = kParameters;

}  // namespace acq
