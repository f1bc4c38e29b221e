// The flash output: its mode, the GPIOs that carry it, and its timing.
#include "camera/feature.h"

namespace sim {
namespace {

// Holds the flash mode together with its GPIOs in one word, and the delay and duration as a pair.
// The Io commands and the two vx_ calls work on the same members, so a value set through one way
// is read back through the other. A mode has to pass IsValid whichever way it arrives, while the
// timing is set through SetTiming. The vx_ calls double as queries: special values of their first
// argument are answered by Returns instead of being taken as a setting.
class Flash : public Feature {
public:
    explicit Flash(Camera& owner) : Feature(owner) {
        Trait("flash_gpios", gpios_);
        Trait("flash_delay_range", delays_);
        Trait("flash_duration_range", durations_);
        Trait("global_flash_delay", globalTiming_.delay);
        Trait("global_flash_duration", globalTiming_.duration);
        Saved("flash_mode", word_);
        Saved("flash_delay", timing_.delay);
        Saved("flash_duration", timing_.duration);

        LeavesSettingsAlone();
        Reads(Io::GetFlashCapableGpios, gpios_);
        Reads(Io::GetFlashTiming, timing_);
        Reads(Io::GetFlashMode, word_);
        Writes(Io::SetFlashMode, word_, [this](int word) { return IsValid(word); });

        constexpr auto strobe = entry::vx_SetFlashStrobe;
        // The second argument has no influence on the result.
        On(strobe,
           [this](int word, int) { return Assign(word_, word, [this](int w) { return IsValid(w); }); });
        Returns(strobe, VX_GET_CURRENT, word_);
        Returns(strobe, VX_GET_FLASH_GPIOS, gpios_);

        constexpr auto timing = entry::vx_SetFlashDelay;
        // Both values go in as one FlashTiming, so they are checked together and a bad duration
        // also holds back a good delay.
        On(timing, [this](int delay, int duration) { return SetTiming({delay, duration}); });
        Returns(timing, VX_GET_FLASH_DELAY, timing_.delay);
        Returns(timing, VX_GET_MINIMUM_FLASH_DELAY, delays_.minimum);
        Returns(timing, VX_GET_MAXIMUM_FLASH_DELAY, delays_.maximum);
        Returns(timing, VX_GET_FLASH_DELAY_INCREMENT, delays_.increment);
        Returns(timing, VX_GET_FLASH_DURATION, timing_.duration);
        Returns(timing, VX_GET_MINIMUM_FLASH_DURATION, durations_.minimum);
        Returns(timing, VX_GET_MAXIMUM_FLASH_DURATION, durations_.maximum);
        Returns(timing, VX_GET_FLASH_DURATION_INCREMENT, durations_.increment);

        On(entry::vx_GetGlobalFlashDelays, [this](int* delay, int* duration) {
            *delay = globalTiming_.delay;
            *duration = globalTiming_.duration;
            return RESULT_SUCCESS;
        });
    }

private:
    bool IsValid(int word) const {
        // The word is split in two. What remains without the GPIO bits must be a known mode, and
        // the GPIO bits must all be among those in gpios_. If gpios_ held only VX_FLASH_GPIO1, a
        // valid mode joined with VX_FLASH_GPIO2 would be refused.
        return Allows(Range<int>{VX_FLASH_OFF, VX_FLASH_FREERUN_HIGH, 1}, word & ~VX_FLASH_GPIOS) &&
               Allows(Bits{gpios_}, word & VX_FLASH_GPIOS);
    }

    /// 0 is always allowed: no delay, and a flash as long as the exposure.
    Status SetTiming(FlashTiming timing) {
        return Assign(timing_, timing, [this](FlashTiming given) {
            // 0 is tested apart from the range because a range may start above it. With a minimum
            // delay of 10, a delay of 0 still passes while 5 does not.
            return (given.delay == 0 || Allows(delays_, given.delay)) &&
                   (given.duration == 0 || Allows(durations_, given.duration));
        });
    }

    int gpios_ = VX_FLASH_GPIO1 | VX_FLASH_GPIO2;
    Range<int> delays_{0, 1'000'000, 1};
    Range<int> durations_{0, 2'000'000, 1};
    FlashTiming globalTiming_{.delay = 1200, .duration = 3400};  // While all lines are exposed at once.
    int word_ = VX_FLASH_OFF;
    FlashTiming timing_{};
};

const Fitted<Flash> fitted;

}  // namespace
}  // namespace sim
