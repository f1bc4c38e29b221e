// Closing a camera, and undoing an open that failed.
#include "acquisition/close.h"

#include <memory>

#include "acquisition/camera_memory.h"
#include "acquisition/capture.h"
#include "acquisition/events.h"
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
    // Only the last instance on a camera exits it. No open lets a second one onto a camera, so none is
    // left behind to take the camera over.
    HostCode left = ACQ_OK;
    if (camera.board.openCount <= 1) {
        left = CloseCamera(camera, deviceId);
    } else {
        --camera.board.openCount;
    }
    const HostCode destroyed = DestroyCancelMutex(currInst);
    ResetSlot(currInst);
    --openInstanceCount;
    return left != ACQ_OK ? left : destroyed;
}

}  // namespace acq
