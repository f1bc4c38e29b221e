// Keeps a grab and an abort from another thread out of each other's way.
#pragma once

#include <mutex>
#include <optional>
#include <type_traits>

#include "acquisition/instance.h"
#include "host/edition.h"
#include "host/lifetime.h"
#include "host/traced.h"

namespace acq {

/// Held by every call that reads or changes an instance from another thread than its grab: a set, a get, the
/// lookup table. A grab holds the same mutex, except while it waits for the camera, so whatever these see of
/// the ring, the geometry and the acquisition state is whole.
[[nodiscard]] inline std::unique_lock<std::mutex> LockInstance(InstanceInfo& currInst) {
    return std::unique_lock(currInst.grabMutex);
}

/// Says that the caller holds LockInstance already.
struct InstanceLocked {};

/// Holds the instance's own mutex, which is what makes the grab state safe in both editions. The sequencer
/// edition's host also expects its cancel mutex to be held around arming, waiting and aborting; that one
/// is taken second, and its calls can fail.
class GrabLock {
public:
    explicit GrabLock(InstanceInfo& currInst) : currInst_(currInst), lock_(currInst.grabMutex) {}

    /// For a set that stops or starts the camera, under the lock of its dispatch. It cannot wait released.
    GrabLock(InstanceInfo& currInst, InstanceLocked) : currInst_(currInst) {}
    GrabLock(const GrabLock&) = delete;
    ~GrabLock() {
        if (cancelMutexHeld_) static_cast<void>(Release());
    }

    HostCode LockCancelMutex(int line = __builtin_LINE()) {
        if constexpr (!edition::kSequencer) return ACQ_OK;
        return Traced(
            "HpThreadMutexLock(&currInst->cancel_mutex)", [this] { return Take(); }, line);
    }

    HostCode UnlockCancelMutex(int line = __builtin_LINE()) {
        if (!cancelMutexHeld_) return ACQ_OK;
        return Traced(
            "HpThreadMutexUnlock(&currInst->cancel_mutex)", [this] { return Release(); }, line);
    }

    /// Runs a wait with both mutexes released, so that an abort and a change get through. A change may take
    /// the grab out of the wait (WaitingGrab): then the answer is empty, and what the wait brought is gone.
    template <class Wait>
    std::optional<std::invoke_result_t<Wait>> AwaitReleased(Wait wait) {
        WaitingGrab& waiting = currInst_.waitingGrab;
        waiting.Enter();
        bool undisturbed = false;
        std::optional<std::invoke_result_t<Wait>> outcome;
        {
            const ScopeExit returned([&] { undisturbed = waiting.Return(); });
            outcome = WhileReleased([&] {
                const ScopeExit left([&] { waiting.Leave(); });
                return wait();
            });
        }
        if (!undisturbed) outcome.reset();
        return outcome;
    }

private:
    /// Should the host not let go of its own mutex, ours stays held too: an abort must not sit between them.
    template <class Wait>
    auto WhileReleased(Wait wait) {
        const bool retake = cancelMutexHeld_;
        if (!lock_.owns_lock() || (retake && Release() != ACQ_OK)) return wait();
        lock_.unlock();
        const ScopeExit relock([&] {
            lock_.lock();
            if (retake) static_cast<void>(Take());
        });
        return wait();
    }

    HostCode Take() {
        HostCode result = ACQ_OK;
        if constexpr (edition::kSequencer) result = HpThreadMutexLock(&currInst_.cancel_mutex);
        cancelMutexHeld_ = result == ACQ_OK;
        return result;
    }

    HostCode Release() {
        HostCode result = ACQ_OK;
        if constexpr (edition::kSequencer) result = HpThreadMutexUnlock(&currInst_.cancel_mutex);
        cancelMutexHeld_ = result != ACQ_OK;
        return result;
    }

    InstanceInfo& currInst_;
    std::unique_lock<std::mutex> lock_;
    bool cancelMutexHeld_ = false;
};

}  // namespace acq
