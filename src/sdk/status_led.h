// The SDK's numbers for the camera's status LED.
#pragma once

namespace acq {

/// An LED either has two colours, the states, or can be switched off and made to blink.
enum class LedMode : int {
    State1 = 0,
    State2 = 1,
    Enabled = 2,
    Disabled = 3,
    StartBlinking = 4,
    StopBlinking = 5,
    BlinkFiveTimes = 6,
};

/// The word that Io::ToggleLed takes, and the only one.
inline constexpr int VX_TOGGLE_LED = 0;

}  // namespace acq
