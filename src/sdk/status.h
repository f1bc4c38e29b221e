// The camera SDK's statuses, handles and version number.
#pragma once

#include <cstdint>

namespace acq {

/// Also the result type of the older calls, which answer either a status or the value that was asked for.
using Status = int;

enum : Status {
    RESULT_FAILURE = -1,  ///< From a capture request: the device is lost.
    RESULT_SUCCESS = 0,
    RESULT_INVALID_HANDLE = 1,
    RESULT_CAPTURE_ERROR = 3,
    RESULT_TIMED_OUT = 122,
    RESULT_INVALID_PARAMETER = 125,
    RESULT_CAPTURE_RUNNING = 140,
    RESULT_NOT_SUPPORTED = 155,  ///< Also what the binding answers for an entry point that the SDK lacks.
    RESULT_GRAB_ABORTED = 157,   ///< The plug-in's own; the SDK never answers it.
    RESULT_FILE_REJECTED = 180,
    RESULT_RETRY_INIT = 184,
    RESULT_NOT_AVAILABLE = 195,
    RESULT_CAMERA_IN_USE = 197,
    RESULT_INIT_REFUSED_FIRST = 198,
    RESULT_INIT_REFUSED_LAST = 203,
};

/// Of an older call that answers a set of bits: an SDK that lacks the call answers RESULT_NOT_SUPPORTED in
/// their place, which would read as bits that nothing offered. It offers none.
constexpr int OfferedBits(int answer) { return answer == RESULT_NOT_SUPPORTED ? 0 : answer; }

/// Before initialisation a selection: any camera, a camera ID or a device ID. After it the SDK's handle.
using CameraHandle = int;

inline constexpr CameraHandle VX_ANY_CAMERA = 0;
inline constexpr CameraHandle VX_MAX_CAMERA_ID = 254;
inline constexpr CameraHandle VX_BY_DEVICE_ID = 0x8000;     ///< Added to a device ID.
inline constexpr CameraHandle VX_SECOND_ATTEMPT = 0x10000;  ///< Added after RESULT_RETRY_INIT.

/// Camera handles and camera IDs both stay below this.
inline constexpr int kCameraTableSize = 256;

constexpr int SdkVersion(int major, int minor, int build) { return major << 24 | minor << 16 | build; }
constexpr int MajorOf(int version) { return version >> 24; }
constexpr int MinorOf(int version) { return version >> 16 & 0xff; }
constexpr int BuildOf(int version) { return version & 0xffff; }

}  // namespace acq
