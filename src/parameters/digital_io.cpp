// The digital input and the GPIOs: what they can do, their direction and levels, and each one's function.
#include "host/messages.h"
#include "parameters/families.h"
#include "parameters/gpios.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

HostCode GetDigitalInput(Camera camera, Answer& answer) {
    const int level = vx_SetExternalTrigger(camera.handle, VX_GET_TRIGGER_INPUT);
    // An SDK without the function answers 155, which no input has as its level.
    if (level == RESULT_NOT_SUPPORTED) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(level);
}

/// The GPIOs that there are, then those fit for input, output, flash and PWM. What cannot be read is 0.
HostCode GetCapabilities(Camera camera, Answer& answer) {
    const int pwm = *camera.Read(Io::GetPwmCapableGpios);
    const Gpios gpios = ReadGpios(camera);
    if (!gpios.mask) return answer.Give(0, 0, 0, 0, pwm);
    answer.Add(*gpios.mask);
    if (gpios.legacy) {
        answer.Add(OfferedBits(vx_SetIOMask(camera.handle, VX_GET_INPUT_CAPABLE_GPIOS)));
        answer.Add(OfferedBits(vx_SetIOMask(camera.handle, VX_GET_OUTPUT_CAPABLE_GPIOS)));
        answer.Add(OfferedBits(vx_SetFlashStrobe(camera.handle, VX_GET_FLASH_GPIOS)) >> VX_FLASH_GPIO_SHIFT);
    } else {
        answer.Add(*camera.Read(Io::GetInputCapableGpios));
        answer.Add(*camera.Read(Io::GetOutputCapableGpios));
        answer.Add(*camera.Read(Io::GetFlashCapableGpios) >> VX_FLASH_GPIO_SHIFT);
    }
    answer.Add(pwm);
    return ACQ_OK;
}

// Direction and levels

/// By the command, or else by its older call, which would take any of `queries` for a question.
HostCode WriteMask(Camera camera, int mask, Io command, Status (*older)(CameraHandle, int),
                   std::initializer_list<int> queries) {
    Status status = camera.Write(command, mask);
    if (status == RESULT_NOT_SUPPORTED) {
        if (IsOneOf(mask, queries)) return ACQ_ERR_WRONG_VALUE;
        status = older(camera.handle, mask);
    }
    return NoFunctionOr(ACQ_ERR_SDK_CALL, camera.RecordedUnlessMissing(status));
}

/// The GPIOs that are outputs now.
int Direction(Camera camera, Gpios gpios) {
    return gpios.legacy ? OfferedBits(vx_SetIOMask(camera.handle, VX_GET_CURRENT))
                        : *camera.Read(Io::GetDirection);
}

int OutputLevels(Camera camera, Gpios gpios) {
    const int levels =
        gpios.legacy ? OfferedBits(vx_SetIO(camera.handle, VX_GET_CURRENT)) : *camera.Read(Io::GetLevels);
    return levels & Direction(camera, gpios);
}

template <int (*Mask)(Camera, Gpios)>
HostCode GetMask(Camera camera, Answer& answer) {
    const Gpios gpios = ReadGpios(camera);
    if (!gpios.mask) return ACQ_ERR_UNSPECIFIED;
    return gpios.none() ? ACQ_ERR_REFUSED : answer.Give(Mask(camera, gpios));
}

HostCode SetDirection(Camera camera, Arguments values) {
    const auto outputs = values.Integer(0);
    if (!outputs) return outputs.error();
    if (ReadGpios(camera).none()) {
        PrintError("Error in FGSetParam: No io port available.");
        return ACQ_ERR_REFUSED;
    }
    if (camera.Read(Io::GetDirection).missing() &&
        (*outputs & ~OfferedBits(vx_SetIOMask(camera.handle, VX_GET_OUTPUT_CAPABLE_GPIOS))) != 0) {
        PrintError("Error in FGSetParam: This combination cannot be set.");
        return ACQ_ERR_WRONG_VALUE;
    }
    return WriteMask(camera, *outputs, Io::SetDirection, vx_SetIOMask,
                     {VX_GET_CURRENT, VX_GET_INPUT_CAPABLE_GPIOS, VX_GET_OUTPUT_CAPABLE_GPIOS});
}

int ReversibleGpiosByOlderCall(Camera camera) {
    const int outputs = OfferedBits(vx_SetIOMask(camera.handle, VX_GET_OUTPUT_CAPABLE_GPIOS));
    return outputs & OfferedBits(vx_SetIOMask(camera.handle, VX_GET_INPUT_CAPABLE_GPIOS));
}

/// Every number up to a mask: with the IO commands that of the current outputs, as hosts have always seen it.
HostCode ListDirections(Camera camera, Answer& answer) {
    const Gpios gpios = ReadGpios(camera);
    if (!gpios.mask) return answer.Give();
    if (gpios.none()) return ACQ_ERR_REFUSED;
    const int highest = gpios.legacy ? ReversibleGpiosByOlderCall(camera) : Direction(camera, gpios);
    if (highest == 0) return answer.Give("none");
    if (highest >= kMaxValues) return ACQ_ERR_UNSPECIFIED;
    for (int mask = 0; mask <= highest; ++mask) answer.Add(mask);
    return ACQ_OK;
}

HostCode SetLevels(Camera camera, Arguments values) {
    const auto levels = values.Integer(0);
    if (!levels) return levels.error();
    const auto direction = camera.Read(Io::GetDirection);
    const int capable = direction.missing()
                            ? OfferedBits(vx_SetIOMask(camera.handle, VX_GET_OUTPUT_CAPABLE_GPIOS))
                            : *direction;
    const int outputs =
        direction.missing() ? OfferedBits(vx_SetIOMask(camera.handle, VX_GET_CURRENT)) : *direction;
    if (capable == 0 || outputs == 0) {
        PrintError("Error in FGSetParam: No output port available.");
        return ACQ_ERR_REFUSED;
    }
    return WriteMask(camera, *levels & capable & outputs, Io::SetLevels, vx_SetIO,
                     {VX_GET_CURRENT, VX_GET_GPIOS});
}

/// The list knows of two GPIOs only.
HostCode ListLevels(Camera camera, Answer& answer) {
    const Gpios gpios = ReadGpios(camera);
    if (!gpios.mask) return answer.Give();
    if (gpios.legacy && gpios.none()) return ACQ_ERR_REFUSED;
    const int outputs = Direction(camera, gpios);
    answer.Preset(0);
    if (outputs == 0) return ACQ_ERR_NOT_SUPPORTED;
    return outputs == 1 || outputs == 2 ? answer.Give(0, outputs) : answer.Give(0, 1, 2, 3);
}

// The function of one GPIO: "gpio_configuration_1" and "gpio_configuration_2"

constexpr std::string_view kGpioStem = "gpio_configuration";

constexpr auto kGpioFunctions = KeywordsFor<GpioFunction>({{"gpio_input", VX_GPIO_INPUT},
                                                           {"gpio_output", VX_GPIO_OUTPUT},
                                                           {"gpio_flash", VX_GPIO_FLASH},
                                                           {"gpio_pwm", VX_GPIO_PWM},
                                                           {"gpio_comport_rx", VX_GPIO_COMPORT_RX},
                                                           {"gpio_comport_tx", VX_GPIO_COMPORT_TX},
                                                           {"gpio_mim", VX_GPIO_MIM},
                                                           {"gpio_trigger", VX_GPIO_TRIGGER}});

bool IsGpioName(std::string_view name) { return Contains(name, kGpioStem) && !HasQuerySuffix(name); }

int GetGpioNumber(std::string_view name) {
    const char last = name.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

bool IsValidGpioNumber(std::string_view name) { return IsOneOf(GetGpioNumber(name), {1, 2}); }

/// Hands the handler the number, for which the name has room for a separator and one digit.
template <class Values, HostCode (*Handler)(Camera, int, Values)>
HostCode ForNamedGpio(Camera camera, std::string_view name, Values values) {
    if (name.size() != kGpioStem.size() + 2 || !IsValidGpioNumber(name)) return ACQ_ERR_WRONG_VALUE;
    return Handler(camera, GetGpioNumber(name), values);
}

Reply<GpioConfiguration> ReadGpio(Camera camera, int number) {
    return camera.Read<GpioConfiguration>(Io::GetGpioConfiguration, {.number = number});
}

/// The function, and optionally the state. Without one the GPIO keeps the state it has.
HostCode SetGpio(Camera camera, int number, Arguments values) {
    const auto function = values.Keyword(0, kGpioFunctions, Case::Exact);
    if (!function) return function.error();

    GpioConfiguration gpio{.number = number};
    if (values.size() == 2 && values.Is(1, PAR_INTEGER)) {
        const auto state = values.Integer(1);
        if (!state) return state.error();
        gpio.state = *state;
    } else {
        const auto current = ReadGpio(camera, number);
        if (!current) return ConvertSdkError(current.status);
        gpio = *current;
    }
    gpio.function = *function;
    return ConvertSdkError(camera.Write(Io::SetGpioConfiguration, gpio));
}

/// The function, if it has a keyword, and the state.
HostCode GetGpio(Camera camera, int number, Answer& answer) {
    const auto gpio = ReadGpio(camera, number);
    if (!gpio) return ConvertSdkError(gpio.status);
    if (gpio->capabilities == 0) return ACQ_ERR_NOT_SUPPORTED;
    const char* function = kGpioFunctions.TextOf(gpio->function);
    return function ? answer.Give(function, gpio->state) : answer.Give(gpio->state);
}

HostCode ListGpioFunctions(Camera camera, int number, Answer& answer) {
    const auto gpio = ReadGpio(camera, number);
    if (gpio) answer.AddOffered(kGpioFunctions, gpio->capabilities);
    return ConvertSdkError(gpio.status);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "digital_input", .description = "Read the digital input",
     .get = GetDigitalInput},
    {.name = "digital_io_capabilities", .description = "Shows the digital I/O capabilities (additional GPIO)",
     .get = GetCapabilities},
    {.name = "digital_io_direction", .description = "Direction of the digital I/O (additional GPIO)",
     .set = SetDirection, .get = GetMask<Direction>, .values = ListDirections},
    {.name = "digital_io_port", .description = "Sets or queries the digital I/O port (additional GPIO)",
     .set = SetLevels, .get = GetMask<OutputLevels>, .values = ListLevels},
    {.name = "gpio_configuration",
     .description = "Specifies configuration for indivdual gpios e.g. 'gpio_configuration_1'",
     .match = Match::ThroughForm, .access = Access::ReadWrite},
};
// clang-format on

}  // namespace

constinit const Family kDigitalIoParameters = kParameters;

constinit const NameForm kGpioForm{.matches = IsGpioName,
                                   .set = ForNamedGpio<Arguments, SetGpio>,
                                   .get = ForNamedGpio<Answer&, GetGpio>,
                                   .values = ForNamedGpio<Answer&, ListGpioFunctions>};

}  // namespace acq
