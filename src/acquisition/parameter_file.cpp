// Bringing the instance up to date after a camera parameter file.
#include "acquisition/parameter_file.h"

#include "acquisition/capture.h"
#include "acquisition/color.h"
#include "acquisition/compatibility.h"
#include "acquisition/flash.h"
#include "acquisition/geometry.h"
#include "acquisition/layout.h"
#include "acquisition/ring.h"
#include "host/lifetime.h"
#include "host/messages.h"

namespace acq {
namespace {

Result<ControlAreas> ReadControlAreas(Camera camera) {
    if (!camera.arbitraryAoiSupported) return ControlAreas{};
    const auto brightness = camera.Read<Rectangle>(Aoi::GetAutoBrightness);
    const auto whiteBalance = camera.Read<Rectangle>(Aoi::GetAutoWhiteBalance);
    if (brightness.missing() || whiteBalance.missing()) return ACQ_ERR_NO_SDK_FUNCTION;
    // A failed read may have left anything in the record, and what is read here is written back later.
    const auto areaOf = [](const Reply<Rectangle>& area) { return area ? *area : Rectangle{}; };
    return ControlAreas{areaOf(brightness), areaOf(whiteBalance)};
}

/// A query that fails answers a negative number, which has every bit of a trigger set, and an SDK without
/// the function answers 155, which is no trigger mode: the mode stays.
void ReadBackTrigger(Camera camera) {
    InstanceInfo& currInst = camera.currInst;
    const int mode = vx_SetExternalTrigger(camera.handle, VX_GET_CURRENT);
    if (mode < 0 || mode == RESULT_NOT_SUPPORTED) return;
    const bool triggered = (mode & ~currInst.triggerOffMode) != 0;
    camera.fginst.external_trigger = triggered;
    currInst.triggerMode = currInst.triggerOffMode | (triggered ? mode : VX_TRIGGER_FALLING);
}

FlashTiming LegacyFlashTiming(Camera camera) {
    return {vx_SetFlashDelay(camera.handle, VX_GET_FLASH_DELAY, 0),
            vx_SetFlashDelay(camera.handle, VX_GET_FLASH_DURATION, 0)};
}

/// What an open and a load answer when colour or AOI cannot be read back.
struct ReadBackFailures {
    HostCode color;
    HostCode aoi;
    bool colorModeFollows = false;  ///< The open sets the colour mode itself before it builds the ring.
};

/// The type names the sensor whose settings the instance has now.
void TakeSensorNameAsType(Camera camera) {
    StoreText(camera.fginst.camera_type, TextOf(camera.board.sensorInfo.name));
}

/// Compatibility mode ends as soon as a file is in, but the type changes only once the areas are read.
Result<ControlAreas> ReadBack(Camera camera, ReadBackFailures failures) {
    RefreshParamLists(false);
    ReadSensorScaler(camera);
    const auto areas = ReadControlAreas(camera);
    if (!areas) return areas;
    TakeSensorNameAsType(camera);
    if (!ReadBackColor(camera, failures.colorModeFollows) || ChooseColorMode(camera) != ACQ_OK) {
        return failures.color;
    }
    ImageGeometry geometry = GeometryOf(camera);
    DecodeSubsampling(camera, geometry);
    DecodeBinning(camera, geometry);
    const auto aoi = camera.Read<Rectangle>(Aoi::GetRectangle);
    if (aoi) AdoptAoi(geometry, *aoi);
    WriteGeometry(camera, geometry);  // The resolution stays read even when the AOI is not.
    if (aoi.missing()) return ACQ_ERR_NO_SDK_FUNCTION;
    if (!camera.Recorded(aoi)) return failures.aoi;

    ReadBackTrigger(camera);
    if (const auto strobe = GetFlashStrobe(camera)) AdoptFlashStrobe(camera.currInst, *strobe);
    return areas;
}

/// Whether the ring was built for images of this size in the instance's format.
bool RingServes(Camera camera, Size delivered) {
    const Ring& ring = camera.currInst.ring;
    const RingFormat& format = ring.format();
    return ring.whole() && format.size == delivered && format.channels == camera.fginst.channel_count &&
           format.depth == camera.fginst.bits_per_channel;
}

/// After a load that stopped part way, the ring stays if the camera still delivers what it was built for,
/// and is built anew otherwise. Only a camera whose AOI cannot be read is left without one.
void FitRingToCamera(Camera camera) {
    const auto delivered = DeliveredSize(camera);
    if (!delivered) return DropRing(camera);
    if (RingServes(camera, *delivered)) return;
    static_cast<void>(ReallocImageBuffers(camera, *delivered));  // Without a ring grabs answer 5306.
}

HostCode FollowLoadedFile(Camera camera) {
    camera.currInst.parameterFileLoaded = true;
    RETURN_IF_FAILED(ReadBack(camera, {.color = ACQ_ERR_SDK_CALL, .aoi = ACQ_ERR_SDK_CALL}).error());
    AdoptFlashTiming(camera.currInst, LegacyFlashTiming(camera));
    RETURN_IF_FAILED(LayOutAfterLoad(camera));

    const RingOutcome ring = BuildRing(camera, {camera.fginst.max_width, camera.fginst.max_height});
    if (ring == RingOutcome::PitchUnknown) {
        PrintError("Error in FGSetParam: Could not get image memory pitch.\n");
    }
    if (ring != RingOutcome::Built) return ACQ_ERR_SDK_CALL;
    if (camera.currInst.volatileMode) {
        camera.fginst.copy_flag = 0;
        camera.fginst.copy_arg = nullptr;
    }
    ReadBackAoi(camera);
    return ReallocImageBuffers(camera);
}

}  // namespace

void AdoptSensorName(Camera camera) {
    TakeSensorNameAsType(camera);
    RefreshParamLists(false);
}

Result<ControlAreas> ReadBackForOpen(Camera camera) {
    camera.currInst.parameterFileLoaded = camera.arbitraryAoiSupported;
    const auto areas =
        ReadBack(camera, {.color = ACQ_ERR_COLOR_MODE, .aoi = ACQ_ERR_AOI_FAILED, .colorModeFollows = true});
    if (!areas) return areas;

    const auto timing = camera.Read<FlashTiming>(Io::GetFlashTiming);
    if (timing) AdoptFlashTiming(camera.currInst, *timing);
    if (timing.missing()) AdoptFlashTiming(camera.currInst, LegacyFlashTiming(camera));
    return areas;
}

HostCode LoadParameters(Camera camera, const char* file) {
    const AcquisitionPause pause(camera);
    if (camera.Recorded(LoadParameterFile(camera.handle, file)) != RESULT_SUCCESS) return ACQ_ERR_SDK_CALL;

    ScopeExit mismatch([&] {
        // The camera may have the file's colour mode while the instance kept its own, and the ring is for the
        // instance's.
        vx_SetColorMode(camera.handle, camera.currInst.colorMode);
        FitRingToCamera(camera);
    });
    RETURN_IF_FAILED(FollowLoadedFile(camera));
    mismatch.Dismiss();
    return ACQ_OK;
}

}  // namespace acq
