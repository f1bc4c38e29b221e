// The exposure time in both generations of the SDK, and the mono camera's long exposure.
#include "camera/features/exposure.h"

#include "camera/features/capture.h"
#include "sdk/exposure.h"

namespace sim {
namespace {

// Holds one exposure time and keeps it within a range whose upper end depends on the long exposure
// switch. The Exposure commands and vx_SetExposureTime both change the time through Set, which
// reads the frame rate from Capture to work out what 0 means. Times supplies the range to queries
// and setters alike, so they agree on the limits.
constexpr double kLongestExposure = 60'000;
constexpr double kMillisecondsPerSecond = 1000;

const Fitted<ExposureTime> fitted;

}  // namespace

ExposureTime::ExposureTime(Camera& owner)
    : Feature(owner), capabilities_(camera.model == Model::Mono ? VX_CAN_LONG_EXPOSURE : 0) {
    Trait("exposure_range", times_);
    Trait("exposure_capabilities", capabilities_);
    Saved("exposure", time);
    Saved("long_exposure", longExposure_);

    Reads(Exposure::GetCapabilities, capabilities_);
    Reads(Exposure::GetRange, [this] { return Times(); });
    Reads(Exposure::GetTime, time);
    Takes<double>(Exposure::SetTime, [this](double wanted) { return Set(wanted); });

    On(entry::vx_SetExposureTime, [this](double wanted, double* applied) {
        // VX_GET_CURRENT is a query here: it leaves the time alone, and fails if there is nowhere
        // to put the answer.
        const Status status = wanted == VX_GET_CURRENT ? SuccessIf(applied != nullptr) : Set(wanted);
        // Read after Set, so the caller learns the time now held, not the one it asked for.
        if (applied) *applied = time;
        return status;
    });
    On(entry::vx_GetExposureRange, [this](double* minimum, double* maximum, double* increment) {
        const Range<double> times = Times();
        *minimum = times.minimum;
        *maximum = times.maximum;
        *increment = times.increment;
        return RESULT_SUCCESS;
    });

    OfferedWhile([this] { return capabilities_ & VX_CAN_LONG_EXPOSURE; });
    Reads(Exposure::GetLongExposure, longExposure_);
    Takes<int>(Exposure::SetLongExposure, [this](int state) { return SetLongExposure(state); });
}

Range<double> ExposureTime::Times() const {
    return {times_.minimum, longExposure_ ? kLongestExposure : times_.maximum, times_.increment};
}

/// 0 asks for as long as a frame lasts.
Status ExposureTime::Set(double wanted) {
    // At 25 frames per second this is 1000 / 25 = 40 ms. At 0.5 it would be 2000 ms, which is cut
    // to 1000 unless long exposure is on.
    const double frame = std::min(kMillisecondsPerSecond / camera.Get<Capture>().frameRate, Times().maximum);
    return Assign(time, wanted == 0 ? frame : wanted, Times());
}

Status ExposureTime::SetLongExposure(int state) {
    const Status status = Assign(longExposure_, state, kSwitch);
    // Switching off brings the maximum down from 60000 to 1000, so a time of 5000 ms has to drop
    // to 1000. Switching on leaves the time as it was.
    time = std::min(time, Times().maximum);
    return status;
}

}  // namespace sim
