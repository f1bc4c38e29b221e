// What the camera makes of a trigger: delay, debouncing, bursts, the level-controlled mode and the counters.
#include "sdk/trigger.h"

#include <bit>
#include <utility>

#include "camera/features/capture.h"

namespace sim {
namespace {

class TriggerInput : public Feature {
public:
    explicit TriggerInput(Camera& owner) : Feature(owner), capture_(owner.Get<Capture>()) {
        LeavesSettingsAlone();
        DeclareDelay();
        DeclareDebouncing();
        DeclareCounters();
        DeclareBursts();

        Saved("level_trigger", levelControlled_);
        Capability(VX_CAN_LEVEL_TRIGGER);
        Reads(DeviceFeature::GetLevelTrigger, levelControlled_);
        Writes(DeviceFeature::SetLevelTrigger, levelControlled_, kSwitch);
    }

    void OnTrigger(bool missed) override {
        ++events_;
        if (missed) ++missed_;
    }

private:
    void DeclareDelay() {
        Trait("trigger_delay_range", delays_);
        Saved("trigger_delay", capture_.triggerDelay);

        constexpr auto call = entry::vx_SetTriggerDelay;
        Keeps(call, capture_.triggerDelay,
              [this](int delay) { return delay == 0 || Allows(delays_, delay); });
        Returns(call, VX_GET_MINIMUM_TRIGGER_DELAY, delays_.minimum);
        Returns(call, VX_GET_MAXIMUM_TRIGGER_DELAY, delays_.maximum);
        Returns(call, VX_GET_TRIGGER_DELAY_INCREMENT, delays_.increment);
    }

    void DeclareDebouncing() {
        Trait("debounce_modes", debounceModes_);
        Trait("debounce_delay_range", debounceDelays_);
        Saved("debounce_mode", debounceMode_);
        Saved("debounce_delay", debounceDelay_);

        Reads(TriggerDebounce::GetModes, debounceModes_);
        Reads(TriggerDebounce::GetMode, debounceMode_);
        Writes(TriggerDebounce::SetMode, debounceMode_, [this](int mode) {
            return Allows(Bits{debounceModes_}, mode) && std::popcount(static_cast<unsigned>(mode)) <= 1;
        });
        Reads(TriggerDebounce::GetMinimumDelay, debounceDelays_.minimum);
        Reads(TriggerDebounce::GetMaximumDelay, debounceDelays_.maximum);
        Reads(TriggerDebounce::GetDelayIncrement, debounceDelays_.increment);
        Reads(TriggerDebounce::GetDefaultDelay, kDefaultDebounceDelay);
        Reads(TriggerDebounce::GetDelay, debounceDelay_);
        Writes(TriggerDebounce::SetDelay, debounceDelay_, debounceDelays_);
    }

    /// The counters can only be read, and reading the missed triggers starts their count anew.
    void DeclareCounters() {
        Setting("trigger_events", events_);
        Setting("missed_triggers", missed_);
        const auto counter = [](auto read) {
            return [read](CameraStatus, int value) -> Status {
                return value == VX_GET_CURRENT ? read() : RESULT_INVALID_PARAMETER;
            };
        };
        On(entry::vx_CameraStatus, CameraStatus::TriggerEventCount, counter([this] { return events_; }));
        On(entry::vx_CameraStatus, CameraStatus::MissedTriggerCount,
           counter([this] { return std::exchange(missed_, 0); }));
    }

    void DeclareBursts() {
        Trait("has_bursts", hasBursts_);
        Trait("burst_size_range", burstSizes_);
        Saved("burst_size", capture_.framesPerTrigger);

        Reads(Trigger::GetBurstSupported, hasBursts_);
        OfferedWhile(hasBursts_);
        Reads(Trigger::GetBurstRange, [this] {
            return BurstSizeRange{.minimum = burstSizes_.minimum,
                                  .maximum = burstSizes_.maximum,
                                  .increment = burstSizes_.increment,
                                  .standard = 1};
        });
        Reads(Trigger::GetBurstSize, capture_.framesPerTrigger);
        Writes(Trigger::SetBurstSize, capture_.framesPerTrigger, burstSizes_);
    }

    static constexpr int kDefaultDebounceDelay = 50;

    Capture& capture_;
    Range<int> delays_{15, 4'000'000, 1};  // In microseconds, and 0 for none.
    int debounceModes_ = VX_DEBOUNCE_FALLING | VX_DEBOUNCE_RISING | VX_DEBOUNCE_BOTH | VX_DEBOUNCE_AUTOMATIC;
    int debounceMode_ = VX_DEBOUNCE_AUTOMATIC;
    Range<int> debounceDelays_{10, 5000, 2};
    int debounceDelay_ = kDefaultDebounceDelay;
    int events_ = 0;
    int missed_ = 0;
    bool hasBursts_ = true;
    Range<int> burstSizes_{1, 1023, 1};
    bool levelControlled_ = false;
};

const Fitted<TriggerInput> fitted;

}  // namespace
}  // namespace sim
