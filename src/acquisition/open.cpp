// Opening a camera, stage by stage.
#include "acquisition/open.h"

#include <memory>
#include <string>

#include "acquisition/close.h"
#include "acquisition/color.h"
#include "acquisition/compatibility.h"
#include "acquisition/events.h"
#include "acquisition/geometry.h"
#include "acquisition/layout.h"
#include "acquisition/open_arguments.h"
#include "acquisition/parameter_file.h"
#include "acquisition/ring.h"
#include "acquisition/selection.h"
#include "acquisition/slots.h"
#include "acquisition/video_norms.h"
#include "host/lifetime.h"
#include "host/messages.h"
#include "host/traced.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

// FGOpen settles the arguments first, then resets the slot, makes a board record and a camera
// handle if the slot had none, and hands over to SetUpCamera. The stages pass their results on
// through the host's instance, its slot and the board record, so their order matters: colour and
// layout must be decided before the ring is built from them. Once the slot is prepared, a scope
// guard cleans up after a failing stage, and the open counters rise only when nothing can fail any
// more.
constexpr int kOldestSdk = SdkVersion(3, 70, 0);
constexpr int kFirstSdkWithContinuousTrigger = SdkVersion(3, 32, 0);

// Availability comes before the version, so that a missing library is not reported as one that is
// too old.
HostCode CheckSdk(int version) {
    if (!IsSdkAvailable()) return ACQ_ERR_SDK_MISSING;
    if (version >= kOldestSdk) return ACQ_OK;
    PrintError(
        "Antiquated %s!\nYou should have at least Version %d.%02d.%04d installed!\nYour Version: %d.%02d.%04d.",
        edition::kSdkLibrary, MajorOf(kOldestSdk), MinorOf(kOldestSdk), BuildOf(kOldestSdk), MajorOf(version),
        MinorOf(version), BuildOf(version));
    return ACQ_ERR_SDK_TOO_OLD;
}

/// Starts the slot afresh. An instance that is opened a second time gives up all but its camera.
HostCode PrepareSlot(ProcId proc_id, AcqInstance& fginst, int version, int bufferCount) {
    InstanceInfo& currInst = *fginst.plugin_slot;
    BoardInfo* const kept = currInst.board;
    if (kept) {
        ReleaseInstance(Camera(proc_id, fginst));
        RETURN_IF_FAILED(DestroyCancelMutex(currInst));
        // FGOpen raises both counters again at its end, so a successful reopening leaves them as
        // they were.
        --kept->openCount;
        --openInstanceCount;
    }
    // The pointer was saved before the reset and is put back after it. A board in the slot is what
    // tells FGOpen to skip CreateBoard and InitialiseCamera.
    ResetSlot(currInst);
    currInst.board = kept;
    currInst.numInstBuffers = bufferCount;
    // The idle mode is kept in the slot because later trigger comparisons mask its bits out.
    currInst.triggerOffMode =
        version >= kFirstSdkWithContinuousTrigger ? VX_TRIGGER_CONTINUOUS : VX_TRIGGER_OFF;
    currInst.triggerMode = currInst.triggerOffMode | VX_TRIGGER_FALLING;
    return ACQ_OK;
}

// The record lives in the host's memory and is constructed in place. It is attached to the slot
// only then, so a failed allocation leaves the slot's board null.
HostCode CreateBoard(ProcId proc_id, AcqInstance& fginst) {
    void* memory = nullptr;
    RETURN_IF_FAILED(Traced("HAlloc (proc_id, sizeof(BoardInfo), &currInst->board)",
                            [&] { return HostAllocate(proc_id, sizeof(BoardInfo), &memory); }));
    BoardInfo* board = std::construct_at(static_cast<BoardInfo*>(memory));
    StoreText(board->device_name, TextOf(fginst.device));
    fginst.plugin_slot->board = board;
    return ACQ_OK;
}

HostCode InitFailureCode(Status status) {
    if (status == RESULT_TIMED_OUT) return ACQ_ERR_INIT_TIMEOUT;
    if (status == RESULT_CAMERA_IN_USE) return ACQ_ERR_CAMERA_IN_USE;
    if (status >= RESULT_INIT_REFUSED_FIRST && status <= RESULT_INIT_REFUSED_LAST) {
        return ACQ_ERR_CAMERA_INIT_REFUSED;
    }
    return ACQ_ERR_OPEN_FAILED;
}

// The camera field carries the selection into the call and the handle out of it. The retry
// therefore starts again from the selection, with the flag added, and happens once; a second
// failure is reported like any other.
HostCode InitialiseCamera(BoardInfo& board, CameraHandle selection) {
    board.camera = selection;
    Status status = InitCameraCounted(&board.camera);
    if (status == RESULT_RETRY_INIT) {
        board.camera = selection | VX_SECOND_ATTEMPT;
        status = InitCameraCounted(&board.camera);
    }
    if (status != RESULT_SUCCESS) {
        // The error table goes by camera ID, not by handle, and an ID without an entry must not be
        // used as an index.
        if (const int cameraId = FindCameraId(selection); HasErrorEntry(cameraId)) {
            lastCameraError[cameraId] = status;
        }
        return InitFailureCode(status);
    }
    // FGOpen still counts the camera as uninitialised here, so one whose handle does not fit has
    // to be closed on the spot.
    if (board.camera >= 0 && board.camera < kCameraTableSize) return ACQ_OK;
    ExitCameraCounted(board.camera);  // The watcher tables have no room for it.
    return ACQ_ERR_OPEN_FAILED;
}

HostCode ReadCameraRecords(Camera camera) {
    BoardInfo& board = camera.board;
    if (camera.Recorded(vx_GetSensorInfo(camera.handle, &board.sensorInfo)) != RESULT_SUCCESS ||
        camera.Recorded(vx_GetBoardInfo(camera.handle, &board.boardInfo)) != RESULT_SUCCESS) {
        return ACQ_ERR_OPEN_FAILED;
    }
    // The ID is known only from the board record just read; an error left by an earlier attempt is
    // cleared.
    lastCameraError[board.boardInfo.cameraId] = RESULT_SUCCESS;

    // An SDK without the function answers 155, which is no board's type; the board record's stays.
    if (const int type = vx_GetBoardType(camera.handle); type != RESULT_NOT_SUPPORTED) {
        board.boardInfo.type = type == 0 ? VX_BOARD_GIGE_A : static_cast<BoardType>(type);
    }

    const bool report = showInternalErrors;
    DebugTrace("vx_SetErrorReport(%s)", report ? "VX_ENABLE_ERR_REP" : "VX_DISABLE_ERR_REP");
    vx_SetErrorReport(camera.handle, report ? kOn : kOff);
    return ACQ_OK;
}

// What the camera type led to: `legacy` steers LayOutForOpen, and `areas` holds the control areas
// that SettleAreas writes back.
struct CameraType {
    bool legacy = false;
    ControlAreas areas;
};

/// Anything but "default" is tried as a parameter file, even the name of a model.
Result<CameraType> ApplyCameraType(Camera camera) {
    const std::string type(TextOf(camera.fginst.camera_type));
    if (!EqualsAnyCase(type, "default")) {
        const Status status = LoadParameterFile(camera.handle, type.c_str());
        if (status == RESULT_SUCCESS) {
            const auto areas = ReadBackForOpen(camera);
            if (!areas) return areas.error();
            return CameraType{.areas = *areas};
        }
        // In the sequencer edition a failed load ends the open, and the code tells a rejected file
        // from an unusable and a missing one. Otherwise the text may still be a video norm, and if
        // it is not, the open goes on as for "default".
        if constexpr (edition::kSequencer) {
            if (status == RESULT_FILE_REJECTED) return ACQ_ERR_CAMERA_TYPE;
            return platform::FileExists(type.c_str()) ? ACQ_ERR_PARAMETER_FILE : ACQ_ERR_FILE_NOT_FOUND;
        } else if (IsLegacyCameraType(type)) {
            RefreshParamLists(true);
            // Returning here skips AdoptSensorName, so the camera type keeps the name of the norm.
            return CameraType{.legacy = true};
        }
    }
    AdoptSensorName(camera);
    return CameraType{};
}

HostCode ApplyExternalTrigger(Camera camera) {
    const InstanceInfo& currInst = camera.currInst;
    if (camera.Recorded(vx_SetExternalTrigger(camera.handle, currInst.triggerMode)) != RESULT_SUCCESS) {
        PrintError("Error in FGOpen: Could not set external trigger.\n");
        return ACQ_ERR_EXTERNAL_TRIGGER;
    }
    const int applied = vx_SetExternalTrigger(camera.handle, VX_GET_CURRENT);
    // A negative answer is a failed query and is let pass. Otherwise only bits outside the idle
    // mode count. If the idle mode were 8 and the mode set 9, an answer of 1 would differ by 8,
    // which the mask removes; an answer of 10 would differ by 3 and be refused.
    if (applied >= 0 && ((applied ^ currInst.triggerMode) & ~currInst.triggerOffMode) != 0) {
        PrintError("Error in FGOpen: Could not Get Set external trigger.\n");
        return ACQ_ERR_EXTERNAL_TRIGGER;
    }
    return ACQ_OK;
}

HostCode ChooseColorAndTrigger(Camera camera) {
    // The flag may come from the parameter file instead of the host, since ReadBackTrigger
    // overwrites it.
    const bool triggered = camera.fginst.external_trigger != 0;
    if (triggered && LacksExternalTrigger(camera.board.boardInfo)) return ACQ_ERR_EXTERNAL_TRIGGER;
    RETURN_IF_FAILED(CompleteColorRequest(camera));
    RETURN_IF_FAILED(ChooseColorMode(camera));
    return triggered ? ApplyExternalTrigger(camera) : ACQ_OK;
}

// ChooseColorMode has only settled on a mode; the camera gets it here, before the ring is built
// for the size that LayOutForOpen left in max_width and max_height.
HostCode AllocateRing(Camera camera) {
    if (camera.Recorded(vx_SetColorMode(camera.handle, camera.currInst.colorMode)) != RESULT_SUCCESS) {
        PrintError("Error in FGOpen: Could not set color mode.\n");
        return ACQ_ERR_COLOR_MODE;
    }

    const RingOutcome ring = BuildRing(camera, {camera.fginst.max_width, camera.fginst.max_height});
    if (ring == RingOutcome::PitchUnknown) {
        PrintError("Error in FGOpen: Could not get image memory pitch.\n");
        return ACQ_ERR_OPEN_FAILED;
    }
    return ring == RingOutcome::Built ? ACQ_OK : ACQ_ERR_OUT_OF_MEMORY;
}

/// The camera already has its AOI, so what it refuses here does not matter.
void SettleAreas(Camera camera, const ControlAreas& areas) {
    const InstanceInfo& currInst = camera.currInst;
    SetImagePart(camera,
                 RoiToImagePart({currInst.aoiX, currInst.aoiY, currInst.aoiWidth, currInst.aoiHeight}),
                 {camera.fginst.max_width, camera.fginst.max_height});
    // The areas were read before the layout set the AOI, so they are written back once it is
    // final.
    if (!camera.arbitraryAoiSupported) return;
    camera.Write(Aoi::SetAutoBrightness, areas.autoBrightnessAoi);
    camera.Write(Aoi::SetAutoWhiteBalance, areas.autoWhiteBalanceAoi);
}

HostCode SetUpCamera(Camera camera) {
    CreateEventWatchers(camera);
    RETURN_IF_FAILED(ReadCameraRecords(camera));
    // ReadBackForOpen and SettleAreas depend on this answer, so it must be known before the camera
    // type is applied.
    camera.AskForArbitraryAoi();
    const auto type = ApplyCameraType(camera);
    if (!type) return type.error();
    RETURN_IF_FAILED(ChooseColorAndTrigger(camera));
    RETURN_IF_FAILED(LayOutForOpen(camera, type->legacy));
    RETURN_IF_FAILED(AllocateRing(camera));
    SettleAreas(camera, type->areas);
    // The mutex comes last, so no later stage can fail with it already made.
    if constexpr (edition::kSequencer) return HpThreadMutexInit(&camera.currInst.cancel_mutex);
    return ACQ_OK;
}

}  // namespace

HostCode FGOpen(ProcId proc_id, AcqInstance* fginst) {
    if (!fginst || !fginst->plugin_slot) return ACQ_ERR_WRONG_TYPE;
    InstanceInfo& currInst = *fginst->plugin_slot;
    fginst->async_flag = 0;

    const int version = vx_GetDLLVersion();
    RETURN_IF_FAILED(CheckSdk(version));
    // Both arguments are read before PrepareSlot, so a bad one leaves an instance that is already
    // open untouched.
    const auto selection = SelectCamera(*fginst);
    if (!selection) return selection.error();
    const auto bufferCount = ReadBufferCount(*fginst);
    if (!bufferCount) return bufferCount.error();
    RETURN_IF_FAILED(PrepareSlot(proc_id, *fginst, version, *bufferCount));

    bool initialised = currInst.board != nullptr;
    // The flag is captured by reference, so the cleanup sees whether the camera was initialised by
    // the time of the failure.
    ScopeExit cleanup([&] { CleanupInstance(proc_id, *fginst, initialised); });
    if (!initialised) {
        RETURN_IF_FAILED(CreateBoard(proc_id, *fginst));
        RETURN_IF_FAILED(InitialiseCamera(*currInst.board, *selection));
        initialised = true;
    }
    RETURN_IF_FAILED(SetUpCamera(Camera(proc_id, *fginst)));
    cleanup.Dismiss();

    ++currInst.board->openCount;
    ++openInstanceCount;
    return ACQ_OK;
}

}  // namespace acq
