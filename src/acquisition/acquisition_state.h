// What the camera is doing for one instance, and the moves between those states.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace acq {

/// Whether live capture runs, and whether a grab counts on an image that is on its way.
enum class Capture : std::uint8_t {
    Idle,   ///< Stopped, and nothing asked for.
    Armed,  ///< An image is asked for and not delivered yet, without live capture: a one-shot capture, or
            ///< live capture that the camera refused to start, which the next grab finds out.
    Live,   ///< Live capture runs, and the next grab takes its next image.
    /// Live capture runs, but no grab counts on it: a grab that asked for one image took its image, or live
    /// capture was started again after an abort and the grab has not armed yet.
    LiveUnawaited,
};

/// "continuous_grabbing" as the user wants it, against what the camera was last told. The two differ from
/// a set until the SetInstParam that follows it, and after live capture was refused, until the next set.
enum class Continuous : std::uint8_t {
    Off,
    Requested,  ///< Wanted, and the camera not told yet.
    On,
    Withdrawn,  ///< Told, and no longer wanted.
};

/// The acquisition state of an instance. The parts are independent of each other: a camera in either
/// destination may capture in any of the ways, with continuous grabbing on or off, paused for a change or
/// not. Call sites tell it what they did to the camera, and ask it what to do next.
///
/// It changes only under the instance's lock, and nobody reads it without, so it needs no atomics. Two
/// flags that look like state stay apart, on the instance: the abort request, which an abort sets while the
/// grab waits with the lock released and reads it, and the device-present flag, which the event watchers
/// write and never take the lock for. Nor are the grab's settings (time-out, largest delay, whether an
/// asynchronous grab arms the next) state: a set changes them without any move of the camera.
class AcquisitionState {
public:
    // What the camera does.

    Capture capture() const { return capture_; }
    bool IsPending() const { return capture_ == Capture::Armed || capture_ == Capture::Live; }
    bool IsLive() const { return capture_ == Capture::Live || capture_ == Capture::LiveUnawaited; }
    /// What a change has to stop: an image on its way, live capture that the user wants, or the one image
    /// that a grab asked for itself and waits on.
    bool IsActive() const { return IsPending() || WantsContinuous() || awaitsOwnCapture_; }
    /// Arming asks for live capture rather than one image.
    bool ArmsLive() const { return WantsContinuous() || cameraMemory_; }

    void Stopped() { capture_ = Capture::Idle; }
    void CaptureArmed() { capture_ = IsLive() ? Capture::Live : Capture::Armed; }
    void LiveStarted() { capture_ = IsPending() ? Capture::Live : Capture::LiveUnawaited; }
    void LiveStopped() { capture_ = IsPending() ? Capture::Armed : Capture::Idle; }

    /// A grab that asked for one image itself waits on it with the lock released. The capture does not count
    /// as pending, for a grab that times out has to ask anew, but a change meanwhile has to stop it before it
    /// touches the ring; its pause then arms the camera again for the waiting grab. It is set only for the
    /// time that the lock is released, so that calls in sequence never see it.
    void OwnCaptureAwaited(bool waits) { awaitsOwnCapture_ = waits; }

    /// An image arrived, or was lost. Live capture that the user wants goes on arming itself.
    void ImageTaken() {
        if (!WantsContinuous()) capture_ = IsLive() ? Capture::LiveUnawaited : Capture::Idle;
    }

    // Continuous grabbing.

    Continuous continuous() const { return continuous_; }
    bool WantsContinuous() const {
        return continuous_ == Continuous::Requested || continuous_ == Continuous::On;
    }

    void WantContinuous(bool on) {
        const bool told = continuous_ == Continuous::On || continuous_ == Continuous::Withdrawn;
        if (on) continuous_ = told ? Continuous::On : Continuous::Requested;
        if (!on) continuous_ = told ? Continuous::Withdrawn : Continuous::Off;
    }

    /// What the camera is to be told now, if the wish differs from what it was last told; it counts as told.
    std::optional<bool> TellContinuous() {
        if (continuous_ == Continuous::Off || continuous_ == Continuous::On) return std::nullopt;
        const bool wanted = WantsContinuous();
        continuous_ = wanted ? Continuous::On : Continuous::Off;
        return wanted;
    }

    /// Live capture was refused. The camera still counts as told, so the next set stops it.
    void ContinuousRefused() { WantContinuous(false); }
    /// A synchronous grab stopped live capture, which neither the user nor the camera has any more.
    void ContinuousEnded() { continuous_ = Continuous::Off; }

    // The images' destination.

    bool InCameraMemory() const { return cameraMemory_; }
    void EnteredCameraMemory() { cameraMemory_ = true; }
    void LeftCameraMemory() { cameraMemory_ = false; }

    // Pauses for a change. They nest, and only the last to end arms the camera again.

    bool IsPaused() const { return paused_; }
    void DeferArming() { ++pauseDepth_; }
    /// A pause stopped the camera, so the last deferral to end arms it.
    void Paused() { paused_ = true; }
    /// Leaves the arming to the next grab.
    void StayStopped() { paused_ = false; }
    /// True when this was the last deferral and the camera is to be armed.
    bool EndDeferral() { return --pauseDepth_ == 0 && std::exchange(paused_, false); }

private:
    Capture capture_ = Capture::Idle;
    Continuous continuous_ = Continuous::Off;
    bool cameraMemory_ = false;
    int pauseDepth_ = 0;   ///< How many deferrals are alive.
    bool paused_ = false;  ///< Only while one is.
    bool awaitsOwnCapture_ = false;
};

}  // namespace acq
