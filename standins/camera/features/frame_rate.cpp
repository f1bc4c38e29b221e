// The pixel clock in megahertz, and the frame rates that it allows.
#include "camera/features/capture.h"
#include "sdk/exposure.h"

namespace sim {
namespace {

// Ties the frame rate to the pixel clock. Clocks gives the clocks allowed, ShortestFrame scales
// the frame time to the current clock, and Rates turns the frame times into limits for the rate.
// Every change of clock by a command goes through SetClock, which pulls the rate below the new
// limit. The rate itself belongs to Capture and is changed here through a reference, so both
// features see one value.
constexpr int kDefaultClock = 30;
constexpr int kFastestExtendedClock = 60;

class FrameRate : public Feature {
public:
    explicit FrameRate(Camera& owner) : Feature(owner), rate_(camera.Get<Capture>().frameRate) {
        Trait("frame_time_range", frameTimes_);
        Saved("pixel_clock", clock_);
        Saved("extended_pixel_clock", extended_);

        On(entry::vx_SetFrameRate, [this](double wanted, double* applied) {
            // VX_GET_CURRENT only asks for the rate, and needs a place to put it.
            const Status status =
                wanted == VX_GET_CURRENT ? SuccessIf(applied != nullptr) : Assign(rate_, wanted, Rates());
            if (applied) *applied = rate_;
            return status;
        });
        On(entry::vx_GetFrameTimeRange, [this](double* shortest, double* longest, double* increment) {
            *shortest = ShortestFrame();
            *longest = frameTimes_.maximum;
            *increment = frameTimes_.increment;
            return RESULT_SUCCESS;
        });
        DeclareClock();

        // The rest of the constructor declares the extended clock, which only the mono camera
        // gets.
        if (camera.model != Model::Mono) return;
        Capability(VX_CAN_EXTENDED_PIXEL_CLOCK);
        Reads(DeviceFeature::GetExtendedPixelClock, extended_);
        Takes<int>(DeviceFeature::SetExtendedPixelClock, [this](int state) {
            const Status status = Assign(extended_, state, kSwitch);
            // Clocks already reflects the new switch here. Turning it off at 60 MHz brings the
            // clock to 40, and going through SetClock lets the frame rate follow.
            return status == RESULT_SUCCESS ? SetClock(std::min(clock_, Clocks().maximum)) : status;
        });
    }

private:
    void DeclareClock() {
        Reads(PixelClock::GetCount, [this] { return static_cast<int>(ClockList().size()); });
        ReadsList(PixelClock::GetList, [this] { return ClockList(); });
        Reads(PixelClock::GetRange, [this] { return Clocks(); });
        Reads(PixelClock::GetDefault, kDefaultClock);
        Reads(PixelClock::Get, clock_);
        Takes<int>(PixelClock::Set, [this](int clock) { return SetClock(clock); });

        On(entry::vx_SetPixelClock, [this](int clock) { return SetClock(clock); });
        Returns(entry::vx_SetPixelClock, VX_GET_CURRENT, clock_);
        Returns(entry::vx_SetPixelClock, VX_GET_DEFAULT_PIXEL_CLOCK, kDefaultClock);
        On(entry::vx_GetPixelClockRange, [this](int* minimum, int* maximum) {
            *minimum = Clocks().minimum;
            *maximum = Clocks().maximum;
            return RESULT_SUCCESS;
        });
    }

    Range<int> Clocks() const {
        // Steps of 5 from 10 to 40 make a list of 7 clocks; the extended range up to 60 makes 11.
        constexpr Range<int> kUsual{10, 40, 5};
        return {kUsual.minimum, extended_ ? kFastestExtendedClock : kUsual.maximum, kUsual.increment};
    }

    std::vector<int> ClockList() const {
        const Range<int> clocks = Clocks();
        std::vector<int> list;
        for (int clock = clocks.minimum; clock <= clocks.maximum; clock += clocks.increment) {
            list.push_back(clock);
        }
        return list;
    }

    /// A slower clock takes the frame rate down with it.
    Status SetClock(int clock) {
        const Status status = Assign(clock_, clock, Clocks());
        // With the default frame times, 30 MHz allows 1 / 0.001 = 1000 frames per second and 10
        // MHz only 1 / 0.003, about 333. A rate of 500 therefore falls to 333 at 10 MHz, and does
        // not come back when the clock is raised again.
        if (status == RESULT_SUCCESS) rate_ = std::min(rate_, Rates().maximum);
        return status;
    }

    double ShortestFrame() const {
        // The cast keeps the division from being done in whole numbers, where 30 / 40 would be 0
        // and the shortest frame would take no time.
        return frameTimes_.minimum * (static_cast<double>(kDefaultClock) / clock_);
    }
    // The limits swap places: the longest frame, 2 seconds, gives the lowest rate, 0.5.
    Range<double> Rates() const { return {1 / frameTimes_.maximum, 1 / ShortestFrame(), 0}; }

    // Bound in the constructor, so Capture has to exist before this feature and must not go away
    // while it is in use.
    double& rate_;
    Range<double> frameTimes_{0.001, 2, 0.0001};  // In seconds, at the default clock.
    int clock_ = kDefaultClock;
    bool extended_ = false;
};

const Fitted<FrameRate> fitted;

}  // namespace
}  // namespace sim
