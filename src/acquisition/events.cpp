// The watchers of every open camera, and the host's callbacks that are bound to them.
#include "acquisition/events.h"

#include <memory>
#include <mutex>

#include "acquisition/selection.h"
#include "acquisition/watcher.h"
#include "host/lifetime.h"

namespace acq {
namespace {

/// One event's watchers, by camera handle.
using WatcherTable = Lasting<std::array<std::unique_ptr<EventWatcher>, kCameraTableSize>>;

constinit WatcherTable firstPacketWatchers;
constinit WatcherTable readyForTriggerWatchers;
constinit WatcherTable frameReadyWatchers;
constinit WatcherTable captureStatusWatchers;
constinit WatcherTable removedCallbackWatchers;
constinit WatcherTable reconnectedCallbackWatchers;
constinit WatcherTable removedWatchers;
constinit WatcherTable reconnectedWatchers;
constinit WatcherTable cameraMemoryWatchers;
constinit WatcherTable temperatureWatchers;

/// Guards the tables, their watchers and the instances' callback slots. A host callback may bind and unbind,
/// so nothing waits for one under this lock.
Lasting<std::mutex> watcherLock;

struct Event {
    const char* name;
    CameraEvent id;
    WatcherTable* withCallback;  ///< Null for an event that the host cannot bind.
    WatcherTable* byDefault;     ///< Null for an event that is watched only for the host's sake.
    bool readable = true;        ///< FGGetCallback knows it.
};

/// In the order of the instance's callback slots.
constexpr std::array<Event, kCallbackSlots> kEvents{{
    {"first_packet_received", CameraEvent::FirstPacket, &firstPacketWatchers, nullptr},
    {"ready_for_trigger", CameraEvent::ReadyForTrigger, &readyForTriggerWatchers, nullptr},
    {"frame_ready", CameraEvent::FrameReady, &frameReadyWatchers, nullptr},
    {"query_capture_status", CameraEvent::CaptureStatus, &captureStatusWatchers, nullptr},
    {"device_removed", CameraEvent::DeviceRemoved, &removedCallbackWatchers, &removedWatchers},
    {"device_reconnected", CameraEvent::DeviceReconnected, &reconnectedCallbackWatchers,
     &reconnectedWatchers},
    {"camera_memory", CameraEvent::CameraMemory, nullptr, &cameraMemoryWatchers, false},
    {"temperature_status", CameraEvent::Temperature, nullptr, &temperatureWatchers},
}};

const Event* FindEvent(std::string_view name) {
    for (const Event& event : kEvents) {
        if (EqualsAnyCase(name, event.name)) return &event;
    }
    return nullptr;
}

std::size_t SlotOf(const Event& event) { return static_cast<std::size_t>(&event - kEvents.data()); }

std::unique_ptr<EventWatcher>& Entry(WatcherTable* table, CameraHandle camera) { return (**table)[camera]; }

void Watch(EventWatcher& watcher, Camera camera, const Event& event, AcqCallback callback, void* context) {
    watcher.SetCallback(camera.proc_id, FindInstanceOfCamera(camera.fginst), callback, event.name, context);
    watcher.Start();
}

/// An event that keeps the device-present flag is never left unwatched, not even for a moment: the watcher
/// that is running changes tables.
EventWatcher& TakeOver(WatcherTable* taker, WatcherTable* giver, CameraHandle camera) {
    if (giver && Entry(giver, camera)->IsStarted()) std::swap(Entry(taker, camera), Entry(giver, camera));
    return *Entry(taker, camera);
}

EventWatcher::Straggler Unbind(Camera camera, const Event& event) {
    if (!event.byDefault) return Entry(event.withCallback, camera.handle)->RequestStop();
    EventWatcher& watcher = TakeOver(event.byDefault, event.withCallback, camera.handle);
    Watch(watcher, camera, event, nullptr, nullptr);
    return watcher.PreviousCallback();
}

}  // namespace

void CreateEventWatchers(Camera camera) {
    DeleteEventWatchers(camera.handle);
    const std::scoped_lock lock(*watcherLock);
    for (const Event& event : kEvents) {
        for (WatcherTable* table : {event.withCallback, event.byDefault}) {
            if (!table) continue;
            auto& watcher = Entry(table, camera.handle) = std::make_unique<EventWatcher>();
            watcher->Init(camera.handle, event.id, &camera.currInst.devicePresent);
        }
        if (event.byDefault) Watch(*Entry(event.byDefault, camera.handle), camera, event, nullptr, nullptr);
    }
}

void DeleteEventWatchers(CameraHandle camera) {
    constexpr std::size_t kMostWatchers = 2 * kEvents.size();
    std::array<std::unique_ptr<EventWatcher>, kMostWatchers> watchers;
    std::array<EventWatcher::Straggler, kMostWatchers> stragglers;
    {
        const std::scoped_lock lock(*watcherLock);
        std::size_t count = 0;
        for (const Event& event : kEvents) {
            for (WatcherTable* table : {event.withCallback, event.byDefault}) {
                if (!table || !Entry(table, camera)) continue;
                watchers[count] = std::move(Entry(table, camera));
                stragglers[count] = watchers[count]->RequestStop();
                ++count;
            }
        }
    }
    for (auto& straggler : stragglers) straggler.Await();
}

void DeleteAllEventWatchers() {
    for (CameraHandle camera = 0; camera < kCameraTableSize; ++camera) DeleteEventWatchers(camera);
}

void ResumeFrameReadyCallback(Camera camera) {
    const Event& event = *FindEvent("frame_ready");
    const std::scoped_lock lock(*watcherLock);
    const std::unique_ptr<EventWatcher>& watcher = Entry(event.withCallback, camera.handle);
    const AcqCallback callback = camera.currInst.callbackFunction[SlotOf(event)];
    if (!watcher || watcher->IsStarted() || !callback) return;
    Watch(*watcher, camera, event, callback, camera.currInst.callbackContext[SlotOf(event)]);
}

HostCode FGSetCallback(ProcId proc_id, AcqInstance& fginst, const char* type, AcqCallback callback,
                       void* context) {
    if (!type) return ACQ_ERR_WRONG_TYPE;
    const Event* event = FindEvent(type);
    if (!event || !event->withCallback) return ACQ_ERR_WRONG_VALUE;

    const Camera camera(proc_id, fginst);
    EventWatcher::Straggler straggler;
    {
        const std::scoped_lock lock(*watcherLock);
        // No watcher: this is a callback that the camera's close is waiting for.
        if (!Entry(event->withCallback, camera.handle)) return callback ? ACQ_ERR_REFUSED : ACQ_OK;
        if (callback) {
            Watch(TakeOver(event->withCallback, event->byDefault, camera.handle), camera, *event, callback,
                  context);
        } else {
            straggler = Unbind(camera, *event);
        }
        camera.currInst.callbackFunction[SlotOf(*event)] = callback;
        camera.currInst.callbackContext[SlotOf(*event)] = callback ? context : nullptr;
    }
    straggler.Await();
    return ACQ_OK;
}

HostCode FGGetCallback(ProcId, AcqInstance& fginst, const char* type, AcqCallback* callback, void** context) {
    if (!type || !callback || !context) return ACQ_ERR_WRONG_TYPE;
    const Event* event = FindEvent(type);
    if (!event || !event->readable) return ACQ_ERR_WRONG_VALUE;

    const std::scoped_lock lock(*watcherLock);
    *callback = fginst.plugin_slot->callbackFunction[SlotOf(*event)];
    *context = fginst.plugin_slot->callbackContext[SlotOf(*event)];
    return ACQ_OK;
}

}  // namespace acq
