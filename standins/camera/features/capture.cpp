// Arming the camera, and producing its frames.
#include "camera/features/capture.h"

#include <bit>
#include <utility>

#include "camera/clock.h"
#include "camera/features/camera_memory.h"
#include "camera/features/capture_errors.h"
#include "camera/features/events.h"
#include "camera/features/identity.h"
#include "camera/features/image_memory.h"

namespace sim {
namespace {

using namespace std::chrono;
using DeviceTicks = duration<std::uint64_t, std::ratio<1, 10'000'000>>;

// Turns an armed capture into frames. Arm leaves the idle state, Schedule works out when the next
// frame is due and sets an alarm, and Ring calls Produce, which makes the frame, delivers it and
// schedules again. An instant camera sets no alarms; its frames are produced directly by
// CaptureOne or Complete. State, due time and the count of triggered frames decide together
// whether a frame is coming, so a change to one of them is followed by Schedule, or by Stop, which
// resets all three.
constexpr double kLowestFrameRate = 0.001;

CaptureTime Calendar(platform::LocalTime time) {
    // Whole days give the date, and what is left after midnight gives the time of day.
    const auto midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(time - midnight);
    const auto word = [](auto number) { return static_cast<std::uint16_t>(number); };
    return {word(int{date.year()}),          word(unsigned{date.month()}),  word(unsigned{date.day()}),
            word(clock.hours().count()),     word(clock.minutes().count()), word(clock.seconds().count()),
            word(clock.subseconds().count())};
}

const Fitted<Capture> fitted;

}  // namespace

Capture::Capture(Camera& owner) : Feature(owner) {
    Saved("frame_rate", frameRate);
    Setting("frame_number", frameNumber_);
    Setting("next_capture_error", nextError_);
    Trait("hold_frames", held_);
    Trait("frame_age", age_);
    Trait("blocking_timeout", blockingTimeout);
    Reading("armed", [this] { return armed(); });
    Reading("live", [this] { return state_ == State::Live; });
    DeclareTrigger();

    LeavesSettingsAlone();
    On(entry::vx_FreezeVideo, [this](int wait) { return CaptureOne(wait); });
    On(entry::vx_MemoryFreezeVideo, [this](int, int wait) { return CaptureOne(wait); });
    On(entry::vx_CaptureVideo, [this](int) { return Arm(State::Live); });
    On(entry::vx_StopLiveVideo, [this](int) { return Stop(); });
    // Succeeds on a connected camera even if no capture was waiting, as the result of Fire is
    // dropped.
    On(entry::vx_ForceTrigger, [this] {
        if (!camera.Get<Identity>().connected) return RESULT_FAILURE;
        Fire();
        return RESULT_SUCCESS;
    });
    Reports(entry::vx_HasVideoStarted, [this] { return armed(); });
    Reports(entry::vx_IsVideoFinish,
            [this] { return !armed() || camera.Get<ImageMemory>().HasQueuedImage(); });
}

void Capture::DeclareTrigger() {
    Saved("trigger_mode", triggerMode);
    Trait("trigger_signals", triggerSignals_);
    Trait("trigger_input", triggerInput_);
    // The continuous flag is set aside before the check. At most one signal bit may remain, so two
    // signals together are refused.
    Keeps(entry::vx_SetExternalTrigger, triggerMode, [this](int mode) {
        const int signal = mode & ~VX_TRIGGER_CONTINUOUS;
        return Allows(Bits{triggerSignals_}, signal) && std::popcount(static_cast<unsigned>(signal)) <= 1;
    });
    Returns(entry::vx_SetExternalTrigger, VX_GET_TRIGGER_INPUT, triggerInput_);
    Returns(entry::vx_SetExternalTrigger, VX_GET_TRIGGER_SIGNALS, triggerSignals_);
}

Status Capture::Arm(State state) {
    if (!camera.Get<Identity>().connected) return RESULT_FAILURE;
    // Starting live capture twice is harmless to the caller, but a single capture during a live
    // one, or the reverse, is refused as running.
    if (state_ == State::Live && state == State::Live) return RESULT_SUCCESS;
    if (armed()) return RESULT_CAPTURE_RUNNING;
    if (!camera.Get<ImageMemory>().HasSequence()) return RESULT_INVALID_PARAMETER;

    state_ = state;
    if (triggered()) camera.Get<Events>().Raise(CameraEvent::ReadyForTrigger);
    Schedule();
    return RESULT_SUCCESS;
}

Status Capture::CaptureOne(int wait) {
    const Status status = Arm(State::Single);
    if (status != RESULT_SUCCESS) return status;
    // Ends the single capture at once, so the wait below finds it already disarmed.
    if (camera.instant) Produce();
    if (wait == VX_DONT_WAIT || camera.Wait(milliseconds(blockingTimeout), [this] { return !armed(); })) {
        return RESULT_SUCCESS;
    }
    // Disarms after a timeout, so that no late frame arrives for a call that has already failed.
    Stop();
    return RESULT_TIMED_OUT;
}

Status Capture::Stop() {
    state_ = State::Idle;
    triggeredFrames_ = 0;
    // An alarm already set will still ring, but without a due time Ring ignores it.
    due_.reset();
    return RESULT_SUCCESS;
}

bool Capture::Fire() {
    // Live capture adds up the triggers that come in. A single one accepts a trigger only while it
    // has none to work on.
    const bool awaited = triggered() && (state_ == State::Live || (armed() && triggeredFrames_ == 0));
    if (awaited) triggeredFrames_ += std::max(framesPerTrigger, 1);
    // Features hear of a missed trigger too, with true as the argument.
    camera.Tell(&Feature::OnTrigger, !awaited);
    Schedule();
    camera.WakeWaiters();
    return awaited;
}

bool Capture::FrameIsComing() const {
    const auto& features = camera.features();
    return armed() && !held_ && !camera.instant && camera.Get<Identity>().connected &&
           (!triggered() || triggeredFrames_ > 0) &&
           std::none_of(features.begin(), features.end(), std::mem_fn(&Feature::SuspendsCapture));
}

/// A frame takes one period from the moment that nothing stands in its way.
void Capture::Schedule() {
    if (!FrameIsComing()) return due_.reset();
    // The lower bound avoids a division by zero: a rate of 0 gives a period of 1000 seconds, and
    // 100 gives 10 ms.
    const duration<double> period(1 / std::max(kLowestFrameRate, frameRate));
    // With three frames per trigger, the delay applies while three are outstanding, but not to the
    // second and third.
    const microseconds delay(triggered() && triggeredFrames_ >= framesPerTrigger ? triggerDelay : 0);
    const Time due = steady_clock::now() + delay + duration_cast<Time::duration>(period);
    // An earlier due time stands. Schedule runs on every change, which could otherwise put the
    // frame off again and again.
    if (due_ && *due_ <= due) return;
    due_ = due;
    camera.clock.SetAlarm(camera, due, [this] { Ring(); });
}

void Capture::Ring() {
    // The capture that set this alarm may have been stopped since, and another armed.
    if (due_ && *due_ <= steady_clock::now()) Produce();
}

// Does not wait for triggers or the frame period. A single capture disarms itself after one frame,
// so a count of 5 then returns 1.
int Capture::Complete(int count) {
    int completed = 0;
    for (; completed < count && armed() && camera.Get<Identity>().connected; ++completed) Produce();
    return completed;
}

Frame Capture::NextFrame() {
    // Counts before use, so numbering starts at 1. The time stamp is in units of 100 ns: 1 ms is
    // 10,000.
    Frame frame{++frameNumber_, duration_cast<DeviceTicks>(steady_clock::now() - clockStart_).count(),
                fixedTime ? *fixedTime : Calendar(platform::LocalNow() - milliseconds(age_))};
    // Features act on the frame here, before it is delivered.
    camera.Tell(&Feature::OnFrame, frame);
    return frame;
}

void Capture::Produce() {
    // Must be read before Stop resets the state. Stopping comes before the events, so a single
    // capture is already idle when they are raised.
    const bool live = state_ == State::Live;
    due_.reset();
    if (triggeredFrames_ > 0) --triggeredFrames_;
    if (!live) Stop();

    const Events& events = camera.Get<Events>();
    events.Raise(CameraEvent::FirstPacket);
    Deliver(NextFrame(), live);
    // In live capture the camera is ready again once the frames of earlier triggers are used up.
    if (live && triggered() && triggeredFrames_ == 0) events.Raise(CameraEvent::ReadyForTrigger);
    Schedule();
    camera.WakeWaiters();
}

void Capture::Deliver(const Frame& frame, bool live) {
    ImageMemory& memory = camera.Get<ImageMemory>();
    CaptureErrors& errors = camera.Get<CaptureErrors>();
    // The injected error strikes one frame and is cleared by the same step. That frame has already
    // taken its number, so the loss leaves a gap.
    if (const int injected = std::exchange(nextError_, 0)) {
        errors.Count(injected);
        memory.QueueError();
    } else if (CameraMemory& store = camera.Get<CameraMemory>(); store.IsDestination()) {
        store.Keep(frame);
    } else if (const auto error = memory.Receive(frame)) {
        errors.Count(*error);
        // A live stream outruns a slow reader all the time; that drops frames and fails no wait.
        if (!live || *error != VX_CAP_STATUS_API_IMAGE_LOCKED) memory.QueueError();
    } else {
        camera.Get<Events>().Raise(CameraEvent::FrameReady);
    }
}

}  // namespace sim
