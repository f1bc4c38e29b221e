// Up to two GPIOs. The masks of directions and levels, and each GPIO's own record, show the same state.
#include "camera/feature.h"
#include "sdk/digital_io.h"

namespace sim {
namespace {

// Keeps a function for each GPIO and two masks of levels, one driven by the camera and one applied
// from outside. The direction mask, the level mask and the single record are worked out from these
// on each request by Outputs, Levels and Complete, so they cannot drift apart. The Io commands and
// the vx_ calls share the same lambdas for the masks. In a mask, the GPIO with number 1 is bit 0.
constexpr int kGpioCount = 2;

class Gpio : public Feature {
public:
    explicit Gpio(Camera& owner) : Feature(owner) {
        Trait("gpio_capabilities", capabilities_);
        Trait("gpio_input_levels", inputLevels_);
        Saved("gpio_function", functions_);
        Saved("gpio_output_levels", outputLevels_);

        // All bits set matches any capability at all, so only a GPIO whose word is 0 counts as
        // absent.
        const auto present = [this] { return MaskOf(capabilities_, ~0); };
        const auto inputCapable = [this] { return MaskOf(capabilities_, VX_GPIO_INPUT); };
        const auto outputCapable = [this] { return MaskOf(capabilities_, VX_GPIO_OUTPUT); };
        const auto direction = [this] { return Outputs(); };
        const auto levels = [this] { return Levels(); };
        const auto setDirection = [this](int outputs) { return SetDirection(outputs); };
        // Only GPIOs that are outputs at the time of the call may be set high, so the direction
        // has to be set first. The mask replaces all the output levels: a bit left out goes low.
        const auto setLevels = [this](int high) { return Assign(outputLevels_, high, Bits{Outputs()}); };
        Reading("gpio_direction", direction);

        LeavesSettingsAlone();
        Reads(Io::GetGpios, present);
        Reads(Io::GetInputCapableGpios, inputCapable);
        Reads(Io::GetOutputCapableGpios, outputCapable);
        Reads(Io::GetDirection, direction);
        Takes<int>(Io::SetDirection, setDirection);
        Reads(Io::GetLevels, levels);
        Takes<int>(Io::SetLevels, setLevels);
        Fills<GpioConfiguration>(Io::GetGpioConfiguration, [this](auto& gpio) { return Complete(gpio); });
        Takes<GpioConfiguration>(Io::SetGpioConfiguration, [this](auto& gpio) { return Configure(gpio); });

        On(entry::vx_SetIO, setLevels);
        Returns(entry::vx_SetIO, VX_GET_CURRENT, levels);
        Returns(entry::vx_SetIO, VX_GET_GPIOS, present);
        On(entry::vx_SetIOMask, setDirection);
        Returns(entry::vx_SetIOMask, VX_GET_CURRENT, direction);
        Returns(entry::vx_SetIOMask, VX_GET_INPUT_CAPABLE_GPIOS, inputCapable);
        Returns(entry::vx_SetIOMask, VX_GET_OUTPUT_CAPABLE_GPIOS, outputCapable);
    }

private:
    using Words = std::array<int, kGpioCount>;

    /// The GPIOs whose word has one of `bits`.
    static int MaskOf(const Words& words, int bits) {
        int mask = 0;
        // With words of output and input, asking for VX_GPIO_OUTPUT gives mask 1; if both are
        // outputs it gives 3.
        for (int i = 0; i < kGpioCount; ++i) mask |= (words[i] & bits) != 0 ? 1 << i : 0;
        return mask;
    }

    static bool Exists(const GpioConfiguration& gpio) {
        // Numbers start at 1. The callers subtract 1 to get an index, so they must make this check
        // before touching the arrays.
        return gpio.number >= 1 && gpio.number <= kGpioCount;
    }

    int Outputs() const { return MaskOf(functions_, VX_GPIO_OUTPUT); }
    // An output shows the level it drives. Any other function, flash and PWM included, shows the
    // level from outside. With GPIO 1 as a high output and GPIO 2 as a high input, the result is 1
    // | 2 = 3.
    int Levels() const { return (outputLevels_ & Outputs()) | (inputLevels_ & ~Outputs()); }

    /// A GPIO that has another function than output keeps it, unless it is to be one.
    Status SetDirection(int outputs) {
        // Tested before the loop, so a mask with a GPIO that cannot be an output changes nothing.
        if (!Allows(Bits{MaskOf(capabilities_, VX_GPIO_OUTPUT)}, outputs)) return RESULT_INVALID_PARAMETER;
        for (int i = 0; i < kGpioCount; ++i) {
            // The old output is cleared first and set again by the next line if it is wanted. From
            // output and flash, a mask of 0 gives input and flash, while a mask of 2 gives input
            // and output.
            if (functions_[i] == VX_GPIO_OUTPUT) functions_[i] = VX_GPIO_INPUT;
            if (outputs & 1 << i) functions_[i] = VX_GPIO_OUTPUT;
        }
        return RESULT_SUCCESS;
    }

    Status Complete(GpioConfiguration& gpio) const {
        if (!Exists(gpio)) return RESULT_INVALID_PARAMETER;
        const int i = gpio.number - 1;
        gpio.capabilities = capabilities_[i];
        gpio.function = static_cast<GpioFunction>(functions_[i]);
        // The shift binds tighter than the mask, so this picks out bit i as 0 or 1.
        gpio.state = Levels() >> i & 1;
        return RESULT_SUCCESS;
    }

    Status Configure(const GpioConfiguration& gpio) {
        if (!Exists(gpio) || !Allows(kSwitch, gpio.state)) return RESULT_INVALID_PARAMETER;
        const int i = gpio.number - 1;
        // Also refuses a function of 0, and any function for a GPIO without capabilities.
        if ((gpio.function & capabilities_[i]) == 0) return RESULT_INVALID_PARAMETER;
        functions_[i] = gpio.function;
        // Clears the GPIO's bit, then puts the new one in; the state was checked to be 0 or 1, so
        // the other GPIO's bit is not touched. The level is stored whatever the function is, but
        // Levels shows it only while the GPIO is an output.
        outputLevels_ = (outputLevels_ & ~(1 << i)) | gpio.state << i;
        return RESULT_SUCCESS;
    }

    static constexpr int kCommon =
        VX_GPIO_INPUT | VX_GPIO_OUTPUT | VX_GPIO_FLASH | VX_GPIO_PWM | VX_GPIO_MIM | VX_GPIO_TRIGGER;

    Words capabilities_{kCommon | VX_GPIO_COMPORT_RX, kCommon | VX_GPIO_COMPORT_TX};  // None: not fitted.
    Words functions_{VX_GPIO_INPUT, VX_GPIO_INPUT};
    int inputLevels_ = 0;  // What is applied from outside.
    int outputLevels_ = 0;
};

const Fitted<Gpio> fitted;

}  // namespace
}  // namespace sim
