// One SDK event of one camera, watched on a thread of its own.
#include "acquisition/watcher.h"

#include <condition_variable>
#include <mutex>

#include "host/edition.h"
#include "host/lifetime.h"
#include "sdk/binding.h"

namespace acq {
namespace {

// Waits for an SDK event on a separate thread, records a removal or reconnection in the presence
// flag and then calls the host back. Watcher and thread meet in a shared Watch, whose mutex guards
// the running flag, the binding and the finished flag. Init and SetCallback come before Start.
// RequestStop forbids further work and returns at once; the Straggler it answers does the waiting,
// so that the caller can release its locks first.
constexpr platform::Milliseconds kWaitStep{1000};
constexpr platform::Milliseconds kStopPatience{5000};

struct Binding {
    ProcId registrantValue = nullptr;
    void* acqHandle = nullptr;
    AcqCallback callback = nullptr;
    const char* eventName = nullptr;
    void* context = nullptr;

    void Call() const { callback(edition::kSequencer ? acqHandle : registrantValue, 0, context); }
};

}  // namespace

/// All that one thread touches, from its start to its end. The thread shares ownership, so it may outlive
/// its watcher, its instance and its camera.
struct EventWatcher::Watch {
    CameraEvent eventId{};
    platform::Event event;
    // The thread of an earlier run that was stopped from within its own callback. The new thread
    // waits for it, which keeps Start from blocking.
    platform::Thread predecessor;

    std::mutex mutex;
    std::condition_variable changed;
    bool running = true;
    // True from the start, so that waiting for a previous callback returns at once when there has
    // been none.
    bool finished = true;                        ///< With its last callback.
    std::atomic<bool>* devicePresent = nullptr;  ///< Valid while running.
    Binding binding;
};

// A straggler carries either an ending thread, from RequestStop, or a continuing watch, from
// PreviousCallback, so just one of the two waits applies.
void EventWatcher::Straggler::Await() {
    endingThread_.Join(kStopPatience);
    if (!continuingWatch_) return;
    Watch& watch = *continuingWatch_;
    std::unique_lock lock(watch.mutex);
    watch.changed.wait_for(lock, kStopPatience, [&] { return watch.finished; });
}

void EventWatcher::Init(CameraHandle camera, CameraEvent watched, std::atomic<bool>* presence) {
    cameraHandle = camera;
    eventId = watched;
    devicePresent = presence;
}

void EventWatcher::SetCallback(ProcId registrantValue, void* acqHandle, AcqCallback callback,
                               const char* eventName, void* context) {
    // A running thread keeps its Watch and finds the new binding there. After RequestStop a fresh
    // one is made, so the old thread still sees that it was stopped.
    if (!watch_) watch_ = std::make_shared<Watch>();
    const std::scoped_lock lock(watch_->mutex);
    watch_->binding = {registrantValue, acqHandle, callback, eventName, context};
}

void EventWatcher::Start() {
    if (started) return;
    Watch& watch = *watch_;
    watch.eventId = eventId;
    watch.devicePresent = devicePresent;
    watch.event = platform::Event::Create();
    if (!watch.event || vx_InitEvent(cameraHandle, watch.event.get(), eventId) != RESULT_SUCCESS) return;

    // From here on the event is registered with the SDK, so a failure to enable it or to start the
    // thread has to withdraw it again.
    ScopeExit undo([&] { WithdrawEvent(); });
    if (vx_EnableEvent(cameraHandle, eventId) != RESULT_SUCCESS) return;
    if (thread) watch.predecessor = std::move(thread);
    // The lambda holds its own share of the Watch, which keeps it alive after the watcher has
    // dropped its share.
    thread = platform::Thread::Start([shared = watch_] { ThreadEntry(*shared); });
    started = static_cast<bool>(thread);
    if (started) undo.Dismiss();
}

EventWatcher::Straggler EventWatcher::RequestStop() {
    if (std::exchange(started, false)) {
        {
            const std::scoped_lock lock(watch_->mutex);
            // Cleared under the mutex before the signal, so the thread that wakes up finds it
            // false and leaves without a callback.
            watch_->running = false;
        }
        WithdrawEvent();
        watch_->event.Signal();
    }
    watch_.reset();

    Straggler straggler;
    // A callback that stops its own watcher cannot join the thread it runs on. The thread stays
    // here until the next Start or a stop from another thread takes it.
    if (!thread.IsCurrent()) straggler.endingThread_ = std::move(thread);
    return straggler;
}

EventWatcher::Straggler EventWatcher::PreviousCallback() const {
    Straggler straggler;
    // A callback that replaces its own binding would otherwise wait for itself to finish.
    if (!thread.IsCurrent()) straggler.continuingWatch_ = watch_;
    return straggler;
}

void EventWatcher::WithdrawEvent() const {
    vx_DisableEvent(cameraHandle, eventId);
    vx_ExitEvent(cameraHandle, eventId);
}

void EventWatcher::ThreadEntry(Watch& watch) noexcept {
    watch.predecessor.Join(kStopPatience);
    try {
        Run(watch);
    } catch (...) {  // Thrown by the host's callback, on a thread where the host cannot catch it.
    }
}

void EventWatcher::Run(Watch& watch) {
    for (;;) {
        const bool signalled = watch.event.Wait(kWaitStep);
        std::unique_lock lock(watch.mutex);
        // Checked under the mutex before the presence flag is touched, because that pointer is
        // valid only while running.
        if (!watch.running) return;
        if (!signalled) continue;

        // Before the callback: a slow one must not overwrite the news of a later reconnection.
        if (watch.eventId == CameraEvent::DeviceRemoved) *watch.devicePresent = false;
        if (watch.eventId == CameraEvent::DeviceReconnected) *watch.devicePresent = true;

        // Copied, so that SetCallback may replace the binding while the callback runs without the
        // mutex.
        const Binding binding = watch.binding;
        if (!binding.callback) continue;
        watch.finished = false;
        lock.unlock();
        // Also runs when the callback throws; otherwise whoever awaits it would sit out the full
        // five seconds. The lock is declared earlier and so outlives this guard, releasing the
        // mutex after the notification.
        const ScopeExit announce([&] {
            lock.lock();
            watch.finished = true;
            watch.changed.notify_all();
        });
        binding.Call();
    }
}

}  // namespace acq
