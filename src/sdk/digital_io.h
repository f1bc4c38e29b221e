// The SDK's numbers and records for the GPIOs, their pulse-width modulation and the rear LED. A mask of GPIOs
// has bit 0 for the first.
#pragma once

#include <cstddef>

namespace acq {

// The queries of the older calls, besides VX_GET_CURRENT.
inline constexpr int VX_GET_GPIOS = 0x8004;                 ///< Of vx_SetIO.
inline constexpr int VX_GET_INPUT_CAPABLE_GPIOS = 0x8001;   ///< Of vx_SetIOMask.
inline constexpr int VX_GET_OUTPUT_CAPABLE_GPIOS = 0x8002;  ///< Of vx_SetIOMask.

/// How far a mask of GPIOs is shifted in the flash word, and where the SDK says which can carry the flash.
inline constexpr int VX_FLASH_GPIO_SHIFT = 4;

/// Both what a GPIO does and its bit among what it can do.
enum GpioFunction : int {
    VX_GPIO_INPUT = 0x1,
    VX_GPIO_OUTPUT = 0x2,
    VX_GPIO_FLASH = 0x4,
    VX_GPIO_PWM = 0x8,
    VX_GPIO_COMPORT_RX = 0x10,
    VX_GPIO_COMPORT_TX = 0x20,
    VX_GPIO_MIM = 0x40,
    VX_GPIO_TRIGGER = 0x80,
};

struct GpioConfiguration {
    int number;  ///< Counted from 1.
    int capabilities;
    GpioFunction function;
    int state;
    std::byte reserved[48];
};
static_assert(offsetof(GpioConfiguration, function) == 8 && sizeof(GpioConfiguration) == 64);

/// The PWM mode is a mask of the outputs that carry the signal.
enum PwmOutput : int {
    VX_PWM_OFF = 0,
    VX_PWM_GPIO1 = 0x1,
    VX_PWM_GPIO2 = 0x2,
    VX_PWM_GPIO3 = 0x4,
    VX_PWM_GPIO4 = 0x8,
    VX_PWM_GPIO5 = 0x10,
    VX_PWM_GPIO6 = 0x20,
    VX_PWM_FLASH = 0x8000,
};

struct alignas(8) PwmParameters {
    double frequency;
    double dutyCycle;
};
static_assert(sizeof(PwmParameters) == 16);

/// The modes of vx_SetLED.
enum RearLed : int { VX_REAR_LED_OFF = 0, VX_REAR_LED_ON = 1, VX_REAR_LED_TOGGLE = 2 };

}  // namespace acq
