// One SDK event of one camera, watched on a thread of its own that calls the host back.
#pragma once

#include <atomic>
#include <memory>

#include "host/records.h"
#include "platform/platform.h"
#include "sdk/constants.h"
#include "sdk/status.h"

namespace acq {

/// Not thread-safe by itself: its owner serialises the calls. None of them waits for the thread but Stop,
/// so the others may be made under a lock that a host callback wants too.
class EventWatcher {
    struct Watch;

public:
    /// A host callback that may still be running. Awaited once all locks are released.
    class [[nodiscard]] Straggler {
    public:
        /// Gives up after five seconds.
        void Await();

    private:
        friend EventWatcher;
        platform::Thread endingThread_;
        std::shared_ptr<Watch> continuingWatch_;
    };

    EventWatcher() = default;
    EventWatcher(const EventWatcher&) = delete;
    ~EventWatcher() { Stop(); }

    void Init(CameraHandle camera, CameraEvent watched, std::atomic<bool>* presence);

    /// Takes effect at once, also while the thread runs. A null callback leaves only the watching.
    void SetCallback(ProcId registrantValue, void* acqHandle, AcqCallback callback, const char* eventName,
                     void* context);

    /// The event is enabled before this returns, so the next signal is not missed. When the event or the
    /// thread cannot be had, the watcher stays stopped. Follows a SetCallback.
    void Start();
    bool IsStarted() const { return started; }

    /// From its return on, the thread begins no callback and touches neither instance nor camera.
    Straggler RequestStop();
    void Stop() { RequestStop().Await(); }

    /// The callback that began before the last SetCallback.
    Straggler PreviousCallback() const;

private:
    static void ThreadEntry(Watch& watch) noexcept;
    static void Run(Watch& watch);
    void WithdrawEvent() const;

    CameraHandle cameraHandle = 0;
    CameraEvent eventId{};
    std::atomic<bool>* devicePresent = nullptr;
    bool started = false;
    std::shared_ptr<Watch> watch_;
    platform::Thread thread;  ///< Still held after a callback has stopped its own watcher.
};

}  // namespace acq
