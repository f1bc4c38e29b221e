// Closing a camera, and undoing an open that failed.
#include "acquisition/close.h"

#include <memory>

#include "acquisition/camera_memory.h"
#include "acquisition/capture.h"
#include "acquisition/events.h"
#include "acquisition/grab_lock.h"
#include "acquisition/ring.h"
#include "acquisition/selection.h"
#include "acquisition/slots.h"
#include "host/traced.h"

namespace acq {
namespace {

HostCode FreeBoard(ProcId proc_id, InstanceInfo& currInst) {
    BoardInfo* const board = std::exchange(currInst.board, nullptr);
    std::destroy_at(board);
    return HostFree(proc_id, board);
}

/// The camera has been exited by now, and is reached by its device ID.
void ApplyMemoryModeRequest(int deviceId, MemoryModeRequest request) {
    if (deviceId == 0 || request == MemoryModeRequest::None) return;
    Device(deviceId | VX_BY_DEVICE_ID)
        .Write(DeviceFeature::SetMemoryMode, request == MemoryModeRequest::Enable ? kOn : kOff);
}

HostCode CloseCamera(Camera camera, int deviceId) {
    ExitCameraCounted(camera.handle);
    ApplyMemoryModeRequest(deviceId, camera.currInst.memoryModeRequest);
    return Traced("HFree (proc_id, currInst->board)",
                  [&] { return FreeBoard(camera.proc_id, camera.currInst); });
}

/// An instance that is left alone on its camera gets its own settings applied. It is found among our own
/// slots: the host's table may still hold records that it has freed.
HostCode LeaveCamera(Camera camera) {
    if (--camera.board.openCount > 1) return ACQ_OK;
    for (const InstanceInfo& slot : InstanceSlots()) {
        if (&slot == &camera.currInst || slot.board != &camera.board) continue;
        AcqInstance* const other = camera.fginst.fgclass->instance[slot.slotIndex];
        if (!IsOpen(other) || other->plugin_slot != &slot) return ACQ_OK;
        const auto lock = LockInstance(*other->plugin_slot);
        return Traced("SetInstParam (fginst->fgclass->instance[i])",
                      [&] { return SetInstParam(Camera(camera.proc_id, *other)); });
    }
    return ACQ_OK;
}

}  // namespace

void ReleaseInstance(Camera camera) {
    const AcquisitionState& state = camera.currInst.acquisition;
    if (state.IsPending() || state.IsLive()) StopAcquisition(camera);
    DeleteEventWatchers(camera.handle);
    ExitFrameEvent(camera);
    ReleaseRing(camera);
}

HostCode DestroyCancelMutex([[maybe_unused]] InstanceInfo& currInst) {
    if constexpr (edition::kSequencer) {
        return Traced("HpThreadMutexDestroy(&(currInst->cancel_mutex))",
                      [&] { return HpThreadMutexDestroy(&currInst.cancel_mutex); });
    }
    return ACQ_OK;
}

// The cancel mutex is the last thing that an open creates, so a failed one never has it.
void CleanupInstance(ProcId proc_id, AcqInstance& fginst, bool initialised) {
    InstanceInfo& currInst = *fginst.plugin_slot;
    if (initialised) {
        const Camera camera(proc_id, fginst);
        ReleaseInstance(camera);
        ExitCameraCounted(camera.handle);
    }
    if (currInst.board) static_cast<void>(FreeBoard(proc_id, currInst));
    ResetSlot(currInst);
}

HostCode FGClose(ProcId proc_id, AcqInstance& fginst) {
    const Camera camera(proc_id, fginst);
    InstanceInfo& currInst = camera.currInst;
    const int deviceId = edition::kSequencer ? FindDeviceIdOfBoard(camera.board) : 0;

    ReleaseInstance(camera);
    const HostCode left = camera.board.openCount <= 1 ? CloseCamera(camera, deviceId) : LeaveCamera(camera);
    const HostCode destroyed = DestroyCancelMutex(currInst);
    ResetSlot(currInst);
    --openInstanceCount;
    return left != ACQ_OK ? left : destroyed;
}

}  // namespace acq
