// Lookups between the names of a camera.
#include "acquisition/selection.h"

#include <cstdio>
#include <new>

#include "host/text.h"
#include "host/values.h"
#include "sdk/binding.h"

namespace acq {
namespace {

/// Far more than any installation has; it only keeps a wild count from sizing an allocation.
constexpr int kMaxListedCameras = 65536;

CameraHandle DeviceForm(const CameraListEntry& entry) { return entry.deviceId | VX_BY_DEVICE_ID; }

/// Whether a list may be read after a count that failed, from whatever count the SDK left behind.
enum class FailedCount { Ignored, Refused };

std::optional<CameraList> ReadCameraList(FailedCount failedCount) try {
    int count = 0;
    const Status counted = vx_GetNumberOfCameras(&count);
    if (failedCount == FailedCount::Refused && counted != RESULT_SUCCESS) return std::nullopt;
    if (!Fits(count, kMaxListedCameras)) return std::nullopt;

    CameraList list(count);
    const auto announced = list.head()->count = static_cast<std::uint32_t>(count);
    if (vx_GetCameraList(list.head()) != RESULT_SUCCESS || list.head()->count != announced) {
        return std::nullopt;
    }
    return list;
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

template <class Predicate>
std::optional<CameraListEntry> FindEntry(Predicate matches, FailedCount failedCount = FailedCount::Ignored) {
    const CameraList list = ReadCameraList(failedCount).value_or(CameraList());
    for (const CameraListEntry& entry : list.entries()) {
        if (matches(entry)) return entry;
    }
    return std::nullopt;
}

template <std::size_t Width>
CameraHandle FindDevice(char (CameraListEntry::*field)[Width], std::string_view text, CameraHandle cameraId) {
    bool found = false;
    const auto free = FindEntry([&](const CameraListEntry& entry) {
        if (cameraId != VX_ANY_CAMERA && entry.cameraId != cameraId) return false;
        if (!EqualsAnyCase(text, TextOf(entry.*field))) return false;
        found = true;
        return entry.inUse == 0;
    });
    if (free) return DeviceForm(*free);
    return found ? kAllInUse : cameraId;
}

}  // namespace

std::optional<CameraList> GetCameraList() { return ReadCameraList(FailedCount::Ignored); }

CameraHandle FindDeviceBySerial(std::string_view serialNumber, CameraHandle cameraId) {
    if (cameraId == VX_ANY_CAMERA && serialNumber == "0") return VX_ANY_CAMERA;
    return FindDevice(&CameraListEntry::serialNumber, serialNumber, cameraId);
}

CameraHandle FindDeviceByModel(std::string_view model, CameraHandle cameraId) {
    if (cameraId == VX_ANY_CAMERA && EqualsAnyCase(model, "default")) return VX_ANY_CAMERA;
    return FindDevice(&CameraListEntry::model, model, cameraId);
}

int FindCameraId(CameraHandle key) {
    if (key == VX_ANY_CAMERA) return 0;
    const auto found = FindEntry(
        [&](const CameraListEntry& entry) { return entry.cameraId == key || DeviceForm(entry) == key; });
    return found ? found->cameraId : 0;
}

int GetDeviceIdOfCameraId(int cameraId) {
    if (cameraId == 0) return 0;
    const auto found = FindEntry([&](const CameraListEntry& entry) { return entry.cameraId == cameraId; });
    return found ? found->deviceId : 0;
}

// What this finds is sent a request, so a count that failed finds nothing, whatever it left behind.
int FindDeviceIdOfBoard(const BoardInfo& board) {
    const auto found = FindEntry(
        [&](const CameraListEntry& entry) {
            return entry.sensorId == board.sensorInfo.id &&
                   TextOf(entry.serialNumber) == TextOf(board.boardInfo.serialNumber);
        },
        FailedCount::Refused);
    return found ? found->deviceId : 0;
}

// A camera has one instance, so its entry is found without reading the others, which the host may be
// opening or freeing on another thread.
AcqInstance** FindInstanceOfCamera(const AcqInstance& fginst) {
    return &fginst.fgclass->instance[fginst.plugin_slot->slotIndex];
}

std::array<char, 10> GetSdkVersionText() {
    const int version = vx_GetDLLVersion();
    std::array<char, 10> text{};
    std::snprintf(text.data(), text.size(), "%u.%u",
                  static_cast<unsigned>(static_cast<std::uint8_t>(MajorOf(version))),
                  static_cast<unsigned>(MinorOf(version)));
    return text;
}

}  // namespace acq
