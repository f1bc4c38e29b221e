// Where a grab stands while it waits for the camera with the instance's lock released, so that a change on
// another thread can take it out of the camera's reach before it stops the camera or frees the ring.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace acq {

/// A grab lets go of the instance's lock only to wait, and a change takes the lock. Neither alone tells the
/// change whether the camera has handed the grab an image in that time, which would lie in the ring that
/// the change is about to free. So the two meet here:
///
///     the grab, under the lock:        Enter
///     the grab, lock released:         SteppingOutAsked between its short waits, Hold for an image, Leave
///     the grab, under the lock again:  Return, false when a change came in meanwhile
///     a change, under the lock:        Interrupt, before it touches the camera
///
/// A change that finds the grab in its wait asks it to step out and waits until it has, within one short
/// wait of the grab's. Then it hands back the image that the grab was given, if any, and the grab starts
/// its wait again once the change is done. The grab never holds this mutex while it waits for the lock.
class WaitingGrab {
public:
    /// The grab, before it lets go of the instance's lock.
    void Enter() {
        const std::lock_guard lock(mutex_);
        phase_ = Phase::Waiting;
        image_ = nullptr;
        disturbed_ = false;
        steppingOutAsked_ = false;
    }

    /// The grab, between its short waits: a change wants it out of the camera's reach.
    bool SteppingOutAsked() const { return steppingOutAsked_.load(std::memory_order_acquire); }

    /// The grab: the camera has handed it this image. It is the change's to hand back, should one come in.
    void Hold(char* image) {
        const std::lock_guard lock(mutex_);
        image_ = image;
    }

    /// The grab, when its wait is over, on its way back to the lock.
    void Leave() {
        {
            const std::lock_guard lock(mutex_);
            phase_ = Phase::Returning;
        }
        left_.notify_all();
    }

    /// The grab, with the instance's lock again. False when a change came in since Enter: what the wait
    /// brought is gone, and the image it was given handed back.
    bool Return() {
        const std::lock_guard lock(mutex_);
        phase_ = Phase::Away;
        image_ = nullptr;
        return !std::exchange(disturbed_, false);
    }

    /// A change, under the instance's lock. Empty when no grab is waiting; otherwise the image that the
    /// grab was given, or null, which the caller hands back before it stops the camera.
    std::optional<char*> Interrupt() {
        std::unique_lock lock(mutex_);
        if (phase_ == Phase::Away) return std::nullopt;
        disturbed_ = true;
        steppingOutAsked_.store(true, std::memory_order_release);
        left_.wait(lock, [this] { return phase_ != Phase::Waiting; });
        return std::exchange(image_, nullptr);
    }

private:
    enum class Phase {
        Away,       ///< The grab holds the instance's lock, or there is none.
        Waiting,    ///< In the camera's wait.
        Returning,  ///< Out of it, and on its way back to the lock.
    };

    std::mutex mutex_;
    std::condition_variable left_;
    Phase phase_ = Phase::Away;
    char* image_ = nullptr;
    bool disturbed_ = false;
    std::atomic<bool> steppingOutAsked_ = false;
};

}  // namespace acq
