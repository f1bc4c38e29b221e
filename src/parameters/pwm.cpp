// Pulse-width modulation on the flash output and the GPIOs.
#include "parameters/families.h"
#include "sdk/digital_io.h"

namespace acq {
namespace {

// Only the status counts, not the mode that was read, so a camera whose PWM is switched off still
// counts as supporting it.
bool SupportsPwm(Camera camera) { return camera.Read(Io::GetPwmMode).status == RESULT_SUCCESS; }

// The outputs that carry the signal

constexpr auto kOutputs = KeywordsFor<PwmOutput>({{"flash", VX_PWM_FLASH},
                                                  {"gpio1", VX_PWM_GPIO1},
                                                  {"gpio2", VX_PWM_GPIO2},
                                                  {"gpio3", VX_PWM_GPIO3},
                                                  {"gpio4", VX_PWM_GPIO4},
                                                  {"gpio5", VX_PWM_GPIO5},
                                                  {"gpio6", VX_PWM_GPIO6}});

/// The outputs are switched on one after the other, so those ahead of one that the camera refuses stay on.
HostCode SetMode(Camera camera, Arguments values) {
    if (!SupportsPwm(camera)) return ACQ_ERR_NOT_SUPPORTED;
    if (values.size() < 1) return ACQ_ERR_WRONG_VALUE;
    if (!values.AllAre(PAR_STRING)) return ACQ_ERR_WRONG_TYPE;
    // "disable" is not an output and has no entry in kOutputs, so it has to be recognised before
    // the keyword lookup. It is accepted only as a single value.
    if (values.Single().IsText(0, "disable")) {
        return ConvertSdkError(camera.Write(Io::SetPwmMode, VX_PWM_OFF));
    }

    const auto output = [&](int index) { return values.Keyword(index, kOutputs, Case::Any); };
    // All the words are looked up before the first write, so a misspelt one is refused without
    // having switched anything. It also makes the dereference in the next loop valid.
    for (int index = 0; index < values.size(); ++index) RETURN_IF_FAILED(output(index).error());
    // Starts from off and not from the camera's present mode, so outputs that were on before are
    // not carried over into the mask.
    int mode = VX_PWM_OFF;
    for (int index = 0; index < values.size(); ++index) {
        // The mask grows with each write: "flash", "gpio1" writes VX_PWM_FLASH first and then
        // VX_PWM_FLASH | VX_PWM_GPIO1. Naming an output twice only repeats the same mask.
        mode |= *output(index);
        RETURN_IF_FAILED(ConvertSdkError(camera.Write(Io::SetPwmMode, mode)));
    }
    return ACQ_OK;
}

HostCode GetMode(Camera camera, Answer& answer) {
    if (!SupportsPwm(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto mode = camera.Read(Io::GetPwmMode);
    if (!mode) return ConvertSdkError(mode.status);
    // Off is the absence of outputs, so the mask below would yield no keyword for it and the word
    // is given here instead.
    if (*mode == VX_PWM_OFF) return answer.Give("disable");
    answer.AddOffered(kOutputs, *mode);
    return ACQ_OK;
}

HostCode ListModes(Camera camera, Answer& answer) {
    if (!SupportsPwm(camera)) return ACQ_ERR_NOT_SUPPORTED;
    // What matters is that the query succeeds; the GPIOs it reports are not looked at.
    if (camera.Read(Io::GetFlashCapableGpios)) answer.Add("disable", "flash");
    const auto outputs = camera.Read(Io::GetPwmCapableGpios);
    if (outputs) answer.AddOffered(kOutputs, *outputs);
    // An SDK without this query is no failure: the answer then consists of whatever was added
    // above. Other failures are reported even though entries may already have been added.
    return outputs.missing() ? ACQ_OK : ConvertSdkError(outputs.status);
}

// Frequency and duty cycle, which the camera takes together

using Quantity = double PwmParameters::*;

// Pointers to members serve as template arguments, so one set, one get and one range handler are
// enough for both quantities.
constexpr Quantity kFrequency = &PwmParameters::frequency;
constexpr Quantity kDutyCycle = &PwmParameters::dutyCycle;

/// The camera names no defaults; these are what hosts are told.
constexpr PwmParameters kDefaults{.frequency = 0.32, .dutyCycle = 1.0};

template <Quantity Which>
HostCode SetQuantity(Camera camera, Arguments values) {
    if (!SupportsPwm(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto number = values.Single().Real(0);
    if (!number) return number.error();
    // The camera takes both quantities in one structure, so the current pair is read first and
    // only one member replaced. Setting the frequency to 2.0 while the pair is {1.0, 0.5} writes
    // {2.0, 0.5}. Without the read, the other quantity would be overwritten.
    auto signal = camera.Read<PwmParameters>(Io::GetPwm);
    if (!signal) return ConvertSdkError(signal.status);
    signal.value.*Which = *number;
    // No limits are compared here. The camera's status decides whether the number is acceptable.
    return ConvertSdkError(camera.Write(Io::SetPwm, *signal));
}

template <Quantity Which>
HostCode GetQuantity(Camera camera, Answer& answer) {
    if (!SupportsPwm(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto signal = camera.Read<PwmParameters>(Io::GetPwm);
    return signal ? answer.Give(signal.value.*Which) : ConvertSdkError(signal.status);
}

template <Quantity Which>
HostCode GetPwmRange(Camera camera, Answer& answer) {
    if (!SupportsPwm(camera)) return ACQ_ERR_NOT_SUPPORTED;
    // The order of the queries is the order of the answer that a range handler owes: minimum,
    // maximum, increment and, after the loop, the default.
    for (const Io query : {Io::GetPwmMinimum, Io::GetPwmMaximum, Io::GetPwmIncrement}) {
        const auto limit = camera.Read<PwmParameters>(query);
        if (!limit) {
            // A later query can fail after earlier limits were added. The answer is then set to
            // four zeros, as many numbers as a complete range has.
            answer.PresetZeros(PAR_REAL, 4);
            return ConvertSdkError(limit.status);
        }
        answer.Add(limit.value.*Which);
    }
    // The only one of the four that does not come from the camera: 0.32 for the frequency and 1.0
    // for the duty cycle.
    answer.Add(kDefaults.*Which);
    return ACQ_OK;
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "digital_io_pwm_mode", .description = "Specifies the PWM mode",
     .set = SetMode, .get = GetMode, .values = ListModes},
    {.name = "digital_io_pwm_frequency", .description = "Specifies the PWM frequency",
     .set = SetQuantity<kFrequency>, .get = GetQuantity<kFrequency>, .range = GetPwmRange<kFrequency>},
    {.name = "digital_io_pwm_duty_cycle", .description = "Specifies the PWM duty cycle",
     .set = SetQuantity<kDutyCycle>, .get = GetQuantity<kDutyCycle>, .range = GetPwmRange<kDutyCycle>},
};
// clang-format on

}  // namespace

// The handlers above are reached through this table alone, so a new PWM parameter needs an entry
// in it and nothing else in this namespace.
constinit const Family kPwmParameters = kParameters;

}  // namespace acq
