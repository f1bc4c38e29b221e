// Lookups between the names of a camera: serial number, model, camera ID and device ID. A list of cameras
// that cannot be read counts as empty.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "acquisition/instance.h"
#include "sdk/list.h"

namespace acq {

using CameraList = SdkList<CameraListHead, CameraListEntry>;

/// None when the list cannot be read, or a camera came or went meanwhile.
std::optional<CameraList> GetCameraList();

/// Cameras match, but every one of them is in use.
inline constexpr CameraHandle kAllInUse = -1;

/// The first free camera that matches, in device-ID form. When nothing matches, `cameraId` is answered;
/// unless it is VX_ANY_CAMERA, only the camera with that ID can match.
CameraHandle FindDeviceBySerial(std::string_view serialNumber, CameraHandle cameraId);
CameraHandle FindDeviceByModel(std::string_view model, CameraHandle cameraId);

// These answer 0 when there is no such camera.
int FindCameraId(CameraHandle key);
int GetDeviceIdOfCameraId(int cameraId);
int FindDeviceIdOfBoard(const BoardInfo& board);

/// The entry of the host's instance table that stands for the instance's camera.
AcqInstance** FindInstanceOfCamera(const AcqInstance& fginst);

/// The SDK's major and minor version.
std::array<char, 10> GetSdkVersionText();

}  // namespace acq
