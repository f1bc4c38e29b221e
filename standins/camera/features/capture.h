// Single, live and triggered capture: when a frame comes, and what it carries.
#pragma once

#include "camera/feature.h"

namespace sim {

class Capture : public Feature {
public:
    explicit Capture(Camera& owner);

    bool armed() const { return state_ != State::Idle; }
    bool triggered() const { return (triggerMode & ~VX_TRIGGER_CONTINUOUS) != 0; }

    /// A trigger arrives. False when no capture was waiting for it.
    bool Fire();

    /// Completes up to `count` frames of the armed capture now, and returns how many.
    int Complete(int count);

    /// Time stamps count from now on.
    void RestartClock() { clockStart_ = std::chrono::steady_clock::now(); }

    void OnInitialise() override { RestartClock(); }
    void OnExit() override { Stop(); }
    void OnChange() override { Schedule(); }

    double frameRate = 100;
    int triggerMode = VX_TRIGGER_OFF;
    int framesPerTrigger = 1;
    int triggerDelay = 0;        ///< How many microseconds the first of them comes later.
    int blockingTimeout = 4000;  ///< How many milliseconds a capture that was told to wait does so.
    std::optional<CaptureTime> fixedTime;

private:
    enum class State { Idle, Single, Live };

    void DeclareTrigger();

    Status Arm(State state);
    Status CaptureOne(int wait);
    Status Stop();
    bool FrameIsComing() const;
    void Schedule();
    void Ring();
    Frame NextFrame();
    void Produce();
    void Deliver(const Frame& frame, bool live);

    State state_ = State::Idle;
    std::optional<Time> due_;
    Time clockStart_;
    int triggeredFrames_ = 0;  // Asked for by triggers, and still to come.
    std::uint64_t frameNumber_ = 0;
    int triggerSignals_ = VX_TRIGGER_FALLING | VX_TRIGGER_RISING | VX_TRIGGER_SOFTWARE |
                          VX_TRIGGER_SYNC_FALLING | VX_TRIGGER_SYNC_RISING;
    int triggerInput_ = 0;
    bool held_ = false;
    std::int64_t age_ = 0;  // In milliseconds.
    int nextError_ = 0;
};

}  // namespace sim
