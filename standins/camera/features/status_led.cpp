// The status LED: the mono camera's can blink, the colour camera's has two colours.
#include "sdk/status_led.h"

#include "camera/feature.h"
#include "sdk/ordinals.h"

namespace sim {
namespace {

class StatusLed : public Feature {
public:
    explicit StatusLed(Camera& owner)
        : Feature(owner),
          equipment_(camera.model == Model::Mono ? VX_HAS_BLINKING_LED : 0),
          mode_(Blinks() ? LedMode::Enabled : LedMode::State1) {
        Trait("led_equipment", equipment_);
        Setting("led", mode_);

        LeavesSettingsAlone();
        On(entry::vx_Ordinal245, [this] { return equipment_; });
        Reads(Io::GetLed, mode_);
        Writes(Io::SetLed, mode_, [this] { return Modes(); });

        OfferedWhile([this] { return !Blinks(); });
        Takes<int>(Io::ToggleLed, [this](int value) {
            if (value != VX_TOGGLE_LED) return RESULT_INVALID_PARAMETER;
            mode_ = mode_ == LedMode::State1 ? LedMode::State2 : LedMode::State1;
            return RESULT_SUCCESS;
        });
    }

private:
    bool Blinks() const { return (equipment_ & VX_HAS_BLINKING_LED) == VX_HAS_BLINKING_LED; }

    OneOf Modes() const {
        using enum LedMode;
        return Blinks() ? OneOf(Enabled, Disabled, StartBlinking, StopBlinking, BlinkFiveTimes)
                        : OneOf(State1, State2);
    }

    int equipment_;
    LedMode mode_;
};

const Fitted<StatusLed> fitted;

}  // namespace
}  // namespace sim
