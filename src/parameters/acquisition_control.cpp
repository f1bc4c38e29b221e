// How images are acquired, how long a grab waits, and what the last one left behind.
#include "acquisition/capture.h"
#include "acquisition/ring.h"
#include "host/messages.h"
#include "parameters/families.h"
#include "sdk/timeout.h"

namespace acq {
namespace {

// Handles how grabs start, how long they wait and what they report, mostly through state in
// camera.currInst that the set and get of a parameter share. A set typically reads its argument,
// checks it against the camera's current modes, and only then stores it or calls the ring or the
// SDK. Where a mode stands in the way, Refuse prints the message and supplies the code. The table
// at the end ties the handlers to parameter names, and kAcquisitionControlParameters publishes it.
constexpr std::array kDisableEnable{"disable", "enable"};

HostCode Refuse(const char* message, HostCode code = ACQ_ERR_REFUSED) {
    PrintError("%s", message);
    return code;
}

// Starting and stopping

/// Only records the wish. SetInstParam, which follows every set, starts or stops the camera.
HostCode SetContinuousGrabbing(Camera camera, Arguments values) {
    // An unknown word is answered with ACQ_ERR_WRONG_TYPE here, the same code as a wrong tag; the
    // other switches answer it with ACQ_ERR_WRONG_VALUE.
    const auto on = values.Keyword(0, kAnySwitch, Case::Any, ACQ_ERR_WRONG_TYPE);
    if (!on) return on.error();
    // Both obstacles count only for switching on, so continuous grabbing can be switched off
    // whatever the memory board or the trigger is set to.
    if (*on && camera.board.memoryBoard) return Refuse("Error in FGSetParam: Please disable Memory Module!");
    if (*on && camera.fginst.external_trigger && camera.currInst.triggerOffMode != VX_TRIGGER_CONTINUOUS) {
        // clang-format off
        return Refuse("Error in FGSetParam: Please disable trigger!\n\n  => open_framegrabber (.., ExternalTrigger = 'false', ..)");
        // clang-format on
    }
    camera.currInst.acquisition.WantContinuous(*on);
    return ACQ_OK;
}

HostCode GetContinuousGrabbing(Camera camera, Answer& answer) {
    return answer.Give(EnableOrDisable(camera.currInst.acquisition.WantsContinuous()));
}

HostCode SetStartAsync(Camera camera, Arguments values) {
    const auto on = values.Keyword(0, kAnySwitch, Case::Any);
    if (!on) return on.error();
    camera.currInst.startAsyncAfterGrabAsync = *on;
    return ACQ_OK;
}

HostCode GetStartAsync(Camera camera, Answer& answer) {
    return answer.Give(EnableOrDisable(camera.currInst.startAsyncAfterGrabAsync));
}

HostCode DoAbortGrab(Camera camera, Arguments) { return AbortGrab(camera); }

// Time-outs

constexpr int kShortestGrabTimeout = 100;
constexpr int kLongestGrabTimeout = 214'748'360;
constexpr int kGrabTimeoutStep = 10;

HostCode SetGrabTimeout(Camera camera, Arguments values) {
    const auto timeout = values.Integer(0).Within(kShortestGrabTimeout, kLongestGrabTimeout);
    // An integer out of bounds, such as 99, prints the limits and returns ACQ_ERR_WRONG_VALUE. A
    // value that is no integer returns ACQ_ERR_WRONG_TYPE without a message.
    if (timeout.error() == ACQ_ERR_WRONG_VALUE) {
        PrintError("grab_timeout could only be set between %d and %d!", kShortestGrabTimeout,
                   kLongestGrabTimeout);
    }
    if (!timeout) return timeout.error();
    camera.currInst.grabTimeout = *timeout;
    return ACQ_OK;
}

HostCode GetGrabTimeout(Camera camera, Answer& answer) {
    return answer.Give(camera.currInst.grabTimeout.load());
}

constexpr auto kInfinite = KeywordsFor<int>({{"infinite", VX_TIMEOUT_INFINITE}});

HostCode SetApiTimeout(Camera camera, Arguments values) {
    // A string must be the keyword; anything else goes to Integer, which answers a real or a null
    // string with ACQ_ERR_WRONG_TYPE. Whatever was read then has to pass the same IsSdkTimeout
    // check.
    const auto timeout =
        values.Is(0, PAR_STRING) ? values.Keyword(0, kInfinite, Case::Any) : values.Integer(0);
    if (!timeout) return timeout.error();
    if (!IsSdkTimeout(*timeout)) return ACQ_ERR_WRONG_VALUE;
    return OkOr(ACQ_ERR_SDK_CALL, camera.Recorded(vx_SetTimeout(camera.handle, *timeout)));
}

HostCode GetApiTimeout(Camera camera, Answer& answer) {
    const auto timeout = camera.Ask(vx_GetTimeout);
    // Written before the status is judged, so that a failed query still leaves one value, 0,
    // beside its error.
    answer.Preset(timeout ? *timeout : 0);
    return OkOr(ACQ_ERR_UNSPECIFIED, timeout.status);
}

HostCode RangeOfApiTimeout(Camera, Answer& answer) {
    // In order: minimum, maximum, step and default. The keyword follows as a fifth value, because
    // SetApiTimeout takes it as well.
    answer.Preset(VX_TIMEOUT_SHORTEST, VX_TIMEOUT_INFINITE, 1, VX_TIMEOUT_DEFAULT);
    answer.AddAll(kInfinite);
    return ACQ_OK;
}

// The ring

struct Obstacle {
    // Printed by SetVolatile; ListVolatileModes only asks whether there is an obstacle.
    const char* message;
    HostCode code;
};

/// A host image can only lie over a buffer that holds just that image: whole, in one channel, unpadded.
std::optional<Obstacle> FindVolatileObstacle(Camera camera) {
    const InstanceInfo& currInst = camera.currInst;
    // The first obstacle found is the one reported. An area of 320 x 480 at (0, 0) in an image of
    // 640 x 480 fails on its width; 640 x 480 at (0, 0) passes.
    if (currInst.aoiX != 0 || currInst.aoiY != 0 || currInst.aoiWidth != GetWidth(currInst) ||
        currInst.aoiHeight != GetHeight(currInst)) {
        return Obstacle{"Error in FGSetParam: Please disable 'roi'.", ACQ_ERR_REFUSED};
    }
    if (camera.fginst.channel_count != 1) {
        return Obstacle{"Error in FGSetParam: Volatile mode not possible when grabbing color images!",
                        ACQ_ERR_NOT_SUPPORTED};
    }
    if (!currInst.ring.format().packed) {
        return Obstacle{
            "Error in FGSetParam: Volatile mode not possible with currently used image size (bad alignment)!",
            ACQ_ERR_WRONG_VALUE};
    }
    return std::nullopt;
}

HostCode SetVolatile(Camera camera, Arguments values) {
    if (!values.Is(0, PAR_STRING)) return ACQ_ERR_WRONG_TYPE;
    // Comes before the keyword is read, so with another number of buffers even "disable" is
    // refused.
    if (camera.currInst.numInstBuffers != kDefaultBufferCount) {
        // clang-format off
        return Refuse("Error in FGSetParam: Number of used buffers do not match. Do not use parameter 'generic' in open_framegrabber().");
        // clang-format on
    }
    const auto on = values.Keyword(0, kAnySwitch, Case::Any);
    if (!on) return on.error();
    // Leaving needs no look at the obstacles, so the mode can be left even if the area or the
    // format has changed since it was entered.
    if (!*on) {
        LeaveVolatileMode(camera);
        return ACQ_OK;
    }
    if (const auto obstacle = FindVolatileObstacle(camera)) return Refuse(obstacle->message, obstacle->code);
    EnterVolatileMode(camera);
    return ACQ_OK;
}

HostCode GetVolatile(Camera camera, Answer& answer) {
    return answer.Give(EnableOrDisable(camera.currInst.volatileMode));
}

HostCode ListVolatileModes(Camera camera, Answer& answer) {
    if (!FindVolatileObstacle(camera)) return answer.GiveAll(kDisableEnable);
    // This stays in the answer although the call fails, so the host still sees the one mode that
    // remains possible.
    answer.Preset("disable");
    return ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetBufferCount(Camera camera, Answer& answer) { return answer.Give(camera.currInst.numInstBuffers); }

/// The ring has no place for a buffer of the user's, so this never succeeds. The value is an address, to
/// which the 32-bit limit on numbers does not apply.
HostCode AddUserMemory(Camera camera, Arguments values) {
    if (!values.Is(0, PAR_INTEGER)) return ACQ_ERR_WRONG_TYPE;
    if (camera.currInst.volatileMode || camera.currInst.acquisition.WantsContinuous()) {
        return Refuse("Error in FGSetParam: Please disable 'continuous_grabbing'!");
    }
    return ACQ_ERR_SDK_CALL;
}

HostCode GetUserMemory(Camera camera, Answer& answer) { return answer.Give(camera.currInst.userMemValue); }

// What the last grab left behind

HostCode GetImageAvailable(Camera camera, Answer& answer) {
    const int finished = *camera.Ask(vx_IsVideoFinish);
    // The SDK's finished flag is masked with kOn only while an acquisition is pending, and with
    // kOff otherwise, so the answer depends on both.
    return answer.Give(finished & (camera.currInst.acquisition.IsPending() ? kOn : kOff));
}

HostCode GetFrameNumber(Camera camera, Answer& answer) {
    // Keeps the low 32 bits as a signed number: 2147483648 is answered as -2147483648.
    return answer.Give(static_cast<std::int32_t>(camera.currInst.frameNumber.load()));
}

HostCode GetLastError(Camera camera, Answer& answer) {
    // Indexed by the camera's id and not kept in currInst, so instances that share a camera id
    // read the same error.
    return answer.Give(lastCameraError[camera.board.boardInfo.cameraId].load());
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "continuous_grabbing",
     .description = "Sets grabbing mode from single frame capture to continuous mode",
     .set = SetContinuousGrabbing, .get = GetContinuousGrabbing, .values = Listed<kEnableDisable>},
    {.name = "start_async_after_grab_async",
     .description = "Whether to start a new asynchronous grab at the end of an grab_image_async call",
     .set = SetStartAsync, .get = GetStartAsync, .values = Listed<kDisableEnable>},
    {.name = "do_abort_grab", .description = "Aborts a pending grab",
     .set = DoAbortGrab, .values = ValuesAction, .whileRemoved = true},
    {.name = "grab_timeout",
     .description = "Amount of milliseconds after which a pending grab command is aborted",
     .set = SetGrabTimeout, .get = GetGrabTimeout,
     .range = Fixed<kShortestGrabTimeout, kLongestGrabTimeout, kGrabTimeoutStep, kDefaultGrabTimeout>},
    {.name = "api_timeout", .description = "Set Vexo internal timeout value",
     .set = SetApiTimeout, .get = GetApiTimeout, .range = RangeOfApiTimeout},
    {.name = "volatile",
     .description = "In the volatile mode the image buffers are used directly to store the grabbed images",
     .set = SetVolatile, .get = GetVolatile, .values = ListVolatileModes},
    {.name = "num_buffers", .get = GetBufferCount},
    {.name = "add_user_mem", .description = "Specifies user image buffers",
     .set = AddUserMemory, .get = GetUserMemory, .range = Fixed<0, 0, 0, 0>,
     .access = Access::WriteOnly, .hidden = true},
    {.name = "image_available", .description = "Shows if an image is ready",
     .get = GetImageAvailable},
    {.name = "frame_number",
     .description = "Get the framenumber (non-chronological) of the last grabbed image",
     .get = GetFrameNumber},
    {.name = "last_error", .description = "Returns the last occured Vexo error on actual device",
     .get = GetLastError},
};
// clang-format on

}  // namespace

// constinit has the compiler prove that this needs no start-up code, so initialisers in other
// files can rely on it.
constinit const Family kAcquisitionControlParameters = kParameters;

}  // namespace acq
