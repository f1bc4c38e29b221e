// Pulse-width modulation: the outputs that carry it, its frequency and its duty cycle.
#include "camera/feature.h"
#include "sdk/digital_io.h"

namespace sim {
namespace {

// These ranges serve both the reported limits and the check in SetPwm, so the two cannot drift
// apart.
constexpr Range<double> kFrequencies{0.25, 10'000, 0.01};
constexpr Range<double> kDutyCycles{0, 1, 0.005};

class Pwm : public Feature {
public:
    explicit Pwm(Camera& owner) : Feature(owner) {
        Trait("pwm_outputs", outputs_);
        Saved("pwm_mode", mode_);
        Saved("pwm_frequency", signal_.frequency);
        Saved("pwm_duty_cycle", signal_.dutyCycle);

        LeavesSettingsAlone();
        OfferedWhile(outputs_);
        Reads(Io::GetPwmCapableGpios, outputs_);
        Reads(Io::GetPwmMode, mode_);
        // The permitted bits are worked out at each call, so they follow the pwm_outputs trait if
        // it differs from the default.
        Writes(Io::SetPwmMode, mode_, [this] { return Bits{outputs_}; });
        Reads(Io::GetPwmMinimum, PwmParameters{kFrequencies.minimum, kDutyCycles.minimum});
        Reads(Io::GetPwmMaximum, PwmParameters{kFrequencies.maximum, kDutyCycles.maximum});
        Reads(Io::GetPwmIncrement, PwmParameters{kFrequencies.increment, kDutyCycles.increment});
        Reads(Io::GetPwm, signal_);
        Writes(Io::SetPwm, signal_, [](PwmParameters signal) {
            // Frequency and duty cycle are judged together: 100 with a duty cycle of 1.5 is
            // refused as a whole, and the old frequency stays.
            return Allows(kFrequencies, signal.frequency) && Allows(kDutyCycles, signal.dutyCycle);
        });
    }

private:
    int outputs_ = VX_PWM_FLASH | VX_PWM_GPIO1 | VX_PWM_GPIO2;
    int mode_ = VX_PWM_OFF;
    // The starting signal lies within both ranges, so reading it and setting it again is accepted.
    PwmParameters signal_{.frequency = 1, .dutyCycle = 0.5};
};

const Fitted<Pwm> fitted;

}  // namespace
}  // namespace sim
