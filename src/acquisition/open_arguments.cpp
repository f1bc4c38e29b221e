// What an open reads from the host's arguments before any camera is touched.
#include "acquisition/open_arguments.h"

#include <cstdlib>
#include <string>

#include "acquisition/selection.h"
#include "host/messages.h"
#include "host/numbers.h"

namespace acq {
namespace {

/// The decimal number that a text begins with; whatever follows it is ignored.
std::optional<int> LeadingInteger(const char* text) {
    // strtoll moves `end` only if it has read a digit, which tells "abc" from "0". "12abc" gives
    // 12.
    char* end = nullptr;
    const long long number = std::strtoll(text, &end, 10);
    return end == text ? std::nullopt : Narrowed(number);
}

// The serial number is tried first, so a device text that matches one is never taken as a camera
// ID. VX_ANY_CAMERA stands for no match here and is accepted only for "default"; other texts must
// begin with an ID from 0 to VX_MAX_CAMERA_ID.
Result<CameraHandle> SelectByDevice(std::string_view device) {
    const CameraHandle bySerial = FindDeviceBySerial(device, VX_ANY_CAMERA);
    if (bySerial == kAllInUse) return ACQ_ERR_CAMERA_IN_USE;
    if (bySerial != VX_ANY_CAMERA || EqualsAnyCase(device, "default")) return bySerial;

    const auto cameraId = LeadingInteger(std::string(device).c_str());
    if (!cameraId || *cameraId < 0 || *cameraId > VX_MAX_CAMERA_ID) return ACQ_ERR_WRONG_DEVICE;
    return *cameraId;
}

/// The host's way of leaving the generic argument out. It goes by the value, not by the tag.
bool IsLeftOut(const Hcpar* generic, int count) {
    return generic && count == 1 && (generic->par.i == -1 || generic->par.f == -1.0);
}

void ComplainAboutSetting(const char* setting) {
    static constexpr char kComplaint[] = "Wrong parameter input: %s!";
    // Both sizes include a terminator, so 27 - 3 = 24 leaves the 23 fixed characters and one
    // terminator. A setting that does not fit gets the fixed message below.
    constexpr std::size_t kRoom = kMaxMessageLength - (sizeof kComplaint - sizeof "%s");
    if (std::string_view(setting).size() <= kRoom) {
        PrintError(kComplaint, setting);
    } else {
        PrintError("Wrong parameter input for Generic!");
    }
}

Result<int> ParseBufferCount(const char* setting) {
    if (!Contains(setting, "num_buffers")) {
        ComplainAboutSetting(setting);
        return ACQ_ERR_NOT_SUPPORTED;
    }
    const std::size_t sign = std::string_view(setting).find('=');
    if (sign == std::string_view::npos) {
        PrintError("No argument for Generic parameter 'num_buffers' found!");
        return ACQ_ERR_WRONG_VALUE;
    }
    // For "num_buffers=8" the sign is at 11 and reading starts at 12. An unreadable number becomes
    // 0, so the check below handles it too; the default count is also the minimum.
    const int count = LeadingInteger(setting + sign + 1).value_or(0);
    if (count < kDefaultBufferCount) {
        PrintError("Invalid value for Generic parameter 'num_buffers'!");
        return ACQ_ERR_WRONG_VALUE;
    }
    return count;
}

}  // namespace

Result<CameraHandle> SelectCamera(const AcqInstance& fginst) {
    const auto byDevice = SelectByDevice(TextOf(fginst.device));
    if (!byDevice) return byDevice;
    // The model search starts from the device's result, so both arguments have a say in the
    // selection.
    const CameraHandle selection = FindDeviceByModel(TextOf(fginst.camera_type), *byDevice);
    if (selection == kAllInUse) return ACQ_ERR_CAMERA_IN_USE;
    return selection;
}

Result<int> ReadBufferCount(const AcqInstance& fginst) {
    Result<int> count = kDefaultBufferCount;
    if (IsLeftOut(fginst.generic, fginst.generic_count)) return count;

    const Arguments settings(fginst.generic, fginst.generic_count);
    // An error in `count` ends the loop and is returned. Among valid settings the last one wins,
    // and empty texts are skipped.
    for (int index = 0; index < settings.size() && count; ++index) {
        const auto setting = settings.Text(index);
        if (!setting) {
            PrintError("Generic parameter accepts only string values!");
            return setting.error();
        }
        if (!settings.IsText(index, "")) count = ParseBufferCount(*setting);
    }
    return count;
}

}  // namespace acq
