// Registering and signalling events.
#include "camera/features/events.h"

#include "platform/platform.h"

namespace sim {
namespace {

// Keeps at most one registration per event in a map: vx_InitEvent adds it, vx_ExitEvent erases it,
// and enabling or disabling flips its flag. Raise looks in the same map and signals the handle
// only if the entry is there and enabled. A registration starts out disabled, so a caller has to
// initialise and then enable an event before a signal can arrive.
bool Exists(CameraEvent event) {
    using enum CameraEvent;
    return Allows(OneOf(FrameReady, ReadyForTrigger, CaptureStatus, DeviceReconnected, CameraMemory,
                        FirstPacket, Temperature, DeviceRemoved),
                  event);
}

const Fitted<Events> fitted;

}  // namespace

Events::Events(Camera& owner) : Feature(owner) {
    LeavesSettingsAlone();
    On(entry::vx_InitEvent, [this](void* handle, CameraEvent event) {
        // emplace leaves an existing entry alone, so a second vx_InitEvent for the same event
        // fails and the first handle stays registered.
        return SuccessIf(handle && Exists(event) &&
                         registrations_.emplace(event, Registration{handle}).second);
    });
    On(entry::vx_ExitEvent,
       [this](CameraEvent event) { return SuccessIf(registrations_.erase(event) != 0); });
    On(entry::vx_EnableEvent, [this](CameraEvent event) { return Enable(event, true); });
    On(entry::vx_DisableEvent, [this](CameraEvent event) { return Enable(event, false); });
}

Status Events::Enable(CameraEvent event, bool on) {
    const auto found = registrations_.find(event);
    // Enabling needs an earlier vx_InitEvent, as there is no handle to signal without one.
    if (found == registrations_.end()) return RESULT_INVALID_PARAMETER;
    found->second.enabled = on;
    return RESULT_SUCCESS;
}

// Under the camera's lock, so a handle is never signalled once vx_ExitEvent has returned.
bool Events::Raise(CameraEvent event) const {
    const auto found = registrations_.find(event);
    if (found == registrations_.end() || !found->second.enabled) return false;
    platform::SignalEvent(found->second.handle);
    return true;
}

void Events::Account(Resources& resources) const {
    resources.events += static_cast<int>(registrations_.size());
}

}  // namespace sim
