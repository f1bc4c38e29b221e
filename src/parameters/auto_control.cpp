// What the parameters of the camera's automatic controls have in common.
#include "parameters/auto_control.h"

#include "acquisition/geometry.h"
#include "host/messages.h"
#include "host/numbers.h"

namespace acq {
namespace {

// The number of values picks the form: one value asks for the whole image and four give the
// corners. Any other count, zero included, ends in ACQ_ERR_NOT_SUPPORTED.
Result<Rectangle> MeasuringAreaOf(Arguments values, Size image) {
    if (values.size() == 1) {
        // Both bounds are 1, so any other single number is refused and cannot be mistaken for a
        // coordinate.
        RETURN_IF_FAILED(values.Integer(0).Within(1, 1).error());
        return Rectangle{0, 0, image.width, image.height};
    }
    if (values.size() != 4) return ACQ_ERR_NOT_SUPPORTED;
    const auto corners = values.Integers<4>();
    if (!corners) return corners.error();
    const auto [row1, col1, row2, col2] = *corners;

    // Whether the area also ends within the image is left to the camera.
    const auto area = ImagePartToRoi({row1, col1, row2, col2});
    if (!area || area->x < 0 || area->y < 0) return ACQ_ERR_WRONG_VALUE;
    // The size is compared without the origin. In an image 640 wide, an area 640 wide that starts
    // at x = 10 passes, though it would end at 650.
    if (area->width > image.width || area->height > image.height) return ACQ_ERR_WRONG_VALUE;
    return *area;
}

}  // namespace

Reply<double> ReadAuto(Device device, AutoParameter query) {
    Reply<double> reply;
    // The same SDK call reads and writes, and the command decides which. The unused second number
    // is passed as nullptr.
    reply.status = vx_SetAutoParameter(device.handle, query, &reply.value, nullptr);
    return reply;
}

Status WriteAuto(Device device, AutoParameter command, double value) {
    // `value` is this function's own copy, so the SDK gets an address without touching the
    // caller's variable.
    return vx_SetAutoParameter(device.handle, command, &value, nullptr);
}

Reply<AutoPair> ReadAutoPair(Device device, AutoParameter query) {
    Reply<AutoPair> reply;
    reply.status = vx_SetAutoParameter(device.handle, query, &reply.value.first, &reply.value.second);
    return reply;
}

Status WriteAutoPair(Device device, AutoParameter command, AutoPair values) {
    return vx_SetAutoParameter(device.handle, command, &values.first, &values.second);
}

bool HasAutoInfoFlag(Device device, int mask) {
    const auto info = device.Ask(vx_GetAutoInfo);
    // A failed query counts as a missing flag, so the caller cannot tell the two apart.
    return info && (info->capabilities & mask) != 0;
}

Reply<AutoSetting> SelectAutoSwitch(Device device, std::span<const AutoControl> controls) {
    const auto info = device.Ask(vx_GetAutoInfo);
    // The status of the query is passed on, which keeps it distinct from the answer for a camera
    // that has none of the controls.
    if (!info) return {.status = info.status};
    for (const AutoControl& control : controls) {
        // The order of `controls` is their precedence: once one matches, the later ones are not
        // looked at.
        if (info->capabilities & control.capability) return {.value = control.commands};
    }
    return {.status = RESULT_FAILURE};
}

HostCode SwitchCombinedControlOff(Camera camera) {
    const auto info = camera.Ask(vx_GetAutoInfo);
    if (!info) return ACQ_ERR_REFUSED;
    // Without the combined control there is nothing to switch off, so this is a success and no
    // write is sent.
    if ((info->capabilities & VX_AUTO_GAIN_AND_EXPOSURE) == 0) return ACQ_OK;
    return SwitchAuto(camera, AutoParameter::SetAutoGainAndExposure, VX_AUTO_OFF);
}

HostCode RequireManualFrameRate(Camera camera, const char* complaint) {
    const auto automatic = ReadAuto(camera, AutoParameter::GetAutoFrameRate);
    // An unreadable state refuses as well, but without the complaint, since automatic operation is
    // not established.
    if (!automatic) return ACQ_ERR_REFUSED;
    if (*automatic != VX_AUTO_ON) return ACQ_OK;
    PrintError("%s", complaint);
    return ACQ_ERR_REFUSED;
}

HostCode SwitchAuto(Camera camera, AutoParameter command, double state) {
    // SwitchCombinedControlOff also ends here, so its failed write is reported as
    // ACQ_ERR_WRONG_VALUE, while its failed query is ACQ_ERR_REFUSED.
    return OkOr(ACQ_ERR_WRONG_VALUE, camera.Recorded(WriteAuto(camera, command, state)));
}

HostCode GiveTruncated(Answer& answer, double number) {
    const auto whole = Truncated(number);
    return whole ? answer.Give(*whole) : ACQ_ERR_UNSPECIFIED;
}

HostCode SetMeasuringArea(Camera camera, Arguments values, Aoi command) {
    const auto area = MeasuringAreaOf(values, {GetWidth(camera.currInst), GetHeight(camera.currInst)});
    if (!area) return area.error();
    return NoFunctionOr(ACQ_ERR_SDK_CALL, camera.RecordedUnlessMissing(camera.Write(command, *area)));
}

HostCode GetMeasuringArea(Camera camera, Answer& answer, Aoi query, HostCode missing) {
    const auto area = camera.Read<Rectangle>(query);
    // This comes before the result is recorded, so a missing call gets the caller's answer and not
    // ACQ_ERR_UNSPECIFIED.
    if (area.missing()) return missing;
    if (!camera.Recorded(area)) return ACQ_ERR_UNSPECIFIED;
    const ImagePart part = RoiToImagePart(*area);
    // A last row or column that does not fit fails the whole request; no partial area is answered.
    if (!Narrowed(part.row2) || !Narrowed(part.col2)) return ACQ_ERR_UNSPECIFIED;
    return answer.Give(part.row1, part.col1, part.row2, part.col2);
}

}  // namespace acq
