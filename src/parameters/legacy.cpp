// The parameters of the earlier board families. Compatibility mode lets programs that were written for those
// go on setting them; none has any effect on a camera.
#include "acquisition/compatibility.h"
#include "host/edition.h"
#include "parameters/families.h"

namespace acq {
namespace {

constexpr int kLargestChroma = 511;

template <ParType Type>
HostCode Accept(Camera, Arguments values) {
    if (!compatibilityMode) return ACQ_ERR_NOT_SUPPORTED;
    return Type == PAR_STRING ? values.Text(0).error() : values.Integer(0).error();
}

HostCode AcceptChroma(Camera, Arguments values) {
    if (!compatibilityMode) return ACQ_ERR_NOT_SUPPORTED;
    return values.Integer(0).Within(0, kLargestChroma).error();
}

template <int Value, HostCode OutsideCompatibilityMode>
HostCode GetConstant(Camera, Answer& answer) {
    return compatibilityMode ? answer.Give(Value) : OutsideCompatibilityMode;
}

template <bool InstanceInfo::*Flag>
HostCode SetFlag(Camera camera, Arguments values) {
    if (!compatibilityMode) return ACQ_ERR_NOT_SUPPORTED;
    const auto on = values.Keyword(0, kTrueFalse, Case::Exact);
    if (!on) return on.error();
    camera.currInst.*Flag = *on;
    return ACQ_OK;
}

template <bool InstanceInfo::*Flag>
HostCode GetFlag(Camera camera, Answer& answer) {
    return compatibilityMode ? answer.Give(TrueOrFalse(camera.currInst.*Flag)) : ACQ_ERR_NOT_SUPPORTED;
}

HostCode GetCameraSync(Camera, Answer& answer) { return answer.Give("disable"); }

HostCode GetSyncLevel(Camera camera, Answer& answer) {
    constexpr int kLowLevel = 75;
    constexpr int kHighLevel = 125;
    if (!compatibilityMode) return ACQ_ERR_NOT_SUPPORTED;
    return answer.Give(vx_SetSyncLevel(camera.handle) == 0 ? kLowLevel : kHighLevel);
}

// clang-format off
constexpr Parameter kParameters[] = {
    {.name = "camera_sync", .description = "Camera sync",
     .set = Accept<PAR_STRING>, .get = GetCameraSync, .presence = Presence::Legacy},
    {.name = "chromU", .description = "Chrom u",
     .set = AcceptChroma, .get = GetConstant<254, ACQ_ERR_REFUSED>, .presence = Presence::Legacy},
    {.name = "chromV", .description = "Chrom v",
     .set = AcceptChroma, .get = GetConstant<180, ACQ_ERR_REFUSED>, .presence = Presence::Legacy},
    {.name = "hue", .description = "Changes the hue of a color image",
     .set = Accept<PAR_INTEGER>, .get = GetConstant<128, ACQ_ERR_REFUSED>, .presence = Presence::Legacy},
    {.name = "horfilter",
     .description = "Control of the horizontal interpolation filter (off/weak/normal/strong)",
     .set = Accept<PAR_INTEGER>, .get = GetConstant<0, ACQ_ERR_NOT_SUPPORTED>, .presence = Presence::Legacy},
    {.name = "vertfilter",
     .description = "Control of the vertical interpolation filter (off/weak/normal/strong)",
     .set = Accept<PAR_INTEGER>, .get = GetConstant<0, ACQ_ERR_NOT_SUPPORTED>, .presence = Presence::Legacy},
    {.name = "port",
     .set = Accept<PAR_INTEGER>, .presence = edition::kSequencer ? Presence::Unlisted : Presence::Legacy},
    {.name = "strobe_line", .description = "Strobe line",
     .set = Accept<PAR_INTEGER>, .get = Fixed<0>, .presence = Presence::Legacy},
    {.name = "synclevel",
     .set = Accept<PAR_INTEGER>, .get = GetSyncLevel, .presence = Presence::Legacy},
    {.name = "suppress_errors", .description = "When set to 'true', FIFO overruns are ignored",
     .set = SetFlag<&InstanceInfo::suppressErrors>, .get = GetFlag<&InstanceInfo::suppressErrors>,
     .presence = Presence::Legacy},
    {.name = "suppress_error_beep",
     .description = "When set to 'false', a beep is produced every time a FIFO overrun occurs",
     .set = SetFlag<&InstanceInfo::suppressErrorBeep>, .get = GetFlag<&InstanceInfo::suppressErrorBeep>,
     .presence = Presence::Legacy},
};
// clang-format on

}  // namespace

constinit const Family kLegacyParameters = kParameters;

}  // namespace acq
