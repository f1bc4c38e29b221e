// Resetting the clock that stamps the frames: at once when no pin is chosen, or else at the pin's next
// signal. Of the pins, only the trigger input ever carries one.
#include "sdk/timestamp.h"

#include "camera/features/capture.h"

namespace sim {
namespace {

class Timestamp : public Feature {
public:
    explicit Timestamp(Camera& owner) : Feature(owner) {
        Setting("timestamp_lead", lead_);
        Setting("timestamp_mode", configuration_.mode);
        Setting("timestamp_pin", configuration_.pin);
        Setting("timestamp_edge", configuration_.edge);

        LeavesSettingsAlone();
        Capability(VX_CAN_TIMESTAMP);
        Reads(DeviceFeature::GetTimestampConfiguration, configuration_);
        Takes<TimestampConfiguration>(DeviceFeature::SetTimestampConfiguration, [this](const auto& given) {
            const Status status = Assign(configuration_, given, IsValid);
            ResetIfAwaiting(VX_TIMESTAMP_PIN_NONE);
            return status;
        });
    }

    void OnTrigger(bool /*missed*/) override { ResetIfAwaiting(VX_TIMESTAMP_PIN_TRIGGER); }
    void OnFrame(Frame& frame) override { frame.deviceTimestamp += lead_; }

private:
    static bool IsValid(TimestampConfiguration given) {
        return Allows(OneOf(VX_TIMESTAMP_RUN, VX_TIMESTAMP_RESET), given.mode) &&
               Allows(Range<int>{VX_TIMESTAMP_PIN_NONE, VX_TIMESTAMP_PIN_GPIO2, 1}, given.pin) &&
               Allows(Range<int>{VX_TIMESTAMP_EDGE_ANY, VX_TIMESTAMP_EDGE_RISING, 1}, given.edge);
    }

    void ResetIfAwaiting(TimestampPin pin) {
        if (configuration_.mode != VX_TIMESTAMP_RESET || configuration_.pin != pin) return;
        configuration_.mode = VX_TIMESTAMP_RUN;
        lead_ = 0;
        camera.Get<Capture>().RestartClock();
    }

    std::uint64_t lead_ = 0;  // Added to every stamp, as if the clock had been running for that long already.
    TimestampConfiguration configuration_{VX_TIMESTAMP_RUN, VX_TIMESTAMP_PIN_NONE, VX_TIMESTAMP_EDGE_FALLING};
};

const Fitted<Timestamp> fitted;

}  // namespace
}  // namespace sim
