// Failed SDK statuses: the last one of each camera, and the host codes that they are answered with.
#pragma once

#include <array>
#include <atomic>

#include "acquisition/instance.h"
#include "host/codes.h"
#include "sdk/status.h"

namespace acq {

/// Indexed by camera ID. It outlives a close, so that the list of cameras can say why one did not open.
inline std::array<std::atomic<Status>, kCameraTableSize> lastCameraError{};

constexpr bool HasErrorEntry(int cameraId) { return cameraId >= 0 && cameraId < kCameraTableSize; }

inline void ClearCameraErrors() {
    for (auto& status : lastCameraError) status = RESULT_SUCCESS;
}

/// Records a failure for the instance's camera, and passes any status through.
inline Status SetLastCameraError(const InstanceInfo& currInst, Status status) {
    const int cameraId = currInst.board->boardInfo.cameraId;
    if (status != RESULT_SUCCESS && cameraId != 0) lastCameraError[cameraId] = status;
    return status;
}

// Applications rely on the code that each operation has always answered, and those differ. These are the
// mappings in use. Each answers ACQ_OK for success and `otherwise` for a failure that it does not name.

constexpr HostCode OkOr(HostCode otherwise, Status status) {
    return status == RESULT_SUCCESS ? ACQ_OK : otherwise;
}

/// What is not offered is not supported.
constexpr HostCode UnsupportedOr(HostCode otherwise, Status status) {
    return status == RESULT_NOT_SUPPORTED ? ACQ_ERR_NOT_SUPPORTED : OkOr(otherwise, status);
}

/// What is not offered, not even in an older form, is a missing SDK function.
constexpr HostCode NoFunctionOr(HostCode otherwise, Status status) {
    return status == RESULT_NOT_SUPPORTED ? ACQ_ERR_NO_SDK_FUNCTION : OkOr(otherwise, status);
}

/// As UnsupportedOr, and an invalid parameter is a wrong value.
constexpr HostCode RejectedOr(HostCode otherwise, Status status) {
    return status == RESULT_INVALID_PARAMETER ? ACQ_ERR_WRONG_VALUE : UnsupportedOr(otherwise, status);
}

/// As UnsupportedOr, and an invalid parameter is a wrong type.
constexpr HostCode MistypedOr(HostCode otherwise, Status status) {
    return status == RESULT_INVALID_PARAMETER ? ACQ_ERR_WRONG_TYPE : UnsupportedOr(otherwise, status);
}

/// The mapping of the newer operations.
constexpr HostCode ConvertSdkError(Status status) {
    return status == RESULT_NOT_AVAILABLE ? ACQ_ERR_NOT_SUPPORTED : RejectedOr(ACQ_ERR_UNSPECIFIED, status);
}

}  // namespace acq
