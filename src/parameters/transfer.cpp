// Where and how images travel from the camera, and whether the camera is awake.
#include "sdk/transfer.h"

#include "acquisition/camera_memory.h"
#include "acquisition/capture.h"
#include "acquisition/ring.h"
#include "host/messages.h"
#include "parameters/families.h"
#include "parameters/feature_switch.h"

namespace acq {
namespace {

// The older memory module. Current SDKs have none, and applications that still ask for it carry on without.

bool SdkKnowsMemoryModule() { return vx_GetDLLVersion() < SdkVersion(3, 30, 0); }

HostCode SetMemoryModule(Camera camera, Arguments values) {
    // From SDK 3.30.0 on, the call succeeds whatever its arguments are, even without any, and just
    // clears the flag.
    if (!SdkKnowsMemoryModule()) {
        camera.board.memoryBoard = false;
        return ACQ_OK;
    }
    // A missing or non-text argument is reported before the camera is asked. The word itself is
    // looked up after the refusals below, so a misspelt one is answered with ACQ_ERR_REFUSED while
    // continuous grabbing is wanted.
    RETURN_IF_FAILED(values.Text(0).error());
    const auto connected = camera.Recorded(camera.Ask(vx_IsMemoryBoardConnected));
    // A failed query and a camera without the module get the same answer here; GetMemoryModule
    // tells them apart.
    if (!connected || *connected == 0) return ACQ_ERR_NOT_SUPPORTED;
    if (camera.currInst.acquisition.WantsContinuous()) {
        PrintError("Error in FGSetParam: Please disable 'continuous_grabbing'!");
        return ACQ_ERR_REFUSED;
    }

    const auto state = values.Keyword(0, kAnySwitch, Case::Any);
    if (!state) return state.error();
    const Status status = camera.Recorded(vx_SetMemoryMode(camera.handle, *state));
    // Switching on counts when the SDK accepts it, switching off in any case: a failed "disable"
    // returns ACQ_ERR_SDK_CALL and still leaves the flag false.
    if (status == RESULT_SUCCESS || *state == kOff) camera.board.memoryBoard = *state == kOn;
    return OkOr(ACQ_ERR_SDK_CALL, status);
}

HostCode GetMemoryModule(Camera camera, Answer& answer) {
    if (!SdkKnowsMemoryModule()) return answer.Give("disable");
    const auto connected = camera.Recorded(camera.Ask(vx_IsMemoryBoardConnected));
    if (!connected) return ACQ_ERR_UNSPECIFIED;
    // The state comes from the flag that SetMemoryModule keeps; the camera is asked just whether
    // the module is there.
    return *connected != 0 ? answer.Give(EnableOrDisable(camera.board.memoryBoard)) : ACQ_ERR_REFUSED;
}

HostCode ListMemoryModule(Camera, Answer& answer) {
    return SdkKnowsMemoryModule() ? answer.Give("disable", "enable") : answer.Give("disable");
}

// Memory mode. The standard edition switches it at once; the sequencer edition when the camera is closed.

constexpr FeatureSwitch kMemoryMode{VX_CAN_MEMORY_MODE, DeviceFeature::GetMemoryMode,
                                    DeviceFeature::SetMemoryMode};

// Passes for any state but kOff. The code in otherwise is for a camera that answers "off"; a query
// that fails returns its own converted SDK error instead.
template <class Command>
HostCode RequireSwitchedOn(Camera camera, Command query, HostCode otherwise) {
    const auto state = camera.Recorded(camera.Read(query));
    if (!state) return ConvertSdkError(state.status);
    return *state != kOff ? ACQ_OK : otherwise;
}

HostCode SetMemoryMode(Camera camera, Arguments values) {
    // This function is not a template, so the branch for the other edition is still compiled and
    // has to stay valid.
    if constexpr (edition::kSequencer) {
        // The order decides the answer when both conditions fail: compatibility first, with
        // ACQ_ERR_REFUSED, then the camera's ability, with ACQ_ERR_NOT_SUPPORTED.
        RETURN_IF_FAILED(
            RequireSwitchedOn(camera, Configuration::GetImageMemoryCompatibility, ACQ_ERR_REFUSED));
        RETURN_IF_FAILED(
            RequireSwitchedOn(camera, DeviceFeature::GetMemoryModeSupported, ACQ_ERR_NOT_SUPPORTED));
        const auto state = values.Single().Keyword(0, kEnableDisable, Case::Exact);
        if (!state) return state.error();
        // Just a note in the instance: nothing is written to the camera here, and a later call
        // replaces the request.
        camera.currInst.memoryModeRequest =
            *state == kOn ? MemoryModeRequest::Enable : MemoryModeRequest::Disable;
        return ACQ_OK;
    } else {
        return SetFeatureEnable<kMemoryMode>(camera, values);
    }
}

// The images' destination

constexpr auto kDestinations = KeywordsFor<ImageDestination>(
    {{"user_memory", VX_TO_HOST_MEMORY}, {"device_memory", VX_TO_CAMERA_MEMORY}});

bool SupportsTransferDestination(Camera camera) {
    // A choice needs the camera's own memory; a camera that can deliver to host memory alone
    // counts as without support.
    return camera.Has(Transfer::GetDestinations, VX_TO_CAMERA_MEMORY);
}

HostCode SetDestination(Camera camera, Arguments values) {
    if (!SupportsTransferDestination(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto destination = values.Single().Keyword(0, kDestinations, Case::Exact);
    if (!destination) return destination.error();
    // Device memory has passed this test above, so it is user_memory that can still be refused
    // here.
    if (!camera.Has(Transfer::GetDestinations, *destination)) return ACQ_ERR_NOT_SUPPORTED;
    // Has to be a named object: it lives until the return value is computed, so the pause covers
    // both the switch and the new buffers, and it ends on the error path too.
    const DestinationPause pause(camera);
    RETURN_IF_FAILED(ConvertSdkError(SetTransferDestination(camera, *destination)));
    return ReallocImageBuffers(camera);
}

HostCode GetDestination(Camera camera, Answer& answer) {
    if (!SupportsTransferDestination(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const auto destination = camera.Read<ImageDestination>(Transfer::GetDestination);
    if (!destination) return ConvertSdkError(destination.status);
    return answer.GiveKeyword(kDestinations, *destination, ACQ_ERR_NOT_SUPPORTED);
}

HostCode ListDestinations(Camera camera, Answer& answer) {
    return SupportsTransferDestination(camera) ? answer.GiveAll(kDestinations) : ACQ_ERR_NOT_SUPPORTED;
}

/// Sequences stored and sequences that fit, then images still to fetch and images that fit.
HostCode GetTransferInfo(Camera camera, Answer& answer) {
    if (!SupportsTransferDestination(camera)) return ACQ_ERR_NOT_SUPPORTED;
    const InstanceInfo& currInst = camera.currInst;
    const int burst = *camera.Read(Trigger::GetBurstSize);
    const int stored = GetStoredImageCount(camera);
    if (!currInst.acquisition.InCameraMemory()) return answer.Give(0, 0, 0, 0);

    const int buffers = currInst.transferBuffers;
    if (buffers <= 0) return answer.Give(stored, 0, 0, buffers);
    // The product is taken in 64 bits because 100,000 sequences of 50,000 images already exceed a
    // 32-bit int; Saturated brings the result back into range. Three sequences of 10 with 4 images
    // fetched leave 26.
    const int remaining = Saturated(std::int64_t{stored} * burst - currInst.fetchCount);
    // 64 buffers and bursts of 10 make room for 6 whole sequences; a burst of 0 gives 0 and avoids
    // the division.
    return answer.Give(stored, burst != 0 ? buffers / burst : 0, remaining, buffers);
}

// Network timings

struct Timing {
    TransferCapability capability;
    Transfer set;
    Transfer get;
    Transfer range;
};

// Handed to the templates below by reference, which needs an object of static storage duration
// such as this one.
constexpr Timing kImageDelay{VX_CAN_DELAY_IMAGES, Transfer::SetImageDelay, Transfer::GetImageDelay,
                             Transfer::GetImageDelayRange};
constexpr Timing kPacketInterval{VX_CAN_SPACE_PACKETS, Transfer::SetPacketInterval,
                                 Transfer::GetPacketInterval, Transfer::GetPacketIntervalRange};

template <const Timing& Setting>
HostCode SetTiming(Camera camera, Arguments values) {
    // Negative times are refused here; there is no upper check, so a time that is too long is for
    // the camera to turn down.
    const auto time = values.Single(ACQ_ERR_NOT_SUPPORTED).Integer(0).AtLeast(0);
    if (!time) return time.error();
    return RejectedOr(ACQ_ERR_SDK_CALL, camera.Write(Setting.set, *time));
}

template <const Timing& Setting>
HostCode GetTiming(Camera camera, Answer& answer) {
    if (!camera.Has(Transfer::GetCapabilities, Setting.capability)) {
        return answer.Empty(ACQ_ERR_NOT_SUPPORTED);
    }
    const auto time = camera.Read(Setting.get);
    return time ? answer.Give(*time) : UnsupportedOr(ACQ_ERR_UNSPECIFIED, time.status);
}

/// Half the camera's maximum, which is unsigned, is what a host integer is sure to hold.
template <const Timing& Setting>
HostCode RangeOfTiming(Camera camera, Answer& answer) {
    if (!camera.Has(Transfer::GetCapabilities, Setting.capability)) {
        return answer.Empty(ACQ_ERR_NOT_SUPPORTED);
    }
    // Comes before the read, so that a failed query still leaves four integer zeros in the answer.
    answer.PresetZeros(PAR_INTEGER, 4);
    const auto range = camera.Read<TransferRange>(Setting.range);
    if (!range) return ACQ_ERR_NOT_SUPPORTED;
    // A maximum of 4,294,967,295, the largest unsigned 32-bit value, becomes 2,147,483,647, which
    // just fits a signed 32-bit integer.
    return answer.Give(range->minimum, range->maximum / 2, range->increment, range->standard);
}

// Standby

/// An SDK without the function answers 155, which would read as a camera that has standby and is in it.
bool IsSet(Camera camera, CameraStatus subject) {
    const int state = vx_CameraStatus(camera.handle, subject, VX_GET_CURRENT);
    return state != 0 && state != RESULT_NOT_SUPPORTED;
}

HostCode SetStandby(Camera camera, Arguments values) {
    const auto state = values.Keyword(0, kEnableDisable, Case::Any);
    if (!state) return state.error();
    // Support is needed for going to sleep alone. A request to wake up goes to the SDK in any
    // case.
    if (*state == kOn && !IsSet(camera, CameraStatus::StandbySupported)) return ACQ_ERR_REFUSED;
    if (camera.Recorded(vx_CameraStatus(camera.handle, CameraStatus::Standby, *state)) == RESULT_SUCCESS) {
        return ACQ_OK;
    }
    PrintError(*state == kOn ? "Error in FGSetParam: Can not power down to standby mode!"
                             : "Error in FGSetParam: Can not wake up from standby mode!");
    return ACQ_ERR_SDK_CALL;
}

HostCode GetStandby(Camera camera, Answer& answer) {
    // An SDK without the function reads as "disable" and not as an error.
    return answer.Give(EnableOrDisable(IsSet(camera, CameraStatus::Standby)));
}

HostCode ListStandby(Camera camera, Answer& answer) {
    // Matches SetStandby, which refuses "enable" under the same condition.
    return IsSet(camera, CameraStatus::StandbySupported) ? answer.Give("disable", "enable")
                                                         : answer.Give("disable");
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "memory_module",
     .description = "Store images in the memory of the camera (not together with continuous mode!)",
     .set = SetMemoryModule, .get = GetMemoryModule, .values = ListMemoryModule, .hidden = true},
    {.name = "memory_mode", .description = "Enables or disables the memory mode",
     .set = SetMemoryMode, .get = GetFeatureEnable<kMemoryMode>, .values = GetFeatureEnableValues<kMemoryMode>},
    {.name = "transfer_image_destination", .description = "Specifies the current image destination",
     .set = SetDestination, .get = GetDestination, .values = ListDestinations},
    {.name = "transfer_info", .description = "Returns the current transfer iterations",
     .get = GetTransferInfo},
    {.name = "image_delay", .description = "Specifies the image delay value of the camera",
     .set = SetTiming<kImageDelay>, .get = GetTiming<kImageDelay>, .range = RangeOfTiming<kImageDelay>},
    {.name = "packet_interval", .description = "Specifies the packet interval value of the camera",
     .set = SetTiming<kPacketInterval>, .get = GetTiming<kPacketInterval>,
     .range = RangeOfTiming<kPacketInterval>},
    {.name = "standby", .description = "Enables or disables power saving mode of the camera",
     .set = SetStandby, .get = GetStandby, .values = ListStandby},
};
// clang-format on

}  // namespace

constinit const Family kTransferParameters = kParameters;

}  // namespace acq
