// Counting and reporting capture errors.
#include "camera/features/capture_errors.h"

#include "camera/features/events.h"

namespace sim {
namespace {

// Keeps the total, the counters by error number and the last error. Features that lose a frame
// call Count, which updates them and then raises an event.
const Fitted<CaptureErrors> fitted;

}  // namespace

CaptureErrors::CaptureErrors(Camera& owner) : Feature(owner) {
    Setting("last_capture_error", last_);
    Setting("capture_errors", record_.total);
    for (const int error : kReportedCaptureErrors) {
        Setting("capture_errors." + std::to_string(error), record_.counters[error]);
    }

    LeavesSettingsAlone();
    Reads(CaptureStatus::Get, record_);
    Does(CaptureStatus::Reset, [this] {
        // The last error is kept apart and survives a reset.
        record_ = {};
        return RESULT_SUCCESS;
    });
    Returns(entry::vx_CameraStatus, CameraStatus::LastCaptureError, last_);
}

void CaptureErrors::Count(int error) {
    last_ = error;
    ++record_.total;
    // A number without a counter still adds to the total.
    if (error >= 0 && error < std::ssize(record_.counters)) ++record_.counters[error];
    camera.Get<Events>().Raise(CameraEvent::CaptureStatus);
}

}  // namespace sim
